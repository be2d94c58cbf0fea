// SPDX-License-Identifier: GPL-3.0-or-later
// The real platform's dialogs, clipboard and printer checks, driven under offscreen.
#include "../support/fake_platform.h"
#include "../support/modal.h"
#include "../support/printer_job.h"
#include "ui/platform.h"
#include "ui/report_output.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>

using springcheck::ui::CurrentPlatform;

namespace {

using springcheck::ui::testing::WhenModal;

} // namespace

// Drives the real platform object through its public calls and checks what the user would see and
// what the caller gets back. The dialog calls block until their dialog closes, so each test first
// hands WhenModal a handler that inspects the dialog and closes it, then makes the call and
// compares the results. The environment variable CUPS_SERVER is shared by the whole process:
// initTestCase points it at a socket that does not exist, and the last test swaps in a listening
// one for its own duration. That last test runs on timers instead, because printing returns before
// its outcome is known.
class PlatformQtTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void currentPlatformCanBeReplaced();
    void askTextShowsMessageTitleAndPreset();
    void askTextShowsTheWholePreset();
    void askTextAnswers_data();
    void askTextAnswers();
    void askTextKeepsThePasteBeforeItsLineBreak_data();
    void askTextKeepsThePasteBeforeItsLineBreak();
    void chooseColorReturnsChoiceOrNothing();
    void clipboardHoldsOnlyTheText();
    void confirmAnswersYesOrNo();
    void tellFailureShowsWarning();
    void askPdfPathAddsSuffix();
    void renderJobRefusesPdfWithoutFile();
    void hungPrintSystemLeavesTheWindowFree();
};

void PlatformQtTest::initTestCase() {
    // The file dialog keeps its history in the user's configuration: a test's own.
    QStandardPaths::setTestModeEnabled(true);
    // No printer, whatever the machine has: these tests must never print for real.
    qputenv("CUPS_SERVER", "/nonexistent/springcheck-test.sock");
}

void PlatformQtTest::currentPlatformCanBeReplaced() {
    // Only the address is kept: the test is about which object CurrentPlatform returns, not how it
    // behaves.
    springcheck::ui::Platform* real = &CurrentPlatform();
    {
        // Constructing the fake is enough to install it, and the end of this block takes it out
        // again. The last comparison must therefore stay outside the braces.
        springcheck::ui::FakePlatform fake;
        QCOMPARE(&CurrentPlatform(), static_cast<springcheck::ui::Platform*>(&fake));
    }
    QCOMPARE(&CurrentPlatform(), real);
}

void PlatformQtTest::askTextShowsMessageTitleAndPreset() {
    QString label, title, value;
    // The handler has to be in place before askText, which does not return until the dialog is
    // closed. Capturing locals by reference works because they outlive that call.
    WhenModal<QInputDialog>([&](QInputDialog* d) {
        label = d->labelText();
        title = d->windowTitle();
        value = d->textValue();
        d->accept();
    });
    const QString answer = CurrentPlatform().askText(
        nullptr, QStringLiteral("Enter caption for details:"), QStringLiteral("Screen Print"),
        QStringLiteral("Compression Spring Details Check"));
    QCOMPARE(label, QStringLiteral("Enter caption for details:"));
    QCOMPARE(title, QStringLiteral("Screen Print"));
    QCOMPARE(value, QStringLiteral("Compression Spring Details Check"));
    QCOMPARE(answer, QStringLiteral("Compression Spring Details Check"));
}

void PlatformQtTest::askTextShowsTheWholePreset() {
    // The longest preset caption: the field opens wide enough that none of it scrolls away.
    const QString preset = QStringLiteral("Compression Spring Details Check");
    int room = 0;
    int textWidth = 0;
    WhenModal<QInputDialog>([&](QInputDialog* d) {
        auto* edit = d->findChild<QLineEdit*>();
        QVERIFY(edit != nullptr);
        // What the box shows of its text: its width less the frame, the line edit's own
        // 2 px on each side and the caret.
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        // With a frame of 2 px, an edit 300 px wide has 300 - 4 - 4 - 1 = 291 px for its text.
        room = edit->width() - 2 * frame - 4 - 1;
        textWidth = edit->fontMetrics().horizontalAdvance(preset);
        d->accept();
    });
    CurrentPlatform().askText(nullptr, QStringLiteral("Print or Copy to Clipboard"),
                              QStringLiteral("Enter caption for details:"), preset);
    QVERIFY2(room >= textWidth,
             qPrintable(QStringLiteral("%1 px for a %2 px text").arg(room).arg(textWidth)));
}

