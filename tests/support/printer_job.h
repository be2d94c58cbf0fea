// SPDX-License-Identifier: GPL-3.0-or-later
// A job rendered on a QPrinter, as on the default printer or a PDF file. The program itself
// hands its pages to libcups as a PDF and does not link Qt PrintSupport; the tests check
// that the same layout reaches a printer device too.
#pragma once

#include "ui/report_output.h"

#include <QPrinter>

namespace springcheck::ui::testing {

// False when the printer could not be started. With no printer behind it QPrinter falls
// back to a PDF with no file name; starting to paint then fails with only a warning, so
// the start is checked here.
inline bool RenderJob(const PrintJob& job, QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
        return false;
    printer.setFullPage(false);
    return springcheck::ui::RenderJob(job, static_cast<QPagedPaintDevice&>(printer)) &&
           printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

} // namespace springcheck::ui::testing
