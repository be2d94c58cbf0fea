// SPDX-License-Identifier: GPL-3.0-or-later
// Redo: clears the spring typed so far. The boxes are emptied one after another through
// their own change handling, as if the user deleted each text, so the partial
// recalculations (and their beeps) happen as they would by hand.
#include "core/numeric_text.h"
#include "ui/checker_window.h"

#include <QLineEdit>

namespace springcheck::ui {

void CheckerWindow::clear() {
    // The access key clicks the button without moving the focus: an input that still has it
    // loses it first, so that its lost-focus action runs before anything is emptied and no
    // coil diameter is being edited during the clear.
    if (focused_ != nullptr && inputOf_.count(focused_) != 0) focusLeft(focused_);

    for (std::string_view name : def_.clearOrder) {
        auto box = boxByName_.find(name);
        if (box == boxByName_.end()) continue;
        QLineEdit* edit = box->second->edit;
        // A text that was not empty runs the box's change action here.
        edit->setText(QString());
        if (double* value = model_->value(name); value != nullptr)
            *value = ParseNumber(edit->text().toStdString());
    }
    recalc();
    focusSelectedUnits();
}

} // namespace springcheck::ui
