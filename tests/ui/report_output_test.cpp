// SPDX-License-Identifier: GPL-3.0-or-later
// Print, Copy to Clipboard and Screen Print against the fake platform; the PDF fallback
// writes a real file. The printed text's pages, font and margins, rendered to a PDF.
#include "../support/fake_platform.h"
#include "../support/printer_job.h"
#include "ui/report_output.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMenuBar>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>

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

// The rows of each page of a PDF, each the words at one height joined by blanks, and the
// font size and left edge of the text in points (pdftotext -bbox). No pages when pdftotext
// is missing.
struct PrintedText {
    QList<QStringList> pages;
    double points = 0;
    double left = 0;
    double spacing = 0; // between the tops of two rows
    double lowest = 0;  // the lowest bottom of a row on page 1
    double pageHeight = 0;
};

PrintedText ReadPrinted(const QString& pdf) {
    PrintedText printed;
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) return printed;
    QProcess proc;
    proc.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!proc.waitForFinished(30000) || proc.exitCode() != 0) return printed;
    const QString out = QString::fromUtf8(proc.readAllStandardOutput());
    const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>)re"));
    printed.left = 1e9;
    QList<double> advances;
    const QStringList chunks = out.split(QStringLiteral("<page "));
    for (qsizetype p = 1; p < chunks.size(); ++p) {
        if (p == 1)
            printed.pageHeight = QRegularExpression(QStringLiteral(R"re(height="([\d.]+)")re"))
                                     .match(chunks[p])
                                     .captured(1)
                                     .toDouble();
        QMap<long, QStringList> rows; // by the top in hundredths of a point
        for (auto m = word.globalMatch(chunks[p]); m.hasNext();) {
            const auto w = m.next();
            const double x0 = w.captured(1).toDouble(), y0 = w.captured(2).toDouble();
            const double x1 = w.captured(3).toDouble(), y1 = w.captured(4).toDouble();
            QString text = w.captured(5);
            text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            rows[std::lround(y0 * 100)].append(text);
            advances.append((x1 - x0) / text.size());
            printed.left = std::min(printed.left, x0);
            if (p == 1) printed.lowest = std::max(printed.lowest, y1);
        }
        if (p == 1 && rows.size() > 1)
            printed.spacing = double(rows.keys()[1] - rows.keys()[0]) / 100.0;
        QStringList page;
        for (const QStringList& row : std::as_const(rows)) page.append(row.join(QLatin1Char(' ')));
        printed.pages.append(page);
    }
    if (!advances.isEmpty()) {
        std::sort(advances.begin(), advances.end());
        // A character of DejaVu Sans Mono, like most fixed-pitch faces, is 0.6 em wide.
        printed.points = advances[advances.size() / 2] / 0.602;
    }
    return printed;
}

// The report's lines as pdftotext gives them back: the words joined by single blanks.
QStringList WordRows(const QString& text) {
    QStringList rows;
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        rows.append(Words(line).join(QLatin1Char(' ')));
    return rows;
}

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
    void laterOutcomeIsToldOnce_data();
    void laterOutcomeIsToldOnce();
    void unansweredJobIsGivenUpOnce_data();
    void unansweredJobIsGivenUpOnce();
    void windowClosedDuringAJob_data();
    void windowClosedDuringAJob();
    void screenPrintHidesTheCaptionWhileItsJobWaits();
    void paginateReport_data();
    void paginateReport();
    void printedTextLayout_data();
    void printedTextLayout();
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

namespace {

using springcheck::ui::PrintOutcome;
using Kind = springcheck::ui::PrintOutcome::Kind;

// The visible notice windows that say a job is under way.
QList<QWidget*> Notices() {
    QList<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == QStringLiteral("Printing"))
            shown.append(widget);
    return shown;
}

// The print bound for one test; the default again after it.
struct ShortBound {
    std::chrono::milliseconds before = springcheck::ui::PrintTimeout();
    explicit ShortBound(std::chrono::milliseconds bound) {
        springcheck::ui::SetPrintTimeout(bound);
    }
    ~ShortBound() { springcheck::ui::SetPrintTimeout(before); }
    ShortBound(const ShortBound&) = delete;
    ShortBound& operator=(const ShortBound&) = delete;
};

} // namespace

