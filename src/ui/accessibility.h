// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told beyond what the toolkit tells of each widget: the program's
// own windows as frames, and a label whose text is spoken as an announcement. Nothing here
// changes what a window shows.
#pragma once

class QComboBox;
class QLabel;
class QWidget;

namespace springcheck::ui {

// A top-level window of the program's own (help, diagram, design list) is a frame with its
// title as its name, as a checker window is; a plain widget or dialog is told otherwise.
// Call before the window is first shown.
void ExposeAsFrame(QWidget* window);

// The list is named by its accessible name, where the toolkit names a list by its current
// entry; its value is the current entry. Call before the list is first shown.
void ExposeAsNamedList(QComboBox* list);

// The label is an alert whose name is its text: Announce then has the screen reader speak it.
// Call before the label is first shown.
void ExposeAsAlert(QLabel* label);

// Raises the label's alert: a screen reader speaks its text now, as it would a message that
// appears, also when the text is the same as the last time.
void Announce(QLabel* label);

} // namespace springcheck::ui