// Blanks come back untrimmed. An emptied field and Cancel both give the empty string, so a caller
// cannot tell the two apart.
void PlatformQtTest::askTextAnswers_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");
    QTest::newRow("typed, OK") << "Rig 7" << true << "Rig 7";
    QTest::newRow("blanks, OK") << "   " << true << "   ";
    QTest::newRow("emptied, OK") << "" << true << "";
    QTest::newRow("typed, Cancel") << "Rig 7" << false << "";
}

void PlatformQtTest::askTextAnswers() {
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    WhenModal<QInputDialog>([&](QInputDialog* d) {
        // The text is set before either way of closing, so the Cancel row proves that typed text
        // is dropped, and the other rows that the preset "p" does not come back.
        d->setTextValue(typed);
        ok ? d->accept() : d->reject();
    });
    const QString answer = CurrentPlatform().askText(nullptr, QStringLiteral("m"),
                                                     QStringLiteral("t"), QStringLiteral("p"));
    QCOMPARE(answer, expected);
}

void PlatformQtTest::askTextKeepsThePasteBeforeItsLineBreak_data() {
    QTest::addColumn<QString>("start"); // the field's text, all selected
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    QTest::newRow("over the preset") << "p"
                                     << "Rig 7\r\nInjected\tline"
                                     << "Rig 7";
    QTest::newRow("a break first: empty, so cancelled") << "p"
                                                        << "\nRig 7"
                                                        << "";
    QTest::newRow("after the typed text") << ""
                                          << "Rig\u2028 7"
                                          << "Rig";
    QTest::newRow("control characters go") << ""
                                           << QStringLiteral("R\x1b[1mig") + QChar(0) +
                                                  QStringLiteral("\t7\x7f")
                                           << "R[1mig7";
}

// The prompt's field is one line like every box: a paste keeps its text before the first
// line break, and so does the answer.
void PlatformQtTest::askTextKeepsThePasteBeforeItsLineBreak() {
    QFETCH(QString, start);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    QString shown;
    WhenModal<QInputDialog>([&](QInputDialog* d) {
        auto* edit = d->findChild<QLineEdit*>();
        QVERIFY(edit != nullptr);
        // Replaces the dialog's own preset with the row's start text. Selecting it all makes the
        // paste overwrite it rather than add to it.
        edit->setText(start);
        edit->selectAll();
        QGuiApplication::clipboard()->setText(pasted);
        // A real key press takes the path a user's paste takes; setText would go round whatever
        // the field does with pasted text.
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // Read before the dialog closes, so that the field and the answer are checked separately:
        // a cut made only on the way out would fail here.
        shown = edit->text();
        d->accept();
    });
    const QString answer = CurrentPlatform().askText(nullptr, QStringLiteral("m"),
                                                     QStringLiteral("t"), QStringLiteral("p"));
    QCOMPARE(shown, expected);
    QCOMPARE(answer, expected);
}

void PlatformQtTest::chooseColorReturnsChoiceOrNothing() {
    WhenModal<QColorDialog>([](QColorDialog* d) {
        d->setCurrentColor(QColor(10, 200, 30));
        d->accept();
    });
    // The starting colour is white, so an answer that merely echoed it would not pass.
    const auto chosen = CurrentPlatform().chooseColor(nullptr, Qt::white);
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, QColor(10, 200, 30));

    // The same colour is picked again and only the way of closing differs: the empty result comes
    // from the rejection, not from a missing choice.
    WhenModal<QColorDialog>([](QColorDialog* d) {
        d->setCurrentColor(QColor(10, 200, 30));
        d->reject();
    });
    QVERIFY(!CurrentPlatform().chooseColor(nullptr, Qt::white).has_value());
}

