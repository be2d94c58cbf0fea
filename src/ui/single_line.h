// SPDX-License-Identifier: GPL-3.0-or-later
// A single-line box never holds a line break nor any other control character: whatever
// goes into it (typed, pasted, dropped, an input method's commit, or written by the program)
// keeps only the inserted text before its first line break, less its control characters.
#pragma once

#include <QStringView>

class QLineEdit;

namespace springcheck::ui {

// Makes edit keep to one line, for its whole life. Every box of a checker window and the
// caption prompt's field have it.
void KeepSingleLine(QLineEdit* edit);

// The place of the first line break (core's IsLineBreak) in text; -1 when there is none.
qsizetype FirstLineBreak(QStringView text);

} // namespace springcheck::ui