void ReportOutputTest::laterOutcomeIsToldOnce_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("questions");
    QTest::newRow("printed") << int(Kind::Printed) << 0 << 0;
    QTest::newRow("failed in the middle of the job") << int(Kind::Failed) << 1 << 0;
    QTest::newRow("no printer after all") << int(Kind::NoPrinter) << 0 << 1;
}

// The print system answers a while after Print returned: meanwhile the window takes keys,
// the notice shows that the job is under way without taking the focus; the answer is told
// once, and nothing of the window changes.
void ReportOutputTest::laterOutcomeIsToldOnce() {
    QFETCH(int, kind);
    QFETCH(int, failures);
    QFETCH(int, questions);
    FakePlatform fake;
    fake.holdPrints = true;
    fake.confirmAnswer = false;
    TestWindow w;
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.input->setFocus();
    springcheck::ui::PrintDetailsText(&w.window, SampleReport());
    QCOMPARE(fake.held.size(), size_t(1));
    QCOMPARE(springcheck::ui::PrintsUnderWay(), 1);

    QTRY_COMPARE(Notices().size(), 1);
    QTest::qWait(50); // for an activation that the platform may hand the notice
    QCOMPARE(QApplication::focusWidget(), w.input);
    QVERIFY(w.window.isActiveWindow());
    QTest::keyClicks(w.input, QStringLiteral("5"));
    QCOMPARE(w.input->text(), QStringLiteral("0.0625"));
    QVERIFY(fake.failures.empty());

    const QString reason = QStringLiteral("the printer \"PDF\" aborted the job.");
    fake.answerHeld(0, {Kind(kind), reason});
    QCOMPARE(int(fake.failures.size()), failures);
    QCOMPARE(int(fake.confirmQuestions.size()), questions);
    if (failures > 0) {
        QCOMPARE(fake.failures[0].title, QStringLiteral("Print"));
        QCOMPARE(fake.failures[0].message,
                 QStringLiteral("The details could not be printed: ") + reason);
    }
    QVERIFY(Notices().isEmpty());
    QCOMPARE(springcheck::ui::PrintsUnderWay(), 0);
    // An answer again, or the bound passing, tells nothing more.
    fake.answerHeld(0, {Kind::Failed, reason});
    QTest::qWait(50);
    QCOMPARE(int(fake.failures.size()), failures);
    QCOMPARE(int(fake.confirmQuestions.size()), questions);
    QVERIFY(!fake.held[0]->withdrawn);
    QCOMPARE(w.input->text(), QStringLiteral("0.0625"));
}

void ReportOutputTest::unansweredJobIsGivenUpOnce_data() {
    QTest::addColumn<bool>("screenPrint");
    QTest::newRow("Print") << false;
    QTest::newRow("Screen Print") << true;
}

// A print system that never answers (stopped): after the bound one message, the job
// withdrawn; the late answer tells nothing more.
void ReportOutputTest::unansweredJobIsGivenUpOnce() {
    QFETCH(bool, screenPrint);
    const ShortBound bound(std::chrono::milliseconds(300));
    FakePlatform fake;
    fake.holdPrints = true;
    TestWindow w;
    if (screenPrint)
        springcheck::ui::ScreenPrint(&w.window, w.client, w.sprTxt, QStringLiteral("Caption"));
    else
        springcheck::ui::PrintDetailsText(&w.window, SampleReport());
    QCOMPARE(fake.held.size(), size_t(1));
    QTest::qWait(100);
    QVERIFY(fake.failures.empty());
    QTRY_COMPARE(fake.failures.size(), size_t(1));
    QCOMPARE(fake.failures[0].title,
             screenPrint ? QStringLiteral("Screen Print") : QStringLiteral("Print"));
    QCOMPARE(fake.failures[0].message,
             QStringLiteral("The %1 could not be printed: the print system did not answer "
                            "within 0.3 seconds, so the job was withdrawn.")
                 .arg(screenPrint ? QStringLiteral("screen print") : QStringLiteral("details")));
    QVERIFY(fake.held[0]->withdrawn);
    QCOMPARE(springcheck::ui::PrintsUnderWay(), 0);
    QVERIFY(Notices().isEmpty());

    for (const Kind kind : {Kind::Failed, Kind::NoPrinter, Kind::Printed})
        fake.answerHeld(0, {kind, QStringLiteral("late")});
    QTest::qWait(400);
    QCOMPARE(fake.failures.size(), size_t(1));
    QVERIFY(fake.confirmQuestions.empty());
    QCOMPARE(w.input->text(), QStringLiteral("0.062"));
    QVERIFY(w.sprTxt->isHidden());
}

