// SPDX-License-Identifier: GPL-3.0-or-later
// Colors: the user's background colour for one checker window. Text boxes, the material
// list and the Redo button keep their own colours; nothing is saved.
#include "ui/checker_window.h"
#include "ui/colors.h"
#include "ui/platform.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace springcheck::ui {

void CheckerWindow::chooseColors() {
    const std::optional<QColor> chosen = CurrentPlatform().chooseColor(this, formBack());
    if (!chosen) return; // cancelled: nothing changes
    model_->formBackColor() = ValueFromColor(*chosen);
    const QColor back = formBack();

    setBack(client_, back);
    int last = -1;
    for (const form::ControlDef& def : def_.controls)
        if (def.name == def_.captionArray) last = std::max(last, def.index);
    const std::string array(def_.captionArray);
    for (int i = 0; i <= last; ++i) setBack(control(array + "(" + std::to_string(i) + ")"), back);
    for (std::string_view name : def_.colorOrder) setBack(control(name), back);

    // The focus highlight goes back on whatever has the focus; the list and the Redo button
    // have no lost-focus action, so they keep it until the next colour choice.
    QWidget* focus = focusWidget();
    if (focus != nullptr && focus != this) setBack(focus, highlight_);
}

void CheckerWindow::setBack(QWidget* widget, const QColor& color) {
    if (widget == nullptr) return;
    // Option buttons and boxes keep track of the colours they show.
    if (auto option = optionOf_.find(widget); option != optionOf_.end()) {
        option->second->paint.setBack(color);
        return;
    }
    for (Box& box : boxes_) {
        if (box.edit != widget) continue;
        box.paint.setBack(color);
        return;
    }
    // A list and a command button show their face in the button role.
    const bool face = qobject_cast<QComboBox*>(widget) != nullptr ||
                      qobject_cast<QAbstractButton*>(widget) != nullptr;
    QPalette palette = widget->palette();
    palette.setColor(face ? QPalette::Button : widget->backgroundRole(), color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace springcheck::ui
