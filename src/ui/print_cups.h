// SPDX-License-Identifier: GPL-3.0-or-later
// Jobs for the system's default printer through libcups. Qt's own print engine drops the
// scheduler's answer to a submission, so a refused job would pass for printed; and every
// CUPS call blocks its thread for as long as the scheduler takes, so none runs on the
// window's thread.
#pragma once

#include "ui/platform.h"

#include <QByteArray>
#include <QPageSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace springcheck::ui {

// The default printer as the print system names it, and the paper it takes by default
// (none when it does not say).
struct PrintTarget {
    QString printer;
    std::optional<QPageSize> pageSize;
};

// Makes the job's PDF document for the target; the empty array when it could not.
using PdfRenderer = std::function<QByteArray(const PrintTarget&)>;

// Looks up the default printer, has `render` make the document on the calling thread once it
// is known, submits it as application/pdf under `title` and watches the job's state for a
// few seconds, so that a job the printer aborts at once is not taken for printed. Every
// libcups call runs on a thread of the job's own. `done` is called once, on the calling
// thread, unless the ticket is withdrawn first; a job withdrawn after the printer took it is
// cancelled.
std::shared_ptr<PrintTicket> PrintOnDefaultPrinter(const QString& title, PdfRenderer render,
                                                   PrintDone done);

} // namespace springcheck::ui
