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

namespace springcheck::ui {

namespace {

// Stops every 7 columns line up the heads and rows of every report's tables. A report's
// widest line, the date after nine TABs, is then 82 columns: 9 pt and half-inch margins
// give about 96 columns on A4 and 100 on Letter.
constexpr int kTabWidth = 7; // columns between tab stops
constexpr double kFontPoints = 9.0;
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

QFont ReportFont() {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(kFontPoints);
    return font;
}

bool RenderText(const QString& text, QPrinter& printer, QPainter& painter) {
    const QFont font = ReportFont();
    painter.setFont(font);
    const QFontMetricsF metrics(font, &printer);
    const QRectF page(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    const double lineHeight = metrics.lineSpacing();
    const double charWidth = metrics.horizontalAdvance(QLatin1Char('M'));
    // Lines too long for the page go on over the next lines rather than off the paper.
    const qsizetype columns = std::max<qsizetype>(1, qsizetype(page.width() / charWidth));

    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // The last line end closes the last line; it starts no line of its own.
    if (!lines.isEmpty() && lines.constLast().isEmpty()) lines.removeLast();

    double y = 0;
    for (const QString& raw : std::as_const(lines)) {
        const QString line = ExpandTabs(raw);
        qsizetype start = 0;
        do {
            if (y + lineHeight > page.height() && y > 0) {
                if (!printer.newPage()) return false;
                y = 0;
            }
            const QString piece = line.mid(start, columns);
            painter.drawText(QPointF(0, y + metrics.ascent()), piece);
            y += lineHeight;
            start += columns;
        } while (start < line.size());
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