void PlatformQtTest::clipboardHoldsOnlyTheText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // An image goes in first so that anything left over from it would show in the format list
    // below.
    clipboard->setImage(picture);
    QVERIFY(clipboard->mimeData()->hasImage());

    const QString text = QStringLiteral("Caption\t\tdate\r\nWire\t0.062\r\n");
    QVERIFY(CurrentPlatform().setClipboardText(text));
    QCOMPARE(clipboard->text(), text);
    // The whole list is compared, so an extra format such as HTML fails as well as a leftover
    // image.
    QCOMPARE(clipboard->mimeData()->formats(), QStringList{QStringLiteral("text/plain")});
    QVERIFY(!clipboard->mimeData()->hasImage());
}

void PlatformQtTest::confirmAnswersYesOrNo() {
    for (const bool yes : {true, false}) {
        QString question;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        QCOMPARE(CurrentPlatform().confirm(nullptr, QStringLiteral("Print"),
                                           QStringLiteral("Save it?"), springcheck::ui::Platform::Answer::Yes),
                 yes);
        QCOMPARE(question, QStringLiteral("Save it?"));
    }
    // Return presses the default button, the one asked for.
    for (const springcheck::ui::Platform::Answer byDefault : {springcheck::ui::Platform::Answer::Yes, springcheck::ui::Platform::Answer::No}) {
        WhenModal<QMessageBox>([](QMessageBox* box) {
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(CurrentPlatform().confirm(nullptr, QStringLiteral("Save Design"),
                                           QStringLiteral("Save over it?"), byDefault),
                 byDefault == springcheck::ui::Platform::Answer::Yes);
    }
}

void PlatformQtTest::tellFailureShowsWarning() {
    QString text, title;
    // Starts at a value the test does not accept, so the icon check fails if no box was ever seen.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        box->accept();
    });
    CurrentPlatform().tellFailure(nullptr, QStringLiteral("Print"), QStringLiteral("It failed."));
    QCOMPARE(text, QStringLiteral("It failed."));
    QCOMPARE(title, QStringLiteral("Print"));
    QCOMPARE(icon, QMessageBox::Warning);
}

void PlatformQtTest::askPdfPathAddsSuffix() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Typed into the name field once the active dialog has given it the focus, as a user
    // types it. QFileDialog::selectFile leaves a field that has the focus alone, so a name
    // chosen by it would hold or not by how far the dialog had come (under load it had the
    // focus already, and the suggested name stayed).
    bool typed = false;
    WhenModal<QFileDialog>([&](QFileDialog* d) {
        d->setDirectory(dir.path());
        d->activateWindow();
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name == nullptr || !QTest::qWaitFor([name] { return name->hasFocus(); })) {
            d->reject();
            return;
        }
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("report"));
        typed = true;
        static_cast<QDialog*>(d)->accept(); // QFileDialog's own accept checks the name
    });
    const QString path =
        CurrentPlatform().askPdfPath(nullptr, dir.filePath(QStringLiteral("details.pdf")));
    QVERIFY2(typed, "the file dialog's name field never had the focus");
    QCOMPARE(path, dir.filePath(QStringLiteral("report.pdf")));

    WhenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
    QVERIFY(CurrentPlatform().askPdfPath(nullptr, QStringLiteral("details.pdf")).isEmpty());
}

void PlatformQtTest::renderJobRefusesPdfWithoutFile() {
    // What QPrinter falls back to when no printer is installed (see initTestCase).
    QVERIFY(QPrinterInfo::defaultPrinter().isNull());
    QPrinter printer;
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
    QVERIFY(printer.outputFileName().isEmpty());
    const springcheck::ui::PrintJob job{QStringLiteral("job"), QStringLiteral("text\r\n")};
    QVERIFY(!springcheck::ui::testing::RenderJob(job, printer));
}

