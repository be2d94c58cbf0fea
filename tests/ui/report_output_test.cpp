// Print, Copy to Clipboard and Screen Print against the fake platform; the PDF fallback
// writes a real file.
#include "../support/fake_platform.h"
#include "ui/report_output.h"

#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using springcheck::ui::FakePlatform;

namespace {

// A report shaped like the checkers' own: a caption line, TAB-separated columns,
// CR LF line ends.
QString SampleReport(int extraLines = 0) {
    // The date line, nine TABs in, is the widest line of every report.
    QString text = QStringLiteral("\t\tCompression Spring Details Check\r\n"
                                  "\t\t\t\t\t\t\t\t\t01/02/2024 10:11:12\r\n"
                                  "Wire Diameter\t0.062\tin\r\n"
                                  "Spring Rate\t14.185\tlbs/in\r\n"
                                  "Solid Stress\t153,621\tlbs/ sq in\tD\r\n"
                                  // A report's table: its head and rows after 4 or 2 TABs.
                                  "\t\t\t\tLoad 1\t\tLoad 2\r\n"
                                  "Loaded Length:\t\t1.750\t\t1.250    in.\r\n"
                                  "Load at L/Length:\t\t7.093\t\t14.185    lbs");
    for (int i = 0; i < extraLines; ++i)
        text += QStringLiteral("\r\nLine %1\tvalue\t%2").arg(i).arg(i * 7);
    return text;
}

QStringList Words(const QString& text) {
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// A checker-like window: a menu bar, a client area with a box and the hidden caption box.
struct TestWindow {
    QMainWindow window;
    QWidget* client = new QWidget;
    QLineEdit* input = new QLineEdit(client);
    QLineEdit* sprTxt = new QLineEdit(client);

    TestWindow() {
        window.setWindowTitle(QStringLiteral("Compression Spring Checker"));
        window.menuBar()->addMenu(QStringLiteral("&File"));
        window.setCentralWidget(client);
        input->setGeometry(10, 10, 120, 24);
        input->setText(QStringLiteral("0.062"));
        sprTxt->setGeometry(8, 120, 368, 24);
        sprTxt->hide();
        window.resize(400, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

class ShowCounter : public QObject {
public:
    int shows = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shows;
        return false;
    }
};

} // namespace

class ReportOutputTest : public QObject {
    Q_OBJECT

private slots:
    void printSendsTextWithOneLineEnd();
    void printFailureIsToldOnce();
    void noPrinterSavesPdfWhenConfirmed();
    void noPrinterDeclinedOrCancelledDoesNothing_data();
    void noPrinterDeclinedOrCancelledDoesNothing();
    void unwritablePdfIsTold();
    void copyPutsTextOnClipboard();
    void clipboardFailureIsToldOnce();
    void screenPrintCancelPrintsNothing_data();
    void screenPrintCancelPrintsNothing();
    void screenPrintShowsCaptionInPicture();
    void screenPrintWithoutPrinterCanSavePdf();
};

void ReportOutputTest::printSendsTextWithOneLineEnd() {
    FakePlatform fake;
    TestWindow w;
    const QString report = SampleReport();
    springcheck::ui::PrintDetailsText(&w.window, report);
    QCOMPARE(fake.printed.size(), size_t(1));
    QVERIFY(fake.printedText() != nullptr);
    QCOMPARE(*fake.printedText(), report + QStringLiteral("\r\n"));
    QVERIFY(!fake.printed[0].name.isEmpty());
    QVERIFY(fake.failures.empty());
    QVERIFY(fake.confirmQuestions.empty());
    QCOMPARE(w.input->text(), QStringLiteral("0.062"));
}

void ReportOutputTest::printFailureIsToldOnce() {
    FakePlatform fake;
    fake.printFails = true;
    TestWindow w;
    springcheck::ui::PrintDetailsText(&w.window, SampleReport());
    QVERIFY(fake.printed.empty());
    QCOMPARE(fake.failures.size(), size_t(1));
    QVERIFY(fake.failures[0].message.contains(QStringLiteral("printer")));
    QVERIFY(fake.confirmQuestions.empty());
    QCOMPARE(w.input->text(), QStringLiteral("0.062"));
}

void ReportOutputTest::noPrinterSavesPdfWhenConfirmed() {
    FakePlatform fake;
    fake.defaultPrinter = false;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    fake.pdfPath = dir.filePath(QStringLiteral("details.pdf"));
    TestWindow w;
    // Long enough for a second page.
    const QString report = SampleReport(120);
    springcheck::ui::PrintDetailsText(&w.window, report);

    QCOMPARE(fake.confirmQuestions.size(), size_t(1));
    QVERIFY(fake.confirmQuestions[0].contains(QStringLiteral("No printer is installed")));
    QCOMPARE(fake.pdfSuggestions.size(), size_t(1));
    QVERIFY(fake.pdfSuggestions[0].endsWith(QStringLiteral(".pdf")));
    QVERIFY(fake.failures.empty());
    QVERIFY(fake.printed.empty());

    QFile pdf(fake.pdfPath);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(4) == "%PDF");
    pdf.close();

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed: the PDF's text is not checked");
    QProcess proc;
    proc.start(pdftotext, {QStringLiteral("-layout"), fake.pdfPath, QStringLiteral("-")});
    QVERIFY(proc.waitForFinished(30000));
    QCOMPARE(proc.exitCode(), 0);
    const QString out = QString::fromUtf8(proc.readAllStandardOutput());
    QCOMPARE(Words(out), Words(report));
    // Page breaks: more than one page, each starting with a form feed after the first.
    QVERIFY(out.count(QLatin1Char('\f')) >= 1);
    // The widest line fits the page.
    QVERIFY(out.contains(QStringLiteral("01/02/2024 10:11:12")));
    // A table's head and its rows start on the same tab stops. (pdftotext gives a single
    // blank for a gap of one, so only columns after wider gaps are compared.)
    const QStringList lines = out.split(QLatin1Char('\n'));
    auto column = [&lines](const QString& start, const QString& value) -> qsizetype {
        for (const QString& line : lines)
            if (line.startsWith(start) && line.contains(value)) return line.indexOf(value);
        return -1;
    };
    const qsizetype load1 = column(QStringLiteral(" "), QStringLiteral("Load 1"));
    const qsizetype load2 = column(QStringLiteral(" "), QStringLiteral("Load 2"));
    QVERIFY(load1 > 0 && load2 > load1);
    QCOMPARE(column(QStringLiteral("Loaded Length:"), QStringLiteral("1.750")), load1);
    QCOMPARE(column(QStringLiteral("Loaded Length:"), QStringLiteral("1.250")), load2);
    QCOMPARE(column(QStringLiteral("Load at L/Length:"), QStringLiteral("7.093")), load1);
    QCOMPARE(column(QStringLiteral("Load at L/Length:"), QStringLiteral("14.185")), load2);
}

void ReportOutputTest::noPrinterDeclinedOrCancelledDoesNothing_data() {
    QTest::addColumn<bool>("confirmAnswer");
    QTest::newRow("declined") << false;
    QTest::newRow("file dialog cancelled") << true;
}

void ReportOutputTest::noPrinterDeclinedOrCancelledDoesNothing() {
    QFETCH(bool, confirmAnswer);
    FakePlatform fake;
    fake.defaultPrinter = false;
    fake.confirmAnswer = confirmAnswer;
    fake.pdfPath.clear();
    TestWindow w;
    springcheck::ui::PrintDetailsText(&w.window, SampleReport());
    QCOMPARE(fake.confirmQuestions.size(), size_t(1));
    QCOMPARE(fake.pdfSuggestions.size(), size_t(confirmAnswer ? 1 : 0));
    QVERIFY(fake.printed.empty());
    QVERIFY(fake.failures.empty());
}

void ReportOutputTest::unwritablePdfIsTold() {
    FakePlatform fake;
    fake.defaultPrinter = false;
    QTemporaryDir dir;
    fake.pdfPath = dir.filePath(QStringLiteral("no such folder/details.pdf"));
    TestWindow w;
    springcheck::ui::PrintDetailsText(&w.window, SampleReport());
    QCOMPARE(fake.failures.size(), size_t(1));
    QVERIFY(fake.failures[0].message.contains(fake.pdfPath));
    QVERIFY(!QFile::exists(fake.pdfPath));
}

void ReportOutputTest::copyPutsTextOnClipboard() {
    FakePlatform fake;
    TestWindow w;
    const QString report = SampleReport();
    springcheck::ui::CopyDetailsText(&w.window, report);
    QCOMPARE(fake.clipboardSets, 1);
    QCOMPARE(fake.clipboard, report);
    QVERIFY(fake.failures.empty());
    QVERIFY(fake.printed.empty());
}

void ReportOutputTest::clipboardFailureIsToldOnce() {
    FakePlatform fake;
    fake.clipboardFails = true;
    TestWindow w;
    springcheck::ui::CopyDetailsText(&w.window, SampleReport());
    QCOMPARE(fake.failures.size(), size_t(1));
    QVERIFY(fake.failures[0].message.contains(QStringLiteral("clipboard")));
    QCOMPARE(w.input->text(), QStringLiteral("0.062"));
}

void ReportOutputTest::screenPrintCancelPrintsNothing_data() {
    QTest::addColumn<bool>("printerInstalled");
    QTest::newRow("printer") << true;
    QTest::newRow("no printer") << false;
}

void ReportOutputTest::screenPrintCancelPrintsNothing() {
    QFETCH(bool, printerInstalled);
    FakePlatform fake;
    fake.defaultPrinter = printerInstalled;
    fake.textAnswers = {QString()};
    TestWindow w;
    w.sprTxt->setText(QStringLiteral("earlier caption"));
    ShowCounter counter;
    w.sprTxt->installEventFilter(&counter);
    springcheck::ui::ScreenPrint(&w.window, w.client, w.sprTxt,
                                 QStringLiteral("Compression Spring Details Check"));
    QCOMPARE(fake.prompts.size(), size_t(1));
    QCOMPARE(fake.prompts[0].message, QStringLiteral("Enter caption for details:"));
    QCOMPARE(fake.prompts[0].title, QStringLiteral("Screen Print"));
    QCOMPARE(fake.prompts[0].preset, QStringLiteral("Compression Spring Details Check"));
    QVERIFY(fake.printed.empty());
    QVERIFY(fake.confirmQuestions.empty());
    QVERIFY(fake.failures.empty());
    QCOMPARE(counter.shows, 0);
    QVERIFY(w.sprTxt->isHidden());
    QCOMPARE(w.sprTxt->text(), QStringLiteral("earlier caption"));
}

void ReportOutputTest::screenPrintShowsCaptionInPicture() {
    FakePlatform fake;
    const QString caption = QStringLiteral("Spring 42 for the test rig");
    fake.textAnswers = {caption};
    TestWindow w;
    bool visibleWhilePrinting = false;
    QString textWhilePrinting;
    QImage captionBox;
    fake.onPrint = [&](const springcheck::ui::PrintJob&) {
        visibleWhilePrinting = w.sprTxt->isVisible();
        textWhilePrinting = w.sprTxt->text();
        captionBox = w.sprTxt->grab().toImage();
    };
    springcheck::ui::ScreenPrint(&w.window, w.client, w.sprTxt,
                                 QStringLiteral("Compression Spring Details Check"));

    QCOMPARE(fake.printed.size(), size_t(1));
    const QImage* picture = fake.printedImage();
    QVERIFY(picture != nullptr);
    QVERIFY(visibleWhilePrinting);
    QCOMPARE(textWhilePrinting, caption);
    // The client area only: no title bar, no menu bar.
    const qreal dpr = picture->devicePixelRatio();
    QCOMPARE(picture->size(), w.client->size() * dpr);
    QVERIFY(w.client->size() != w.window.size());
    // The caption box is in the picture, at its place.
    const QRect box(w.sprTxt->pos() * dpr, w.sprTxt->size() * dpr);
    QCOMPARE(picture->copy(box).convertToFormat(QImage::Format_RGB32),
             captionBox.convertToFormat(QImage::Format_RGB32));
    // Afterwards the window looks as before; the caption stays in the hidden box.
    QVERIFY(w.sprTxt->isHidden());
    QCOMPARE(w.sprTxt->text(), caption);
    QVERIFY(fake.failures.empty());
}

void ReportOutputTest::screenPrintWithoutPrinterCanSavePdf() {
    FakePlatform fake;
    fake.defaultPrinter = false;
    QTemporaryDir dir;
    fake.pdfPath = dir.filePath(QStringLiteral("screen.pdf"));
    TestWindow w;
    springcheck::ui::ScreenPrint(&w.window, w.client, w.sprTxt, QStringLiteral("Caption"));
    QCOMPARE(fake.confirmQuestions.size(), size_t(1));
    QVERIFY(fake.failures.empty());
    QFile pdf(fake.pdfPath);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(4) == "%PDF");
    QVERIFY(w.sprTxt->isHidden());
}

QTEST_MAIN(ReportOutputTest)
#include "report_output_test.moc"
