// SPDX-License-Identifier: GPL-3.0-or-later
// Prints a report text through the real platform and the system's default printer, the
// way the checkers' Print command does, and waits for the outcome. Usage:
// sc_print_probe REPORT_FILE WINDOW_TITLE
// Exit 0 when the printer took the job, 1 on a failure told, 77 with no printer.
#include "ui/platform.h"
#include "ui/report_output.h"

#include <QApplication>
#include <QFile>
#include <QPrinterInfo>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// The real platform, except that nothing may wait for a person: a failure message or a
// question ends the probe with a failure.
class Unattended : public springcheck::ui::Platform {
public:
    explicit Unattended(springcheck::ui::Platform& real) : real_(real) {}
    bool failed = false;

    QString askText(QWidget*, const QString&, const QString&, const QString& preset) override {
        return preset;
    }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override { return std::nullopt; }
    void beep() override {}
    bool setClipboardText(const QString& text) override { return real_.setClipboardText(text); }
    std::shared_ptr<springcheck::ui::PrintTicket>
    printOnDefault(const springcheck::ui::PrintJob& job, springcheck::ui::PrintDone done) override {
        return real_.printOnDefault(job, std::move(done));
    }
    bool confirm(QWidget*, const QString&, const QString& question, Answer) override {
        std::fprintf(stderr, "unexpected question: %s\n", qPrintable(question));
        failed = true;
        return false;
    }
    QString askPdfPath(QWidget*, const QString&) override { return QString(); }
    void tellFailure(QWidget*, const QString&, const QString& message) override {
        std::fprintf(stderr, "failure told: %s\n", qPrintable(message));
        failed = true;
    }

private:
    springcheck::ui::Platform& real_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s REPORT_FILE WINDOW_TITLE\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const QString report = QString::fromUtf8(file.readAll());
    if (QPrinterInfo::defaultPrinter().isNull()) {
        std::fprintf(stderr, "no default printer\n");
        return 77;
    }
    std::printf("default printer: %s\n", qPrintable(QPrinterInfo::defaultPrinter().printerName()));

    Unattended platform(springcheck::ui::CurrentPlatform());
    springcheck::ui::SetPlatform(&platform);
    QWidget window;
    window.setWindowTitle(QString::fromLocal8Bit(argv[2]));
    springcheck::ui::PrintDetailsText(&window, report);
    // The job goes on on a thread of its own: the probe ends once it is told.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [] {
        if (springcheck::ui::PrintsUnderWay() == 0) QCoreApplication::quit();
    });
    poll.start(20);
    QApplication::exec();
    springcheck::ui::SetPlatform(nullptr);
    return platform.failed ? 1 : 0;
}