void ReportOutputTest::windowClosedDuringAJob_data() {
    QTest::addColumn<bool>("answered");
    QTest::newRow("the answer after the window") << true;
    QTest::newRow("the bound after the window") << false;
}

// The window goes while its job is under way: nothing is told of it afterwards, and
// nothing touches the window that is gone.
void ReportOutputTest::windowClosedDuringAJob() {
    QFETCH(bool, answered);
    const ShortBound bound(std::chrono::milliseconds(300));
    FakePlatform fake;
    fake.holdPrints = true;
    {
        TestWindow w;
        springcheck::ui::PrintDetailsText(&w.window, SampleReport());
        QTest::qWait(100);
        QCOMPARE(springcheck::ui::PrintsUnderWay(), 1);
    }
    QCOMPARE(springcheck::ui::PrintsUnderWay(), 0);
    // The job itself is not withdrawn: it was given to the printer.
    QVERIFY(!fake.held[0]->withdrawn);
    if (answered) fake.answerHeld(0, {Kind::Failed, QStringLiteral("late")});
    QTest::qWait(500);
    QVERIFY(fake.failures.empty());
    QVERIFY(fake.confirmQuestions.empty());
    QVERIFY(Notices().isEmpty());
}

// The picture is taken with the caption shown; the caption box is hidden again at once,
// not when the print system answers.
void ReportOutputTest::screenPrintHidesTheCaptionWhileItsJobWaits() {
    FakePlatform fake;
    fake.holdPrints = true;
    TestWindow w;
    bool shownForThePicture = false;
    fake.onPrint = [&](const springcheck::ui::PrintJob&) {
        shownForThePicture = w.sprTxt->isVisible();
    };
    springcheck::ui::ScreenPrint(&w.window, w.client, w.sprTxt, QStringLiteral("Caption"));
    QVERIFY(shownForThePicture);
    QCOMPARE(fake.held.size(), size_t(1));
    QVERIFY(std::get_if<QImage>(&fake.held[0]->job.content) != nullptr);
    QVERIFY(w.sprTxt->isHidden());
    QCOMPARE(w.sprTxt->text(), QStringLiteral("Caption"));
    fake.answerHeld(0, {Kind::Printed, {}});
    QVERIFY(w.sprTxt->isHidden());
    QVERIFY(fake.failures.empty());
}

void ReportOutputTest::paginateReport_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("linesPerPage");
    QTest::addColumn<QList<QStringList>>("pages");
    QTest::newRow("full pages, the rest on the last")
        << QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n") << 80 << 3
        << QList<QStringList>{{"1", "2", "3"}, {"4", "5", "6"}, {"7"}};
    QTest::newRow("TABs to stops every 7 columns")
        << QStringLiteral("Units:\t\t\tImperial\r\n\t\t\t\tLoad 1\t\tLoad 2\r\n"
                          "Loaded Length:\t\t1.750\t\t1.250    in.\r\n")
        << 80 << 66
        << QList<QStringList>{{"Units:               Imperial",
                               "                            Load 1        Load 2",
                               "Loaded Length:              1.750         1.250    in."}};
    QTest::newRow("blank lines kept, the closing line end starts none")
        << QStringLiteral("a\r\n\r\nb\nc\rd\r\n") << 80 << 66
        << QList<QStringList>{{"a", "", "b", "c", "d"}};
    QTest::newRow("a wide line goes on in the next rows")
        << QStringLiteral("abcdefghij\r\nk") << 4 << 66
        << QList<QStringList>{{"abcd", "efgh", "ij", "k"}};
    // Its rows stay together: the page ends before the line, not inside it.
    QTest::newRow("a wide line starts a page rather than break over one")
        << QStringLiteral("1\r\n2\r\nabcdefgh\r\n3") << 4 << 3
        << QList<QStringList>{{"1", "2"}, {"abcd", "efgh", "3"}};
    QTest::newRow("a line of more rows than a page breaks where the page ends")
        << QStringLiteral("1\r\nabcdefghij") << 2 << 3
        << QList<QStringList>{{"1", "ab", "cd"}, {"ef", "gh", "ij"}};
    QTest::newRow("the empty text, one empty page")
        << QString() << 80 << 66 << QList<QStringList>{{}};
}

