// SPDX-License-Identifier: GPL-3.0-or-later
// A checker's help window: its text in a cyan box that fills the window, and an "&Exit"
// button that only hides the window, as Esc and Ctrl+W do. The close box destroys it.
#pragma once

#include "form/checker_definition.h"

#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace springcheck::ui {

// The help text: the definition's lines joined by CR LF, none after the last.
QString HelpText(const form::HelpDefinition& help);

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(const form::HelpDefinition& help, QWidget* parent = nullptr);

    QPlainTextEdit* textBox() const { return text_; }
    QPushButton* exitButton() const { return exit_; }

private:
    QPlainTextEdit* text_;
    QPushButton* exit_;
};

} // namespace springcheck::ui
