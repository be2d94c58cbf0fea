// SPDX-License-Identifier: GPL-3.0-or-later
// What a checker window tells a screen reader of its boxes. Every box is named by its
// caption's words and its unit ("Wire Dia, in"); a result says so in its description, and a
// box shown white on red adds "out of limits", which the toolkit raises as a change of the
// description, so the screen reader speaks it. The error label is an alert that each beep
// raises. None of it changes what the window shows.
#include "ui/accessibility.h"
#include "ui/checker_window.h"
#include "ui/text.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace springcheck::ui {

namespace {

// The words a control shows: a label's text, an option's caption, or for a frame the
// caption of its selected option.
QString Words(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (qobject_cast<const QGroupBox*>(control) != nullptr)
        for (const QRadioButton* option : control->findChildren<QRadioButton*>())
            if (option->isChecked()) return option->text();
    return {};
}

} // namespace

void CheckerWindow::bindSpeech() {
    for (const form::SpokenBox& def : def_.spokenBoxes) {
        auto box = boxByName_.find(def.box);
        Q_ASSERT(box != boxByName_.end());
        if (box == boxByName_.end()) continue;
        Spoken& spoken = spoken_.emplace_back();
        spoken.def = &def;
        spoken.edit = box->second->edit;
        for (std::string_view name : def.labels) {
            QWidget* label = control(name);
            Q_ASSERT(label != nullptr);
            if (label == nullptr) continue;
            spoken.labels.push_back(label);
            // The label relation: a screen reader reads the box's caption from it.
            if (auto* caption = qobject_cast<QLabel*>(label); caption != nullptr && !caption->buddy())
                caption->setBuddy(spoken.edit);
        }
        if (!def.unit.empty() && def.unit != form::kLengthUnit) {
            spoken.unit = qobject_cast<QLabel*>(control(def.unit));
            Q_ASSERT(spoken.unit != nullptr);
        }
        box->second->result = session_->find(def.box) == form::InputSession::npos;
        describe(*box->second);
    }
    if (auto it = labelByName_.find(def_.errorLabel); it != labelByName_.end())
        errorLabel_ = it->second;
    speakNames();
}

void CheckerWindow::speakNames() {
    const bool metric = metric_ != nullptr && metric_->selected;
    for (const Spoken& spoken : spoken_) {
        QStringList words;
        for (const QWidget* label : spoken.labels) words << Words(label);
        QString name = words.join(QLatin1Char(' ')).simplified();
        const QString unit =
            spoken.unit != nullptr ? spoken.unit->text().simplified()
            : spoken.def->unit == form::kLengthUnit
                ? ToQString(metric ? form::kSpokenMillimetres : form::kSpokenInches)
                : QString();
        if (!unit.isEmpty()) name += QStringLiteral(", ") + unit;
        if (spoken.edit->accessibleName() != name) spoken.edit->setAccessibleName(name);
    }
}

void CheckerWindow::describe(const Box& box) {
    QString description = box.result ? QStringLiteral("result") : QString();
    if (box.mark == Mark::Error)
        description += description.isEmpty() ? QStringLiteral("out of limits")
                                             : QStringLiteral(", out of limits");
    if (box.edit->accessibleDescription() != description)
        box.edit->setAccessibleDescription(description);
}

} // namespace springcheck::ui
