// Print, Copy to Clipboard and Screen Print, shared by every checker window.
#pragma once

#include "ui/platform.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
class QLineEdit;
class QPrinter;

namespace springcheck::ui {

// Prints the report text (followed by one line end) on the default printer as a job of
// its own. With no printer it offers to save the same output as a PDF file; any failure
// is told in one message and changes nothing in the window.
void PrintDetailsText(QWidget* window, const QString& detailsText);

// Clears every clipboard format and puts the text on it; a failure is told in one message.
void CopyDetailsText(QWidget* window, const QString& detailsText);

// Asks for a caption (title "Screen Print"); unless it is empty, shows it in sprTxt,
// prints a picture of the window's client area (no title bar, no menu bar) on the
// default printer and hides sprTxt again.
void ScreenPrint(QWidget* window, QWidget* clientArea, QLineEdit* sprTxt,
                 const QString& defaultCaption);

// Renders a job on any paint device's printer (the default printer or a PDF file).
// False when the printer could not be started. A text is set in a fixed-pitch font, 10 pt
// or, when its widest line would not fit, the largest of 9.5 to 8 pt that fits, within
// half-inch margins; a picture fills the width or height between them, at the top left.
bool RenderJob(const PrintJob& job, QPrinter& printer);

// The pages of a printed text, row by row: TABs expanded to stops every 7 columns, a line
// longer than `columns` cut into rows of that many, `linesPerPage` rows to a page. A page
// ends only between lines unless one line's rows are more than a page. The line end that
// closes the text starts no line of its own.
QList<QStringList> PaginateReport(const QString& text, int columns, int linesPerPage);

} // namespace springcheck::ui
