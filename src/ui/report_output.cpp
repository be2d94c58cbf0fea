// Report output shared by the checker windows: the details text on the printer or the
// clipboard, and the captioned picture of a window.
#include "ui/report_output.h"

#include "core/details.h"
#include "ui/text.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>

namespace springcheck::ui {

namespace {

// Stops every 7 columns line up the heads and rows of every report's tables.
constexpr int kTabWidth = 7; // columns between tab stops
// The largest size first; a smaller one only when the report's widest line would not fit
// between the margins. At 10 pt A4 holds 86 columns and Letter 89, enough for the date
// line of every report (82); the torsion report's over-stress line (95) takes 9 pt.
constexpr double kFontPoints[] = {10.0, 9.5, 9.0, 8.5, 8.0};
constexpr double kMarginMm = 12.7;

const QString kPrintTitle = QStringLiteral("Print");
const QString kCopyTitle = QStringLiteral("Copy to Clipboard");

// Replaces each TAB by blanks up to the next tab stop, so the columns line up in a
// fixed-pitch font whatever the printer does with TABs.
QString ExpandTabs(const QString& line) {
    QString out;
    out.reserve(line.size() + 16);
    for (const QChar c : line) {
        if (c == QLatin1Char('\t')) {
            const qsizetype blanks = kTabWidth - out.size() % kTabWidth;
            out.append(QString(blanks, QLatin1Char(' ')));
        } else {
            out.append(c);
        }
    }
    return out;
}

QStringList ExpandedLines(const QString& text) {
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // The last line end closes the last line; it starts no line of its own.
    if (!lines.isEmpty() && lines.constLast().isEmpty()) lines.removeLast();
    for (QString& line : lines) line = ExpandTabs(line);
    return lines;
}

QFont ReportFont(double points) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(points);
    return font;
}

bool RenderText(const QString& text, QPrinter& printer, QPainter& painter) {
    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
    const QStringList lines = ExpandedLines(text);
    qsizetype widest = 1;
    for (const QString& line : lines) widest = std::max(widest, line.size());

    // The largest size at which the widest line fits, else the smallest.
    QFont font;
    for (const double points : kFontPoints) {
        font = ReportFont(points);
        const QFontMetricsF metrics(font, &printer);
        if (widest * metrics.horizontalAdvance(QLatin1Char('M')) <= page.width()) break;
    }
    painter.setFont(font);
    const QFontMetricsF metrics(font, &printer);
    const double lineHeight = metrics.lineSpacing();
    const auto columns = int(page.width() / metrics.horizontalAdvance(QLatin1Char('M')));
    const auto linesPerPage = int(page.height() / lineHeight);

    const QList<QStringList> pages = PaginateReport(text, columns, linesPerPage);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0 && !printer.newPage()) return false;
        double y = 0;
        for (const QString& row : pages[p]) {
            painter.drawText(QPointF(0, y + metrics.ascent()), row);
            y += lineHeight;
        }
    }
    return true;
}