namespace {

// A print system that takes connections and never answers, as a stopped scheduler does: a
// socket that listens, but nobody accepts or reads. Closing it resets what it holds.
class DeafServer {
public:
    DeafServer() {
        if (!dir_.isValid()) return;
        path_ = dir_.filePath(QStringLiteral("cups.sock")).toLocal8Bit();
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd_ < 0 || std::size_t(path_.size()) >= sizeof(address.sun_path)) return;
        // The length test above is strict and the structure is zeroed, so at least one zero byte
        // follows the path: if sun_path holds 108 bytes, a path may take 107.
        std::memcpy(address.sun_path, path_.constData(), std::size_t(path_.size()));
        // No accept is needed for clients to connect: the kernel completes connections into the
        // listen queue, here 16 long, where they wait unanswered.
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(fd_, 16) != 0)
            close();
    }
    ~DeafServer() { close(); }
    // A copy would own the same descriptor and close it a second time.
    DeafServer(const DeafServer&) = delete;
    DeafServer& operator=(const DeafServer&) = delete;

    bool listening() const { return fd_ >= 0; }
    QByteArray path() const { return path_; }
    // May be called repeatedly: the test closes in mid-run and the destructor closes again.
    // Resetting fd_ keeps the second call from closing a descriptor number the process has since
    // reused.
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    // Destroyed after the destructor's body has closed the socket, and takes the socket file away
    // with it.
    QTemporaryDir dir_;
    QByteArray path_;
    int fd_ = -1;
};

} // namespace

// The real platform on a print system that never answers: Print returns at once, the
// window's thread runs on (its timers fire, its boxes take keys) while the job waits, and
// after the bound the user is told once. The answer that comes when the print system goes
// away tells nothing more.
void PlatformQtTest::hungPrintSystemLeavesTheWindowFree() {
    DeafServer server;
    QVERIFY(server.listening());
    const QByteArray before = qgetenv("CUPS_SERVER");
    // Must come before the print call, so that the job meets the deaf socket rather than the path
    // from initTestCase.
    qputenv("CUPS_SERVER", server.path());
    const std::chrono::milliseconds bound = springcheck::ui::PrintTimeout();
    springcheck::ui::SetPrintTimeout(std::chrono::milliseconds(600));
    // A failing QVERIFY or QCOMPARE returns from the test at once, so the bound and the variable
    // are put back by a guard, not by closing lines that might be skipped.
    const auto restore = qScopeGuard([&] {
        springcheck::ui::SetPrintTimeout(bound);
        qputenv("CUPS_SERVER", before);
    });

    QWidget window;
    window.setWindowTitle(QStringLiteral("Compression Spring Checker"));
    auto* box = new QLineEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Declared before the timer whose handler refers to it, so it outlives that timer. The same
    // order holds for told and answerer.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(10);
    // Every message told is taken down and answered, a second one too.
    QStringList told;
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, [&told] {
        if (auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told << message->windowTitle() + QStringLiteral(": ") + message->text();
            message->accept();
        }
    });
    answerer.start(10);

    springcheck::ui::PrintDetailsText(&window, QStringLiteral("Report\r\n"));
    QCOMPARE(springcheck::ui::PrintsUnderWay(), 1);
    // Half of the 600 ms bound: long enough for the 10 ms ticker to fire, too early for any
    // message.
    QTest::qWait(300);
    QVERIFY(told.isEmpty());
    QVERIFY(ticks > 0);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("0.5"));
    QCOMPARE(box->text(), QStringLiteral("0.5"));

    // About 300 ms of the bound remain; the 5 seconds are slack for a slow machine, and the wait
    // ends as soon as the message is taken down.
    QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, 5000);
    QCOMPARE(told[0], QStringLiteral("Print: The details could not be printed: the print system "
                                     "did not answer within 0.6 seconds, so the job was "
                                     "withdrawn."));
    QCOMPARE(springcheck::ui::PrintsUnderWay(), 0);
    // The print system goes: the job's worker hears it and ends, and nobody hears that.
    server.close();
    // The answering timer still runs, so a message caused by the closed socket would be added to
    // told and make the count 2.
    QTest::qWait(500);
    QCOMPARE(told.size(), 1);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

QTEST_MAIN(PlatformQtTest)
#include "platform_qt_test.moc"