void ReportOutputTest::paginateReport() {
    QFETCH(QString, text);
    QFETCH(int, columns);
    QFETCH(int, linesPerPage);
    QFETCH(QList<QStringList>, pages);
    QCOMPARE(springcheck::ui::PaginateReport(text, columns, linesPerPage), pages);
}

void ReportOutputTest::printedTextLayout_data() {
    QTest::addColumn<bool>("pdfWriter"); // as the printer gets it, else through QPrinter
    QTest::addColumn<QString>("report");
    QTest::addColumn<double>("points");
    QTest::addColumn<QStringList>("rows");
    // Longer than two pages.
    const QString longReport = SampleReport(150);
    // The torsion report's over-stress line, 95 columns: too wide for 10 pt on A4.
    const QString wide = QStringLiteral(
        "\t\tTorsion Spring Details Check\r\n"
        "Stress at L/Ang:\t\t95,398\t\t143,098    lbs/ sq in  Strs for Ld 1 or 2 > Safe Strs");
    // 160 columns: more than fit even at the smallest size, so the line goes on below.
    QStringList tokens;
    for (int i = 0; i < 40; ++i)
        tokens.append(QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0')));
    const QString tooWide = tokens.join(QLatin1Char(' '));
    for (const bool pdfWriter : {false, true}) {
        const char* device = pdfWriter ? ", PDF for the printer" : ", QPrinter";
        QTest::addRow("a long report at 10 pt%s", device)
            << pdfWriter << longReport << 10.0 << WordRows(longReport);
        QTest::addRow("a wide line, in a smaller font whole%s", device)
            << pdfWriter << wide << 9.0 << WordRows(wide);
        QTest::addRow("too wide even at 8 pt, continued%s", device)
            << pdfWriter << tooWide << 8.0 << QStringList();
    }
}

void ReportOutputTest::printedTextLayout() {
    QFETCH(bool, pdfWriter);
    QFETCH(QString, report);
    QFETCH(double, points);
    QFETCH(QStringList, rows);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    const springcheck::ui::PrintJob job{QStringLiteral("report"), report};
    if (pdfWriter) {
        const QByteArray pdf = springcheck::ui::RenderPdf(job, QPageSize(QPageSize::A4));
        QVERIFY(pdf.startsWith("%PDF"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(pdf), pdf.size());
    } else {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        QVERIFY(springcheck::ui::testing::RenderJob(job, printer));
    }

    const PrintedText printed = ReadPrinted(path);
    if (printed.pages.isEmpty()) QSKIP("pdftotext is not installed: the PDF is not read");
    QCOMPARE(qRound(printed.points * 10) / 10.0, points);
    // Half-inch margins: the text starts 36 pt from the left edge, and page 1 ends above
    // the bottom margin with no room for another row.
    QVERIFY2(qAbs(printed.left - 36) < 0.5, qPrintable(QString::number(printed.left)));
    QVERIFY(printed.lowest <= printed.pageHeight - 36);

    QStringList all;
    for (const QStringList& page : printed.pages) all += page;
    if (rows.isEmpty()) {
        // The too wide line: two rows, nothing lost or repeated between them.
        QCOMPARE(all.size(), 2);
        QCOMPARE(all.join(QString()).remove(QLatin1Char(' ')), report.remove(QLatin1Char(' ')));
        return;
    }
    // Every line once, in order, none cut: a page ends only between two lines.
    QCOMPARE(all, rows);
    if (printed.pages.size() > 1) {
        const qsizetype perPage = printed.pages[0].size();
        for (qsizetype p = 0; p + 1 < printed.pages.size(); ++p)
            QCOMPARE(printed.pages[p].size(), perPage);
        QCOMPARE(printed.pages.size(), (rows.size() + perPage - 1) / perPage);
        QVERIFY(printed.lowest + printed.spacing > printed.pageHeight - 36);
        qInfo("%lld lines to a page at %.1f pt, %lld pages", qlonglong(perPage), printed.points,
              qlonglong(printed.pages.size()));
    }
}

QTEST_MAIN(ReportOutputTest)
#include "report_output_test.moc"