void RenderImage(const QImage& image, QPrinter& printer, QPainter& painter) {
    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
    if (image.isNull() || page.isEmpty()) return;
    // As large as the page allows, proportions kept, at its top left.
    QSizeF size = image.size();
    size.scale(page, Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A window's picture is text and sharp edges: JPEG, the PDF engine's default, would
    // blur them.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(QRectF(QPointF(0, 0), size), image);
}

QString JobName(QWidget* window, const QString& what) {
    QString title = window != nullptr ? window->windowTitle() : QString();
    if (title.isEmpty()) title = QStringLiteral("SpringCheck");
    return title + QLatin1Char(' ') + what;
}

// Sends a job to the default printer; with none, offers a PDF file instead. Every
// failure is told once; nothing else changes.
void Deliver(QWidget* window, const PrintJob& job, const QString& title, const QString& what) {
    Platform& platform = CurrentPlatform();
    if (platform.hasDefaultPrinter()) {
        if (!platform.printOnDefault(job))
            platform.tellFailure(window, title,
                                 QStringLiteral("The %1 could not be printed: the default "
                                                "printer reported an error.")
                                     .arg(what));
        return;
    }
    if (!platform.confirm(window, title,
                          QStringLiteral("The %1 cannot be printed: No printer is installed. "
                                         "Save the %1 as a PDF file instead?")
                              .arg(what)))
        return;
    const QString path = platform.askPdfPath(window, job.name + QStringLiteral(".pdf"));
    if (path.isEmpty()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(job.name);
    if (!RenderJob(job, printer))
        platform.tellFailure(window, title,
                             QStringLiteral("The PDF file \"%1\" could not be written.").arg(path));
}

} // namespace

QList<QStringList> PaginateReport(const QString& text, int columns, int linesPerPage) {
    columns = std::max(1, columns);
    linesPerPage = std::max(1, linesPerPage);
    QList<QStringList> pages;
    QStringList page;
    for (const QString& line : ExpandedLines(text)) {
        QStringList rows;
        qsizetype start = 0;
        do {
            rows.append(line.mid(start, columns));
            start += columns;
        } while (start < line.size());
        // A line's rows stay together unless they alone are more than a page.
        if (!page.isEmpty() && page.size() + rows.size() > linesPerPage &&
            rows.size() <= linesPerPage) {
            pages.append(page);
            page.clear();
        }
        for (const QString& row : std::as_const(rows)) {
            if (page.size() == linesPerPage) {
                pages.append(page);
                page.clear();
            }
            page.append(row);
        }
    }
    if (!page.isEmpty() || pages.isEmpty()) pages.append(page);
    return pages;
}

bool RenderJob(const PrintJob& job, QPrinter& printer) {
    // With no printer behind it QPrinter falls back to a PDF with no file name; starting
    // to paint then fails with only a warning, so the start is checked here.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
        return false;
    printer.setFullPage(false);
    printer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                           QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    bool ok = true;
    if (const auto* text = std::get_if<QString>(&job.content))
        ok = RenderText(*text, printer, painter);
    else
        RenderImage(std::get<QImage>(job.content), printer, painter);
    ok = painter.end() && ok;
    return ok && printer.printerState() != QPrinter::Error &&
           printer.printerState() != QPrinter::Aborted;
}

void PrintDetailsText(QWidget* window, const QString& detailsText) {
    const PrintJob job{JobName(window, QStringLiteral("details")),
                       detailsText + QStringLiteral("\r\n")};
    Deliver(window, job, kPrintTitle, QStringLiteral("details"));
}

void CopyDetailsText(QWidget* window, const QString& detailsText) {
    if (!CurrentPlatform().setClipboardText(detailsText))
        CurrentPlatform().tellFailure(window, kCopyTitle,
                                      QStringLiteral("The details could not be put on the "
                                                     "clipboard: another program may be "
                                                     "holding it."));
}

void ScreenPrint(QWidget* window, QWidget* clientArea, QLineEdit* sprTxt,
                 const QString& defaultCaption) {
    const QString caption = CurrentPlatform().askText(window, ToQString(kCaptionMessage),
                                                      ToQString(kScreenPrintTitle), defaultCaption);
    if (caption.isEmpty()) return;
    QWidget* area = clientArea != nullptr ? clientArea : window;
    if (sprTxt != nullptr) {
        sprTxt->setText(caption);
        sprTxt->setVisible(true);
    }
    const QImage picture = area != nullptr ? area->grab().toImage() : QImage();
    const PrintJob job{JobName(window, QStringLiteral("screen print")), picture};
    Deliver(window, job, ToQString(kScreenPrintTitle), QStringLiteral("screen print"));
    // The caption stays in the box, unseen until the next Screen Print.
    if (sprTxt != nullptr) sprTxt->setVisible(false);
}

} // namespace springcheck::ui
