// SPDX-License-Identifier: GPL-3.0-or-later
// Print, Copy to Clipboard and Screen Print, shared by every checker window.
#pragma once

#include "ui/platform.h"

#include <QByteArray>
#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <chrono>

class QWidget;
class QLineEdit;
class QPagedPaintDevice;

namespace springcheck::ui {

// Prints the report text (followed by one line end) on the default printer as a job of
// its own. It returns at once: while the print system works on the job a small notice
// ("Printing") shows that it is under way and the window answers as ever. A refused or
// failed job, or one the print system has not answered within PrintTimeout(), is told in
// one message and changes nothing in the window. With no printer it offers to save the same
// output as a PDF file.
void PrintDetailsText(QWidget* window, const QString& detailsText);

// Prints a drawing on the default printer as PrintDetailsText prints a text: at once, with
// the same notice over window, and every refusal told in one message about "the <what>".
// The job is named "<title> <what>", as the checkers name theirs.
void PrintPicture(QWidget* window, const QString& title, const PrintDrawing& drawing,
                  const QString& what);

// Clears every clipboard format and puts the text on it; a failure is told in one message.
void CopyDetailsText(QWidget* window, const QString& detailsText);

// Asks for a caption (title "Screen Print"); unless it is empty, shows it in sprTxt,
// takes a picture of the window's client area (no title bar, no menu bar), sends it to the
// default printer as PrintDetailsText sends a text, and hides sprTxt again.
void ScreenPrint(QWidget* window, QWidget* clientArea, QLineEdit* sprTxt,
                 const QString& defaultCaption);

// How long Print and Screen Print wait for the print system before they give the job up
// and say so: 30 seconds, or SPRINGCHECK_PRINT_TIMEOUT_SECONDS when that is set to a
// positive number. The setter is for tests.
std::chrono::milliseconds PrintTimeout();
void SetPrintTimeout(std::chrono::milliseconds timeout);

// The print jobs of Print and Screen Print still waiting for the print system, in every
// window.
int PrintsUnderWay();

// Renders a job on a page device (a PDF writer, or a QPrinter in the tests). False when the
// device could not be started. A text is set in a fixed-pitch font,
// 10 pt or, when its widest line would not fit, the largest of 9.5 to 8 pt that fits,
// within half-inch margins; a picture fills the width or height between them, at the top
// left.
bool RenderJob(const PrintJob& job, QPagedPaintDevice& device);

// The job as a PDF document on paper of the given size (RenderJob's layout), titled with
// the job's name; the empty array when it could not be made.
QByteArray RenderPdf(const PrintJob& job, const QPageSize& pageSize);

// The margin every printed page and PDF keeps on each side.
inline constexpr double kPageMarginMm = 12.7;

// The paper when no printer names one: Letter where the locale measures in US units, else
// A4.
QPageSize DefaultPageSize();

// The pages of a printed text, row by row: TABs expanded to stops every 7 columns, a line
// longer than `columns` cut into rows of that many, `linesPerPage` rows to a page. A page
// ends only between lines unless one line's rows are more than a page. The line end that
// closes the text starts no line of its own.
QList<QStringList> PaginateReport(const QString& text, int columns, int linesPerPage);

} // namespace springcheck::ui
