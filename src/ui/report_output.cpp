// SPDX-License-Identifier: GPL-3.0-or-later
// Report output shared by the checker windows: the details text on the printer or the
// clipboard, and the captioned picture of a window.
#include "ui/report_output.h"

#include "form/details.h"
#include "ui/text.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace springcheck::ui {

namespace {

// Stops every 7 columns line up the heads and rows of every report's tables.
constexpr int kTabWidth = 7; // columns between tab stops
// The largest size first; a smaller one only when the report's widest line would not fit
// between the margins. At 10 pt A4 holds 86 columns and Letter 89, enough for the date
// line of every report (82); the torsion report's over-stress line (95) takes 9 pt.
constexpr double kFontPoints[] = {10.0, 9.5, 9.0, 8.5, 8.0};
// Both the printer's and the PDF file's: fine enough for the smallest text.
constexpr int kPdfResolution = 1200;

constexpr std::chrono::milliseconds kDefaultPrintTimeout{30000};
// A job that the print system answers at once shows no notice: it would only flicker.
constexpr std::chrono::milliseconds kNoticeDelay{250};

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

QSizeF PaintSize(const QPagedPaintDevice& device) {
    return device.pageLayout().paintRectPixels(device.logicalDpiX()).size();
}

bool RenderText(const QString& text, QPagedPaintDevice& printer, QPainter& painter) {
    const QSizeF page = PaintSize(printer);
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

void RenderImage(const QImage& image, const QPagedPaintDevice& printer, QPainter& painter) {
    const QSizeF page = PaintSize(printer);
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

void RenderDrawing(const PrintDrawing& drawing, const QPagedPaintDevice& printer,
                   QPainter& painter) {
    const QSizeF page = PaintSize(printer);
    if (!drawing.paint || drawing.size.isEmpty() || page.isEmpty()) return;
    // As large as the page allows, proportions kept, in the middle of the page's margins.
    const qreal scale =
        std::min(page.width() / drawing.size.width(), page.height() / drawing.size.height());
    painter.save();
    painter.translate((page.width() - drawing.size.width() * scale) / 2,
                      (page.height() - drawing.size.height() * scale) / 2);
    painter.scale(scale, scale);
    drawing.paint(painter);
    painter.restore();
}

QString JobName(QWidget* window, const QString& what) {
    QString title = window != nullptr ? window->windowTitle() : QString();
    if (title.isEmpty()) title = QStringLiteral("SpringCheck");
    return title + QLatin1Char(' ') + what;
}

std::chrono::milliseconds& Timeout() {
    static std::chrono::milliseconds timeout = [] {
        bool ok = false;
        const double seconds =
            qEnvironmentVariable("SPRINGCHECK_PRINT_TIMEOUT_SECONDS").toDouble(&ok);
        if (ok && seconds > 0 && seconds < 1e6)
            return std::chrono::milliseconds(std::llround(seconds * 1000));
        return kDefaultPrintTimeout;
    }();
    return timeout;
}

int underWay = 0;

QString Seconds(std::chrono::milliseconds span) {
    const double seconds = double(span.count()) / 1000.0;
    return seconds == 1.0 ? QStringLiteral("1 second")
                          : QStringLiteral("%1 seconds").arg(QString::number(seconds, 'g', 4));
}

bool WritePdf(const PrintJob& job, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(kPdfResolution);
    writer.setTitle(job.name);
    writer.setCreator(QStringLiteral("SpringCheck"));
    writer.setPageSize(DefaultPageSize());
    return RenderJob(job, writer);
}

// With no printer: offers to save the job as a PDF file instead.
void OfferPdf(QWidget* window, Platform& platform, const PrintJob& job, const QString& title,
              const QString& what) {
    if (!platform.confirm(window, title,
                          QStringLiteral("The %1 cannot be printed: No printer is installed. "
                                         "Save the %1 as a PDF file instead?")
                              .arg(what),
                          Platform::Answer::Yes))
        return;
    const QString path = platform.askPdfPath(window, job.name + QStringLiteral(".pdf"));
    if (path.isEmpty()) return;
    if (!WritePdf(job, path))
        platform.tellFailure(window, title,
                             QStringLiteral("The PDF file \"%1\" could not be written.").arg(path));
}

// A small window over the checker that says a job is under way. It takes no focus, so the
// keys go on reaching the checker.
QWidget* MakeNotice(QWidget* window, const QString& what) {
    auto* notice = new QWidget(window, Qt::Tool | Qt::WindowDoesNotAcceptFocus);
    notice->setAttribute(Qt::WA_ShowWithoutActivating);
    notice->setFocusPolicy(Qt::NoFocus);
    notice->setWindowTitle(QStringLiteral("Printing"));
    auto* layout = new QVBoxLayout(notice);
    layout->addWidget(new QLabel(QStringLiteral("Sending the %1 to the printer\u2026").arg(what)));
    auto* busy = new QProgressBar;
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(busy);
    notice->adjustSize();
    if (window != nullptr) {
        const QRect frame = window->frameGeometry();
        notice->move(frame.center().x() - notice->width() / 2,
                     frame.bottom() - notice->height() - frame.height() / 8);
    }
    return notice;
}

// One job of Print or Screen Print, from its hand-over to the platform until its outcome is
// told: the notice while it is under way, the bound on the wait, and at most one message
// or question. It belongs to its window, so a window closed meanwhile takes it along and the
// late outcome finds nobody (the job itself goes on).
class PrintRun final : public QObject {
public:
    PrintRun(QWidget* window, PrintJob job, QString title, QString what)
        : QObject(window != nullptr ? static_cast<QObject*>(window) : QCoreApplication::instance()),
          window_(window), platform_(CurrentPlatform()), job_(std::move(job)),
          title_(std::move(title)), what_(std::move(what)) {
        ++underWay;
    }
    ~PrintRun() override {
        if (!finished_) --underWay;
        delete notice_.data();
    }
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

    void start() {
        const QPointer<PrintRun> self(this);
        std::shared_ptr<PrintTicket> ticket =
            platform_.printOnDefault(job_, [self](const PrintOutcome& outcome) {
                if (self) self->settle(outcome);
            });
        // The platform may have answered already, and a question then shown may have seen
        // the window closed.
        if (!self || settled_) return;
        ticket_ = std::move(ticket);
        QTimer::singleShot(Timeout(), this, [this] { giveUp(); });
        QTimer::singleShot(kNoticeDelay, this, [this] { showNotice(); });
        if (window_ != nullptr) window_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The notice goes with its window, so that it never keeps the program open alone.
        if (watched == window_ && notice_ != nullptr &&
            (event->type() == QEvent::Hide || event->type() == QEvent::Close))
            notice_->hide();
        // A platform that activates every window shown (offscreen) gives the keys back.
        if (watched == notice_ && event->type() == QEvent::WindowActivate && window_ != nullptr &&
            window_->isVisible())
            window_->activateWindow();
        return QObject::eventFilter(watched, event);
    }

private:
    void showNotice() {
        if (settled_ || (window_ != nullptr && !window_->isVisible())) return;
        notice_ = MakeNotice(window_, what_);
        notice_->installEventFilter(this);
        notice_->show();
    }

    // Ends the wait: any answer after this is ignored.
    void stopWaiting() {
        settled_ = true;
        if (window_ != nullptr) window_->removeEventFilter(this);
        delete notice_.data();
    }

    void settle(const PrintOutcome& outcome) {
        if (settled_) return;
        stopWaiting();
        const QPointer<PrintRun> self(this);
        switch (outcome.kind) {
        case PrintOutcome::Kind::Printed:
            break;
        case PrintOutcome::Kind::Failed:
            platform_.tellFailure(
                window_, title_,
                QStringLiteral("The %1 could not be printed: %2").arg(what_, outcome.reason));
            break;
        case PrintOutcome::Kind::NoPrinter:
            OfferPdf(window_, platform_, job_, title_, what_);
            break;
        }
        if (self) self->finish();
    }

    void giveUp() {
        if (settled_) return;
        stopWaiting();
        if (ticket_) ticket_->withdraw();
        const QPointer<PrintRun> self(this);
        platform_.tellFailure(window_, title_,
                              QStringLiteral("The %1 could not be printed: the print system "
                                             "did not answer within %2, so the job was "
                                             "withdrawn.")
                                  .arg(what_, Seconds(Timeout())));
        if (self) self->finish();
    }

    void finish() {
        finished_ = true;
        --underWay;
        deleteLater();
    }

    QPointer<QWidget> window_;
    Platform& platform_;
    PrintJob job_;
    QString title_;
    QString what_;
    std::shared_ptr<PrintTicket> ticket_;
    QPointer<QWidget> notice_;
    bool settled_ = false;
    bool finished_ = false;
};

// Sends a job to the default printer; with none, offers a PDF file instead. Every
// failure is told once; nothing else changes.
void Deliver(QWidget* window, const PrintJob& job, const QString& title, const QString& what) {
    (new PrintRun(window, job, title, what))->start();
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

bool RenderJob(const PrintJob& job, QPagedPaintDevice& device) {
    device.setPageMargins(QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                          QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    bool ok = true;
    if (const auto* text = std::get_if<QString>(&job.content))
        ok = RenderText(*text, device, painter);
    else if (const auto* drawing = std::get_if<PrintDrawing>(&job.content))
        RenderDrawing(*drawing, device, painter);
    else
        RenderImage(std::get<QImage>(job.content), device, painter);
    return painter.end() && ok;
}

QByteArray RenderPdf(const PrintJob& job, const QPageSize& pageSize) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setTitle(job.name);
        writer.setCreator(QStringLiteral("SpringCheck"));
        writer.setPageSize(pageSize);
        if (!RenderJob(job, writer)) return {};
    }
    return pdf;
}

QPageSize DefaultPageSize() {
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                : QPageSize::A4);
}

std::chrono::milliseconds PrintTimeout() {
    return Timeout();
}

void SetPrintTimeout(std::chrono::milliseconds timeout) {
    Timeout() = timeout;
}

int PrintsUnderWay() {
    return underWay;
}

void PrintDetailsText(QWidget* window, const QString& detailsText) {
    const PrintJob job{JobName(window, QStringLiteral("details")),
                       detailsText + QStringLiteral("\r\n")};
    Deliver(window, job, kPrintTitle, QStringLiteral("details"));
}

void PrintPicture(QWidget* window, const QString& title, const PrintDrawing& drawing,
                  const QString& what) {
    const PrintJob job{title + QLatin1Char(' ') + what, drawing};
    Deliver(window, job, kPrintTitle, what);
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
