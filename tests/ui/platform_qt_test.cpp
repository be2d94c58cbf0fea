// The real platform's dialogs, clipboard and printer checks, driven under offscreen.
#include "../support/fake_platform.h"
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
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using springcheck::ui::CurrentPlatform;

namespace {

// Waits for the next modal dialog of type T and hands it to the action; the dialog's
// exec() runs in the meantime.
template <typename T> void WhenModal(std::function<void(T*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start();
}

} // namespace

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
};

void PlatformQtTest::initTestCase() {
    // No printer, whatever the machine has: these tests must never print for real.
    qputenv("CUPS_SERVER", "/nonexistent/springcheck-test.sock");
}

void PlatformQtTest::currentPlatformCanBeReplaced() {
    springcheck::ui::Platform* real = &CurrentPlatform();
    {
        springcheck::ui::FakePlatform fake;
        QCOMPARE(&CurrentPlatform(), static_cast<springcheck::ui::Platform*>(&fake));
    }
    QCOMPARE(&CurrentPlatform(), real);
}

void PlatformQtTest::askTextShowsMessageTitleAndPreset() {
    QString label, title, value;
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
        room = edit->width() - 2 * frame - 4 - 1;
        textWidth = edit->fontMetrics().horizontalAdvance(preset);
        d->accept();
    });
    CurrentPlatform().askText(nullptr, QStringLiteral("Print or Copy to Clipboard"),
                              QStringLiteral("Enter caption for details:"), preset);
    QVERIFY2(room >= textWidth,
             qPrintable(QStringLiteral("%1 px for a %2 px text").arg(room).arg(textWidth)));
}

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
        edit->setText(start);
        edit->selectAll();
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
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
    const auto chosen = CurrentPlatform().chooseColor(nullptr, Qt::white);
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, QColor(10, 200, 30));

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
    clipboard->setImage(picture);
    QVERIFY(clipboard->mimeData()->hasImage());

    const QString text = QStringLiteral("Caption\t\tdate\r\nWire\t0.062\r\n");
    QVERIFY(CurrentPlatform().setClipboardText(text));
    QCOMPARE(clipboard->text(), text);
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
        QCOMPARE(
            CurrentPlatform().confirm(nullptr, QStringLiteral("Print"), QStringLiteral("Save it?")),
            yes);
        QCOMPARE(question, QStringLiteral("Save it?"));
    }
}

void PlatformQtTest::tellFailureShowsWarning() {
    QString text, title;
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
    WhenModal<QFileDialog>([&](QFileDialog* d) {
        d->setDirectory(dir.path());
        d->selectFile(QStringLiteral("report"));
        static_cast<QDialog*>(d)->accept(); // QFileDialog's own accept checks the name
    });
    const QString path =
        CurrentPlatform().askPdfPath(nullptr, dir.filePath(QStringLiteral("details.pdf")));
    QCOMPARE(path, dir.filePath(QStringLiteral("report.pdf")));

    WhenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
    QVERIFY(CurrentPlatform().askPdfPath(nullptr, QStringLiteral("details.pdf")).isEmpty());
}

void PlatformQtTest::renderJobRefusesPdfWithoutFile() {
    // What QPrinter falls back to when no printer is installed (see initTestCase).
    QVERIFY(!CurrentPlatform().hasDefaultPrinter());
    QPrinter printer;
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
    QVERIFY(printer.outputFileName().isEmpty());
    const springcheck::ui::PrintJob job{QStringLiteral("job"), QStringLiteral("text\r\n")};
    QVERIFY(!springcheck::ui::RenderJob(job, printer));
}

QTEST_MAIN(PlatformQtTest)
#include "platform_qt_test.moc"
