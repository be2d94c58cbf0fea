// SPDX-License-Identifier: GPL-3.0-or-later
// Designs in files in the real windows (offscreen): a random design typed in, saved and
// opened in a fresh window shows the same; the saved file gives springcheck-batch the
// window's results; a catalogue's row 3 is saved in place; every bad file and every failing
// save leaves the window and the file as they were; the questions before a modified design
// is left; the File menu's design items, the recent designs, a dropped file, the title and
// the command line's files.
#include "../support/design_items.h"
#include "../support/fake_platform.h"
#include "../support/full_disk.h"
#include "../support/test_colors.h"
#include "app/checkers.h"
#include "app/start_designs.h"
#include "core/numeric_text.h"
#include "designs/catalogue.h"
#include "form/details.h"
#include "ui/checker_window.h"
#include "ui/design_file.h"
#include "ui/design_list.h"
#include "ui/shell.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QAbstractItemView>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <set>

namespace springcheck::ui {
namespace {

using designs::CheckerDescription;
using designs::CheckerColumns;
using designs::Column;
using designs::ColumnKind;

// The platform, with the design dialogs answered from queues.
class DesignPlatform final : public FakePlatform {
public:
    // Front element is the next answer and is popped when used, so a test queues the paths in the
    // order in which its dialogs will ask.
    std::deque<QString> paths; // askDesignPath; empty: cancelled
    std::vector<bool> pathSaves;
    std::deque<SaveChanges> saveAnswers; // empty: Cancel
    std::vector<QString> saveQuestions;
    int chosenRow = 0;
    bool toolkitList = false; // the toolkit's own list in place of a listing
    struct Listing {
        QString title;
        QStringList columns;
        std::vector<QStringList> rows;
    };
    // One entry for each call of chooseDesign that does not go to the toolkit's list, so its size
    // also tells how often a list was offered.
    std::vector<Listing> listings;

    // The save flag is logged before the queue is looked at, so a dialog that ends as cancelled
    // leaves its trace too. theShortcutsWork counts on this: its second and third dialogs find the
    // queue empty, and pathSaves still grows to true, true, false.
    QString askDesignPath(QWidget*, bool save, const QString&) override {
        pathSaves.push_back(save);
        if (paths.empty()) return {};
        QString path = paths.front();
        paths.pop_front();
        return path;
    }
    // Without a queued answer the reply is Cancel, which keeps the modified design where it is. A
    // question that a test did not expect thus loses nothing and still shows up in saveQuestions;
    // redoModifiesTheDesignAndKeepsItsFile uses this default on purpose.
    SaveChanges askSaveChanges(QWidget*, const QString&, const QString& question) override {
        saveQuestions.push_back(question);
        if (saveAnswers.empty()) return SaveChanges::Cancel;
        const SaveChanges answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    // Stands in for a modal list: it copies the headers and the cell texts into listings, where
    // the test can look at them after the call, and returns chosenRow at once. The row is not
    // checked against the list, so a test must set one that the file has.
    int chooseDesign(QWidget* parent, const QString& title, const DesignList& list) override {
        // The qualified name calls the base class's own version. A plain chooseDesign here would
        // call this override again without end.
        if (toolkitList) return Platform::chooseDesign(parent, title, list);
        Listing listing{title, {}, {}};
        for (int k = 0; k < list.columns(); ++k) listing.columns << list.header(k);
        for (int row = 0; row < list.rows(); ++row) {
            QStringList texts;
            for (int k = 0; k < list.columns(); ++k) texts << list.text(row, k);
            listing.rows.push_back(texts);
        }
        listings.push_back(std::move(listing));
        return chosenRow;
    }
};

// A file that cannot be opened gives an empty array, the same as an empty file. Where the
// difference matters, a test asks QFile::exists or checks that the bytes are not empty.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Truncates and rewrites the file under its own name. The destructor of QFile closes it, so the
// bytes are there for the next reader on return. QVERIFY leaves only this helper: the failure is
// recorded, but the calling test runs on. A caller that passes a char pointer gets its text up to
// the first NUL.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Finds a checker's description by its id, such as "compression". An unknown id is a mistake in
// the test itself, and qFatal ends the program there, which is why no value is returned after the
// loop.
const CheckerDescription& CheckerOf(std::string_view id) {
    for (const CheckerDescription* checker : DesignCheckers())
        if (checker->id == id) return *checker;
    qFatal("no checker");
}

// Shows a checker and waits until its window is active. The wait matters because Leave and the
// shortcut tests send their keys to the application's focus widget, and there is none without an
// active window. A timeout is only a warning here, while openLine and modifiedDesign return null
// for it.
CheckerWindow* Shown(std::string_view id) {
    auto* window = qobject_cast<CheckerWindow*>(ShowChecker(id));
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) qWarning("the window did not become active");
    return window;
}

// Clicks into a box, types its text key by key, as a user does.
void Type(CheckerWindow* w, std::string_view box, const QString& text) {
    // The click moves the focus as a user would, so the box left behind runs its lost-focus action
    // before the first key arrives. The events are processed before selectAll, so that nothing
    // queued by the focus change can undo the selection. The first key then replaces the old text.
    // The box keeps the focus and its text as typed until something takes the focus away; Leave
    // does that.
    auto* edit = w->control<QLineEdit>(box);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
    QCoreApplication::processEvents();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Tabs out of the box typed into last, so that its lost-focus action runs before the state is read
// or saved. That action can rewrite the text: "14" typed into ActCls becomes "14.0", and this is
// what a save then writes. The key goes to the focus widget, so the right window must be active.
void Leave(CheckerWindow* w) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    (void)w;
}

// What a window shows, for comparing two windows.
struct Shows {
    // Keyed by control name, so that two windows compare by what each control shows and a
    // difference can be named.
    std::map<std::string, std::string> texts; // boxes, labels and lists
    std::set<std::string> red;                // boxes white on red
    std::map<std::string, bool> options;
    // The text of the details report with its time stamps replaced by a fixed word, since two
    // reports made at different moments would otherwise never be equal.
    std::string report;
    // Compares the four members. Tests that need less compare texts or red alone, which also lets
    // Differences name the control at fault.
    friend bool operator==(const Shows&, const Shows&) = default;
};

// Reads a window into a value that outlives it, so that it can be compared with a window opened
// after this one is destroyed. Texts come from the snapshot, marks from each text box's palette
// and options from the radio buttons. It also has the model build its report anew, so the model's
// details text is replaced by the call.
Shows WhatItShows(CheckerWindow* w) {
    Shows out;
    for (const auto& [name, text] : w->snapshot().texts) out.texts[name] = text;
    for (const form::ControlDef& control : w->definition().controls) {
        const std::string name = form::ControlName(control);
        if (control.kind == form::ControlKind::TextBox &&
            w->control(name)->palette().color(QPalette::Base) == testing::kRed)
            out.red.insert(name);
        if (control.kind == form::ControlKind::Option)
            out.options[name] = w->control<QRadioButton>(name)->isChecked();
    }
    // Answers each prompt of the report with the answer it proposes, so that no dialog opens and
    // two windows with the same design give the same captions.
    const CaptionPrompt preset = [](std::string_view, std::string_view, std::string_view answer) {
        return std::string(answer);
    };
    // The report is built into the model first and then read from it; in the other order the text
    // would be that of an earlier build.
    w->model().buildDetails(preset, w->snapshot());
    out.report = w->model().detailsText();
    // The report's date and time are those of its making.
    const auto now = std::chrono::system_clock::now();
    // The clock is read after the report was made, so a second may have begun in between. A report
    // stamped 10:00:59 and a clock read at 10:01:00 match only on the second try, with one second
    // taken off.
    for (const auto when : {now, now - std::chrono::seconds(1)}) {
        const std::string stamp = DateTimeText(when);
        // An empty stamp must not enter the search: find gives position 0 for an empty text each
        // time, and the loop would not end. The search starts from the front again after a
        // replacement, and it ends because the replacement does not contain the stamp.
        for (std::size_t at; !stamp.empty() && (at = out.report.find(stamp)) != std::string::npos;)
            out.report.replace(at, stamp.size(), "<when>");
    }
    return out;
}

// The texts that differ, for a failure's message.
QString Differences(const std::map<std::string, std::string>& got,
                    const std::map<std::string, std::string>& want) {
    // Goes through the names in want, so a control that stands only in got is not listed. When two
    // whole Shows differ and this text is empty, the difference lies in such a control or in the
    // marks, the options or the report.
    QStringList out;
    for (const auto& [name, text] : want) {
        const auto it = got.find(name);
        const std::string other = it == got.end() ? "<none>" : it->second;
        if (other != text)
            out << QString::fromStdString(name + ": \"" + other + "\", not \"" + text + "\"");
    }
    return out.join(QStringLiteral("; "));
}

// Reads CSV with the designs library's reader.
std::vector<std::vector<std::string>> Csv(const QByteArray& bytes) {
    // The cells are copied into strings, so the result does not depend on the reader, which ends
    // with the function. Text that does not read as CSV gives no rows; callers compare the number
    // of rows before they index, or use at().
    designs::CsvRecordsWithBytes csv;
    files::CsvError error;
    std::vector<std::vector<std::string>> out;
    if (!csv.read(bytes.toStdString(), error)) return out;
    for (std::size_t r = 0; r < csv.size(); ++r) {
        out.emplace_back();
        for (std::size_t k = 0; k < csv.fieldCount(r); ++k)
            out.back().emplace_back(csv.text(r, k));
    }
    return out;
}

// springcheck-batch reads the one design of the file and gives the results and flags that
// the window shows.
void BatchGives(const CheckerColumns& columns, const QString& file, const Shows& shown) {
    // The program writes a header and one row for the design: the file's own columns as they
    // stand, then the results, then one column of flags. A check that fails returns from this
    // function only, so a caller with more to do asks QTest::currentTestFailed() first.
    QProcess batch;
    batch.start(QStringLiteral(SPRINGCHECK_BATCH),
                {QString::fromStdString(std::string(columns.checker().id)), file});
    // Waits up to a minute, the start of the program included. A program that could not be started
    // fails here too, rather than at the exit code.
    QVERIFY(batch.waitForFinished(60000));
    QCOMPARE(batch.exitCode(), 0);
    const auto rows = Csv(batch.readAllStandardOutput());
    // Guards the use of rows[1] below: a design that was refused or a second row stops the
    // comparison here.
    QCOMPARE(rows.size(), std::size_t(2));
    // The count includes columns that are not the checker's, because the output repeats these too.
    // For the eight columns of long-number.csv the first result is cell 8 and the flags are the
    // last cell.
    const std::size_t inputs = Csv(ReadAll(file))[0].size();
    QCOMPARE(rows[1].size(), inputs + columns.results().size() + 1);
    for (std::size_t k = 0; k < columns.results().size(); ++k)
        QCOMPARE(rows[1][inputs + k], shown.texts.at(std::string(columns.results()[k])));
    // Builds the flags as the program writes them: the names of the boxes shown in red in the
    // order of markable(), then the error label's text, with one space between. Two marked boxes
    // and a message give "WirDia MenDia message"; a design without marks and message gives an
    // empty cell. The set in shown.red is sorted by name, so its own order would not do.
    std::string flags;
    for (std::string_view box : columns.markable())
        if (shown.red.count(std::string(box)) != 0)
            flags += (flags.empty() ? "" : " ") + std::string(box);
    const std::string error = shown.texts.at(std::string(columns.checker().errorLabel));
    // A label of blanks counts as no message. The trimmed text only decides this; what is appended
    // is the label's text as it stands.
    if (!designs::Trimmed(error).empty()) flags += (flags.empty() ? "" : " ") + error;
    QCOMPARE(rows[1].back(), flags);
}

// Each private slot is a test that drives the real windows and looks at three things: what the
// window shows, the bytes of the file, and what the platform was asked or told. init gives each
// test and each data row a new platform with empty queues and logs. The folder is shared by the
// whole run, so a test uses file names of its own or writes its file anew.
class DesignsWindow : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Holds the scripted answers and the log of one test. It is made before the test opens a
    // window and goes after the windows are gone, so that a window being destroyed still finds it.
    std::unique_ptr<DesignPlatform> platform_;

    QString path(const QString& name) const { return dir_.filePath(name); }
    // The text for a failed check's message. It copes with an empty log, because a test evaluates
    // it also when no failure was reported.
    QString firstFailure() const {
        return platform_->failures.empty() ? QString() : platform_->failures[0].message;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // The recent designs go to a configuration of the test's own.
        qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toLocal8Bit());
        // QSettings takes a path only for objects made later, so this stands before the checkers
        // are registered and the first window reads the recent designs. Without it the run would
        // write into the user's own list.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           dir_.filePath(QStringLiteral("config")));
        app::RegisterCheckers();
        // An action that does nothing is the resting state here. leavingAModifiedDesignAsks puts
        // its own in place for a moment and then sets this one again.
        SetExitAction([] {});
    }
    void init() { platform_ = std::make_unique<DesignPlatform>(); }
    // The order matters: windows first, then the deletions they have posted, then the platform
    // they talk to. Outside an event loop deleteLater is not carried out by itself, so the posted
    // DeferredDelete events are sent by hand; a window would otherwise live on into the next test.
    void cleanup() {
        DestroyAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Puts back the usual writer. It stands here and not in the test that installs the full
        // disk, since a failed check leaves that test early.
        SetDesignWriterFactory({});
        platform_.reset();
    }

    // ------------------------------------------------------------------------------------

    void roundTrip_data() {
        QTest::addColumn<QString>("checker");
        QTest::addColumn<unsigned>("seed");
        // Three checkers with four seeds make twelve rows, named like "tension 3". The name gives
        // the checker and the seed, which is enough to repeat one failing design.
        for (const char* id : {"compression", "tension", "torsion"})
            for (unsigned seed = 1; seed <= 4; ++seed)
                QTest::addRow("%s %u", id, seed) << QString::fromLatin1(id) << seed;
    }
    // Fills a window at random through its controls, saves it, opens the file in a new window and
    // compares the two, then has the batch program compute the same file. The seed is fixed for
    // each row, so a failure comes back on the next run.
    void roundTrip() {
        QFETCH(QString, checker);
        QFETCH(unsigned, seed);
        const std::string id = checker.toStdString();
        const CheckerColumns columns(CheckerOf(id));
        std::mt19937 random(seed * 7919u);
        // An index from 0 to n - 1. n must be at least 1, since n - 1 wraps around for 0. The
        // order of the calls is part of the design: one call more or less changes the choices that
        // follow it for the same seed.
        const auto pick = [&random](std::size_t n) {
            return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
        };
        CheckerWindow* w = Shown(id);
        // Options and the material first, then the boxes in tab order, one coil diameter.
        const char* const numbers[] = {"0.062", "0.5", "1.8", "9", "12", "2.25", "45",
                                       "10",    "90",  "0.04", "1.25", "35", "3", "150"};
        // A coil can be given by more than one diameter, and typing one makes the window write the
        // others. Only one is therefore typed, chosen at random; a second would overwrite the
        // first.
        std::vector<std::string_view> diameters;
        for (const Column& column : columns.inputs())
            if (column.coilDiameter) diameters.push_back(column.name);
        const std::string_view diameter = diameters[pick(diameters.size())];
        for (const Column& column : columns.inputs()) {
            if (column.kind == ColumnKind::Option) {
                const auto& choice = column.choices[pick(column.choices.size())];
                // The choice's control names the radio button for this value, and clicking it runs
                // the same action as a user's click. A button already on is passed over.
                auto* button = w->control<QRadioButton>(choice.control);
                if (button->isChecked()) continue; // as the batch checker, which clicks no
                                                   // selected option
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
                QCoreApplication::processEvents();
            } else if (column.kind == ColumnKind::List) {
                // The choices of a list column belong to one combo box, so the first one's control
                // serves for them all, and the index picked among the choices is used as the index
                // in the box.
                w->control<QComboBox>(column.choices.front().control)
                    ->setCurrentIndex(int(pick(column.choices.size())));
            }
        }
        for (const Column& column : columns.inputs()) {
            if (column.kind != ColumnKind::Box) continue;
            if (column.coilDiameter && column.name != diameter) continue;
            // About one box in five stays empty, so that empty cells make the round trip too. The
            // wire diameter and the chosen coil diameter are always typed. For these the
            // conditions stop before pick(5), so no random number is used up.
            if (!column.coilDiameter && column.name != "WirDia" && pick(5) == 0) continue;
            Type(w, column.name, QString::fromLatin1(numbers[pick(std::size(numbers))]));
        }
        // The last box still has the focus. Its lost-focus rewrite has to happen before the
        // reading, or the window would be compared in a state that the save changes.
        Leave(w);
        const Shows before = WhatItShows(w);

        const QString file = path(checker + QStringLiteral("-%1.csv").arg(seed));
        platform_->paths.push_back(file);
        const bool saved = w->designCommands().saveAs();
        // Asked before the result of saveAs, so that a failed save shows the window's own message
        // rather than a bare false.
        QVERIFY2(platform_->failures.empty(), qPrintable(firstFailure()));
        QVERIFY(saved);
        QCOMPARE(w->designCommands().path(), file);
        QVERIFY(!w->isWindowModified());

        // The coil diameter saved is the one typed.
        const auto written = Csv(ReadAll(file));
        // A header cell that is no column of the checker gives null from find and is passed over.
        // A coil diameter's cell must be filled just when it is the typed one: the others are left
        // empty for the window to work out again on opening.
        for (std::size_t k = 0; k < written[0].size(); ++k)
            if (const Column* column = columns.find(written[0][k]);
                column != nullptr && column->coilDiameter)
                QCOMPARE(written[1][k].empty(), column->name != diameter);

        // In a fresh window.
        const QPointer<CheckerWindow> old = w;
        CheckerWindow* fresh = OpenDesignFile(nullptr, id, file);
        QVERIFY(fresh != nullptr);
        // Compared while the old window still exists. After the deletion below the QPointer is
        // null, and the comparison would hold whatever window came back.
        QVERIFY(fresh != old);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Opening a design replaces the checker's window, and the old one goes by deleteLater. The
        // deletion has to be carried out for the pointer to turn null.
        QVERIFY(old.isNull());
        const Shows after = WhatItShows(fresh);
        QVERIFY2(after.texts == before.texts, qPrintable(Differences(after.texts, before.texts)));
        QCOMPARE(after.red, before.red);
        QCOMPARE(after.options, before.options);
        QCOMPARE(after.report, before.report);

        // springcheck-batch reads the saved file unchanged and gives the window's results.
        BatchGives(columns, file, before);
    }

    // ------------------------------------------------------------------------------------

    void catalogueRowThreeIsSavedInPlace() {
        // Rows that a careless rewrite would alter: a quoted cell that needs no quotes, a comma
        // and doubled quotes inside notes, trailing zeros as in 0.050, empty last cells and one
        // line that ends in LF while the others end in CRLF. The comparison is on the file's
        // bytes, so the save may touch just the one cell.
        const QByteArray catalogue =
            "PartNo,Units,Material,Ends,Grinding,WirDia,MenDia,ActCls,FreLng,LodLn1,LodTl1,"
            "LodLn2,LodTl2,Notes\r\n"
            "\"C-100\",Imperial,Carbon Steel,Closed,Ground,0.062,0.55,9,2.25,1.75,10,1.25,5,\r\n"
            "C-101,Metric,Music Wire,Closed,Ground,1.8,14.5,7,55,45,10,35,8,\"soft, long\"\r\n"
            "C-102,Imperial,Music Wire,Open,Unground,0.050,0.400,12.0,1.500,1.200,10,1.000,10,"
            "\"keep \"\"as is\"\"\"\r\n"
            "C-103,Metric,Carbon Steel,Closed,Ground,2,20,6,60,50,10,40,10,\r\n"
            "C-104,Imperial,Music Wire,Closed,Ground,0.08,0.7,8,2,1.5,10,1,10,last\n";
        const QString file = path(QStringLiteral("catalogue.csv"));
        WriteAll(file, catalogue);
        CheckerWindow* w = Shown("compression");
        platform_->chosenRow = 2;
        QVERIFY(w->designCommands().open(file));
        QCOMPARE(platform_->listings.size(), std::size_t(1));
        const DesignPlatform::Listing& list = platform_->listings[0];
        QCOMPARE(list.title, QStringLiteral("Open Design - catalogue.csv"));
        // The line number comes first, then the file's own columns, then the checker's. Notes
        // therefore stands beside PartNo, although it is the last column in the file.
        QCOMPARE(list.columns.mid(0, 4),
                 (QStringList{"Line", "PartNo", "Notes", "Units"}));
        QCOMPARE(list.rows.size(), std::size_t(5));
        // Cells are shown as read, not as written: the doubled quotes in the file appear as single
        // ones.
        QCOMPARE(list.rows[2].mid(0, 3), (QStringList{"4", "C-102", "keep \"as is\""}));

        // The design came up in a new window, so the checker's window is looked up again. The old
        // pointer serves for this comparison and is not used after it.
        auto* held = qobject_cast<CheckerWindow*>(FindChecker("compression"));
        QVERIFY(held != nullptr && held != w);
        // The [*] is Qt's place for the mark of a modified window, and windowTitle() returns it
        // unreplaced. The 4 is the design's line in the file.
        QCOMPARE(held->windowTitle(),
                 QStringLiteral("catalogue.csv:4[*] - Compression Spring Checker"));
        QCOMPARE(held->control<QLineEdit>("ActCls")->text(), QStringLiteral("12.0"));
        QVERIFY(!held->isWindowModified());
        held->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(held));
        Type(held, "ActCls", QStringLiteral("14"));
        Leave(held);
        QVERIFY(held->isWindowModified());
        QVERIFY(held->designCommands().save());
        QVERIFY(!held->isWindowModified());
        QByteArray expected = catalogue;
        // The typed 14 was rewritten to 14.0 when the box lost the focus, and this is the text
        // saved. The longer pattern makes the place certain: "Unground" occurs in this row alone.
        // Its neighbours 0.050 and 1.500 keep their zeros.
        expected.replace("Unground,0.050,0.400,12.0,", "Unground,0.050,0.400,14.0,");
        QCOMPARE(ReadAll(file), expected);
        // A second save of the unchanged design changes nothing.
        QVERIFY(held->designCommands().save());
        QCOMPARE(ReadAll(file), expected);
    }

    // ------------------------------------------------------------------------------------

    void badFilesLeaveTheWindowAsItWas_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // a folder when "/"; nothing written when null
        QTest::addColumn<QString>("message");  // the message after the path
        const QByteArray header = "Units,Material,WirDia,MenDia\r\n";
        // A null array means that no file is written. It differs from the empty but non-null array
        // of the next row, which does make a file, of length 0.
        QTest::newRow("missing") << "gone.csv" << QByteArray() << ": No such file or directory";
        QTest::newRow("folder") << "folder.csv" << QByteArray("/") << ": Is a directory";
        QTest::newRow("empty") << "empty.csv" << QByteArray("")
                               << ": an empty file: a file of designs begins with a header row "
                                  "that names its columns";
        // The length is given because the bytes contain NULs, at which a plain char pointer would
        // end. The first NUL is the seventh byte, hence 1:7 in the message. The literal is split
        // after \x7f because E is a hex digit too and would be read into the escape.
        QTest::newRow("binary") << "binary.csv" << QByteArray("\x7f" "ELF\x02\x01\0\0", 8)
                                << ":1:7: a NUL byte: this is a binary file, not CSV text";
        QTest::newRow("UTF-16") << "utf16.csv" << QByteArray("\xFF\xFEU\0n\0i\0", 8)
                                << ": UTF-16 text: a file of designs is CSV in UTF-8 (a "
                                   "spreadsheet saves it as \"CSV UTF-8\")";
        QTest::newRow("bad row") << "bad.csv" << header + "Imperial,Music Wire,0.05x,0.5\r\n"
                                 << ":2:21: WirDia \"0.05x\" is not a number: only \"0.05\" reads "
                                    "as one, and \"x\" would be ignored";
        // The design is a compression design by its Checker cell, and only the filled Loops cell
        // is refused. It begins in column 38, after the 12, 9, 11 and 5 characters of the fields
        // before it.
        QTest::newRow("other checker's row")
            << "tension.csv"
            << QByteArray("Checker,Units,Material,WirDia,Loops\r\n"
                          "compression,Imperial,Music Wire,0.05,Full\r\n")
            << ":2:38: Loops is a column of the tension checker: a compression design leaves it "
               "empty (the Checker column names each row's checker)";
        // A name close to a checker's column is its misspelling, not a column of the file's
        // own: its values would go unread.
        const QString misspelt = QStringLiteral(": is it misspelt? Name it %1 in the header, or "
                                                "give a column of your own a name unlike the "
                                                "checker's columns");
        QTest::newRow("misspelt Units")
            << "unit.csv" << QByteArray("PartNo,Unit,Material,WirDia,MenDia\r\nA1,Metric,Music Wire,2,20\r\n")
            << ":1:8: unknown column \"Unit\", close to Units" + misspelt.arg("Units");
        QTest::newRow("misspelt Material")
            << "materail.csv" << QByteArray("Units,Materail,WirDia\r\nImperial,Phosphor Bronze,0.05\r\n")
            << ":1:7: unknown column \"Materail\", close to Material" + misspelt.arg("Material");
        QTest::newRow("misspelt WirDia")
            << "wiredia.csv" << QByteArray("Units,WireDia,MenDia\r\nImperial,0.05,0.5\r\n")
            << ":1:7: unknown column \"WireDia\", close to WirDia" + misspelt.arg("WirDia");
        // The name is compared with the columns of the other checkers as well: Loops belongs to
        // tension, and the file is opened from a compression window.
        QTest::newRow("misspelt loops of another checker")
            << "loop.csv" << QByteArray("Units,WirDia,loop\r\nImperial,0.05,Full\r\n")
            << ":1:14: unknown column \"loop\", close to Loops" + misspelt.arg("Loops");
        const QString noDesign = QStringLiteral(
            ":1:1: no design: the header names none of a spring design's columns (such as "
            "Units, Material, WirDia, MenDia, ActCls): open a file of designs");
        QTest::newRow("no design column") << "hello.csv" << QByteArray("hello,world\n1,2\n") << noDesign;
        QTest::newRow("bank statement")
            << "bank.csv" << QByteArray("Date,Description,Amount\r\n2024-01-02,Rent,-800.00\r\n")
            << noDesign;
        // The bytes hold a NUL as well, the sixth one, but the message is the one for a workbook
        // and points at 1:1. The signature therefore has to be recognized before the search for
        // NUL bytes.
        QTest::newRow("workbook .xlsx")
            << "book.xlsx" << QByteArray("PK\x03\x04\x14\0\x06\0\x08\0\0\0!\0", 14)
            << ":1:1: a spreadsheet workbook, not CSV text: save it as CSV";
        QTest::newRow("workbook .xls")
            << "book.xls" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10)
            << ":1:1: a spreadsheet workbook, not CSV text: save it as CSV";
        // %1 is the character that the reported byte stands for in Windows-1252: 0xD8 is a capital
        // O with a stroke, and 0x96 is an en dash. The rows below fill it in.
        const QString cp1252 = QStringLiteral(
            " is not UTF-8 (\"%1\" in Windows-1252): the file seems to be Windows-1252, as a "
            "spreadsheet's plain CSV export writes it; save it as \"CSV UTF-8\", or convert "
            "it with iconv -f WINDOWS-1252 -t UTF-8");
        // The note holds two bytes that are not UTF-8, and the first is reported. It is byte 30 of
        // its line: 23 bytes for the four fields before the note with their commas, and 6 for
        // "Feder " with its blank.
        QTest::newRow("Windows-1252")
            << "1252.csv"
            << QByteArray("Units,Material,WirDia,MenDia,Note\r\n"
                          "Metric,Music Wire,2,20,Feder \xD8 2 mm \x96 Stahl\r\n")
            << ":2:30: byte 0xD8" + cp1252.arg(QString::fromUtf8("\u00D8"));
        QTest::newRow("Windows-1252 dash")
            << "dash.csv"
            << QByteArray("Units,Material,WirDia,MenDia,Note\r\n"
                          "Metric,Music Wire,2,20,2 \x96 3 mm\r\n")
            << ":2:26: byte 0x96" + cp1252.arg(QString::fromUtf8("\u2013"));
        // 0xC3 begins a two-byte character in UTF-8, and here the file ends after it. A check that
        // waits for the second byte must still report the first one at the end of the file.
        QTest::newRow("cut UTF-8 at the end")
            << "cut.csv" << QByteArray("Units,Material,WirDia,MenDia,Note\r\nMetric,Music Wire,2,20,\xC3")
            << ":2:24: byte 0xC3" + cp1252.arg(QString::fromUtf8("\u00C3"));
        QTest::newRow("a checker that is none")
            << "spiral.csv" << "Checker," + header + "spiral,Imperial,Music Wire,0.05,0.5\r\n"
            << ":2:1: Checker \"spiral\" names no checker: Checker is compression, tension or "
               "torsion";
        QTest::newRow("a line inside a design's quoted note")
            << "note.csv:9"
            << QByteArray("Units,Material,WirDia,MenDia,Notes\r\n"
                          "Imperial,Music Wire,0.05,0.5,\"one\r\ntwo\r\n\"\r\n"
                          "Imperial,Music Wire,0.05,0.5,\"1\n2\n3\n4\n5\n6\"\r\n")
            << ":9: no design starts on line 9: it lies inside the design that starts on line 5, "
               "whose quoted field runs on to line 10: open line 5 for that design";
        // A box cuts a longer text: such a field would be read as the part that fits.
        QTest::newRow("a field longer than a box")
            << "long.csv" << header + "Imperial,Music Wire," + QByteArray(32763, '0') + "0.062,0.5\r\n"
            << ":2:21: WirDia is 32768 characters long, more than a box holds (32767): the "
               "window would cut it and compute with what is left; write the number shorter";
        QTest::newRow("fields separated by bars")
            << "bars.csv" << QByteArray("Units|WirDia|MenDia\r\nImperial|0.05|0.5\r\n")
            << ":1:1: the header holds no comma, semicolon or tab between its names: the window "
               "reads fields separated by one of them";
        // The semicolons would allow decimal commas, but 14.5 has a point. With both marks in one
        // file 1,8 is not taken as 1.8, and the cell is refused at its first character, column 8.
        QTest::newRow("decimal commas and points in one file")
            << "mixed.csv" << QByteArray("Units;WirDia;MenDia\r\nMetric;1,8;14.5\r\n")
            << ":2:8: WirDia \"1,8\" is not a number: only \"1\" reads as one, and \",8\" would "
               "be ignored; the window reads decimal commas in a file whose fields are separated "
               "by semicolons or tabs and whose every decimal mark is a comma";
        QTest::newRow("a line with no design")
            << "line.csv:9" << header + "Imperial,Music Wire,0.05,0.5\r\n"
            << ":9: no design starts on line 9; the designs start on lines 2 to 2";
    }
    // Opens one bad file from a window that holds typed values, then checks that the window is the
    // same object with the same texts, title and empty path, that one message was shown with the
    // full text, and that the file's bytes are as written.
    void badFilesLeaveTheWindowAsItWas() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const app::DesignArgument argument = app::SplitDesignArgument(path(name));
        QString file = path(name.section(QLatin1Char(':'), 0, 0));
        if (bytes == "/")
            QVERIFY(QDir().mkpath(file));
        else if (!bytes.isNull())
            WriteAll(file, bytes);
        CheckerWindow* w = Shown("compression");
        Type(w, "WirDia", QStringLiteral("0.062"));
        Type(w, "MenDia", QStringLiteral("0.55"));
        Leave(w);
        const Shows before = WhatItShows(w);
        const QString title = w->windowTitle();
        const QPointer<CheckerWindow> kept = w;
        const std::uint64_t line = name.contains(QLatin1Char(':')) ? 9 : argument.line;
        QVERIFY(!w->designCommands().open(file, line));
        // A window that had been replaced would still exist at this point, waiting for its
        // deletion. Carrying out the deletions first makes the check of the pointer mean
        // something.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!kept.isNull());
        QCOMPARE(FindChecker("compression"), static_cast<QWidget*>(w));
        QCOMPARE(platform_->failures.size(), std::size_t(1));
        QCOMPARE(platform_->failures[0].title, QStringLiteral("Open Design"));
        QCOMPARE(platform_->failures[0].message, file + message);
        QCOMPARE(WhatItShows(w).texts, before.texts);
        QCOMPARE(w->windowTitle(), title);
        // The window was filled by hand and never had a file. A refused one must not become the
        // place where the next save goes.
        QVERIFY(w->designCommands().path().isEmpty());
        if (!bytes.isNull() && bytes != "/") QCOMPARE(ReadAll(file), bytes);
    }

    // A long number opens as the batch checker reads it: its box takes the whole text at
    // once where that leaves what typing each key leaves, and is typed key by key where not
    // (a coil diameter whose last key writes no other diameter where an earlier one did).
    void aLongNumberOpensAsTheBatchCheckerReadsIt_data() {
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<QByteArray>("mean");
        const QByteArray zeros(20000, '0');
        QTest::newRow("a wire of 20,005 characters") << zeros + "0.062" << QByteArray("0.55");
        QTest::newRow("a mean diameter of 20,005 characters") << QByteArray("0.062") << zeros + "0.55";
        // 32762 zeros and the five characters of 0.062 make 32767, the most that a box holds. One
        // character more is the refused field in badFilesLeaveTheWindowAsItWas_data.
        QTest::newRow("the longest wire a box holds")
            << QByteArray(32762, '0') + "0.062" << QByteArray("0.55");
        // Read after each key, the text is 1, later 1e-9 and 1e-99, and at the end 1e-999, which
        // lies below the smallest double. The earlier keys give usable diameters and the last does
        // not, so setting the whole text at once can leave other boxes than typing it.
        QTest::newRow("a mean diameter whose last key writes nothing")
            << QByteArray("0.062") << QByteArray("1e-999");
        QTest::newRow("a wire whose last key writes nothing")
            << QByteArray("1e-999") << QByteArray("0.55");
    }
    // Opens the file in a window and compares its results with those of the batch program. For
    // short numbers it then types the same design by hand in a fresh window and compares all texts
    // and marks.
    void aLongNumberOpensAsTheBatchCheckerReadsIt() {
        QFETCH(QByteArray, wire);
        QFETCH(QByteArray, mean);
        const CheckerColumns columns(CheckerOf("compression"));
        const QString file = path(QStringLiteral("long-number.csv"));
        WriteAll(file, "Units,Material,WirDia,MenDia,ActCls,FreLng,LodLn1,LodTl1\r\n"
                       "Imperial,Music Wire," + wire + "," + mean + ",9,2.25,1.75,10\r\n");
        CheckerWindow* w = openLine(file, 2);
        QVERIFY2(w != nullptr, qPrintable(firstFailure()));
        const Shows shown = WhatItShows(w);
        BatchGives(columns, file, shown);
        // A failed check inside BatchGives has returned from that function only. Without this line
        // the test would go on and report failures that follow from the first.
        if (QTest::currentTestFailed()) return;
        // The long rows end here; typing some 20,000 keys one by one is left out. The rows with
        // 1e-999 have about ten characters and go on.
        if (wire.size() + mean.size() > 100) return;
        // A short one shows what typing it key by key in a fresh window shows, the other
        // diameters included, which the results do not tell.
        DestroyAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CheckerWindow* typed = Shown("compression");
        const Column& material = *columns.find("Material");
        // The batch reader's own lookup turns the name into the position in the list, so the test
        // does not depend on the order of the materials. The units are not touched, which relies
        // on a fresh window starting in imperial, as the file says.
        typed->control<QComboBox>(material.choices.front().control)
            ->setCurrentIndex(CheckerColumns::choose(material, "Music Wire")->position);
        // The boxes in the order of the file's columns. The order counts, because typing into one
        // box can write others.
        const std::pair<std::string_view, QByteArray> keys[] = {
            {"WirDia", wire}, {"MenDia", mean}, {"ActCls", "9"},
            {"FreLng", "2.25"}, {"LodLn1", "1.75"}, {"LodTl1", "10"}};
        for (const auto& [box, text] : keys) Type(typed, box, QString::fromLatin1(text));
        Leave(typed);
        const Shows byKeys = WhatItShows(typed);
        QVERIFY2(shown.texts == byKeys.texts, qPrintable(Differences(shown.texts, byKeys.texts)));
        QCOMPARE(shown.red, byKeys.red);
    }

    void anUnreadableFileSaysSo() {
        // Permission bits do not stop root from reading, so the expected failure would not occur
        // there.
        if (geteuid() == 0) QSKIP("root reads every file");
        const QString file = path(QStringLiteral("locked.csv"));
        WriteAll(file, "Units,WirDia\r\nImperial,0.05\r\n");
        QVERIFY(chmod(QFile::encodeName(file).constData(), 0) == 0);
        CheckerWindow* w = Shown("compression");
        QVERIFY(!w->designCommands().open(file));
        QCOMPARE(platform_->failures.size(), std::size_t(1));
        QCOMPARE(platform_->failures[0].message, file + QStringLiteral(": Permission denied"));
    }

    // ------------------------------------------------------------------------------------

    // A window holding the design of a file of its own, then typed into.
    CheckerWindow* modifiedDesign(const QString& file) {
        // Writes the file anew on each call, so tests that loop start from the same bytes. ActCls
        // is empty in the file, and typing 9 into it is the change that makes the window modified;
        // the saved cell then reads 9.0.
        WriteAll(file, "Checker,Units,Material,WirDia,MenDia,ActCls\r\ncompression,Imperial,"
                       "Music Wire,0.062,0.550,\r\n");
        CheckerWindow* w = OpenDesignFile(nullptr, "compression", file);
        if (w == nullptr) return nullptr;
        w->activateWindow();
        // The typing below depends on the focus, so a window that does not become active is
        // reported as null and the caller's check stops the test.
        if (!QTest::qWaitForWindowActive(w)) return nullptr;
        Type(w, "ActCls", QStringLiteral("9"));
        Leave(w);
        return w;
    }

    void failingSavesLeaveFileAndWindow_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("full disk") << "full" << "No space left on device. The file is as it was.";
        QTest::newRow("read-only folder")
            << "read-only"
            << "(Permission denied). Save Design As... saves it in another folder. The file is as "
               "it was.";
        // This row's message stays unused: a refused overwrite reports no failure, and the test
        // returns from the branch for it before messages are compared.
        QTest::newRow("changed on disk, not overwritten") << "changed" << "";
        QTest::newRow("not a regular file") << "fifo" << "is not a regular file.";
    }
    void failingSavesLeaveFileAndWindow() {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        // One folder for each fault. The count of its entries at the end can then show a leftover
        // file, and the read-only mode does not touch the other rows.
        const QString folder = path(QStringLiteral("save-") + fault);
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/design.csv");
        CheckerWindow* w = modifiedDesign(file);
        QVERIFY(w != nullptr);
        QVERIFY(w->isWindowModified());
        QString target = file;
        if (fault == "full") {
            SetDesignWriterFactory(
                [] { return std::make_unique<springcheck::testing::FullDisk>(); });
        } else if (fault == "read-only") {
            if (geteuid() == 0) QSKIP("root writes into a read-only folder");
            // The folder refuses new entries while design.csv itself could still be written. Root
            // is sent away before this line, so the skip does not leave the folder read-only.
            QVERIFY(chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        } else if (fault == "changed") {
            // Plays another program that writes the file after the window has read it. The
            // platform is then told to answer no to the question that the save has to ask.
            WriteAll(file, "Checker,Units,WirDia\r\ncompression,Metric,2\r\n");
            platform_->confirmAnswer = false;
        } else if (fault == "fifo") {
            // A named pipe stands where the design is to go, and saveAs is pointed at it through
            // the queue. The design's own file stays beside it, which is why two entries are
            // expected below.
            target = folder + QStringLiteral("/pipe.csv");
            QVERIFY(mkfifo(QFile::encodeName(target).constData(), 0600) == 0);
            platform_->paths.push_back(target);
        }
        // Read after the fault is set up, so that for the changed file it holds the other
        // program's bytes. These are what a refused save must leave in place.
        const QByteArray old = ReadAll(file);
        const Shows before = WhatItShows(w);
        const bool saved =
            fault == "fifo" ? w->designCommands().saveAs() : w->designCommands().save();
        // Restores the mode before the first check, since a failed check leaves the function at
        // once and the temporary folder could then not be cleared. For the other faults it changes
        // nothing that the test looks at.
        chmod(QFile::encodeName(folder).constData(), 0755);
        QVERIFY(!saved);
        QCOMPARE(ReadAll(file), old);
        // Hidden entries are listed to catch a temporary file with a leading dot, and System
        // entries because a pipe is listed only with that flag. There may be design.csv alone, or
        // design.csv and the pipe.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
                 fault == "fifo" ? 2 : 1); // nothing left behind
        QVERIFY(w->isWindowModified());
        // For the pipe this shows that a failed Save As does not move the design to the new path.
        QCOMPARE(w->designCommands().path(), file);
        const auto now = WhatItShows(w).texts;
        QVERIFY2(now == before.texts, qPrintable(Differences(now, before.texts)));
        if (fault == "changed") {
            QCOMPARE(platform_->confirmQuestions.size(), std::size_t(1));
            QVERIFY(platform_->failures.empty());
            // Told yes, it saves over the other change.
            platform_->confirmAnswer = true;
            QVERIFY(w->designCommands().save());
            // The row is back as this window holds it, and 0.550 keeps the zero it had in the file
            // when it was opened, although that file was overwritten meanwhile.
            QVERIFY(ReadAll(file).contains(",Music Wire,0.062,0.550,9.0"));
            return;
        }
        QCOMPARE(platform_->failures.size(), std::size_t(1));
        QCOMPARE(platform_->failures[0].title, QStringLiteral("Save Design"));
        // Checks the beginning and the end and leaves the middle free, where the message may name
        // the file and the step that failed. The whole message is printed if one of them does not
        // fit.
        QVERIFY2(platform_->failures[0].message.startsWith(QStringLiteral("The design was not saved: ")) &&
                     platform_->failures[0].message.endsWith(message),
                 qPrintable(platform_->failures[0].message));
    }

    void aSaveKeepsTheModeAndFollowsALink() {
        const QString folder = path(QStringLiteral("linked"));
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + QStringLiteral("/target.csv");
        CheckerWindow* w = modifiedDesign(target);
        QVERIFY(w != nullptr);
        // 0640 is a mode that a newly made file would hardly get by itself, so a save that made a
        // new file without copying the mode would show.
        QVERIFY(chmod(QFile::encodeName(target).constData(), 0640) == 0);
        const QString link = folder + QStringLiteral("/link.csv");
        QVERIFY(QFile::link(target, link));
        // The design now held through the link; the modified one is discarded.
        platform_->saveAnswers = {Platform::SaveChanges::Discard};
        // The first window still has its unsaved change, so opening asks about it first; the
        // queued answer lets it go.
        CheckerWindow* linked = OpenDesignFile(nullptr, "compression", link);
        QVERIFY(linked != nullptr);
        linked->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(linked));
        Type(linked, "ActCls", QStringLiteral("7"));
        Leave(linked);
        QVERIFY(linked->designCommands().save());
        // A save that renamed a new file over the path given would turn the link into a plain
        // file. The link has to remain, and the new bytes have to be in its target.
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(ReadAll(target).contains(",0.062,0.550,7.0"));
        struct stat info {};
        QVERIFY(stat(QFile::encodeName(target).constData(), &info) == 0);
        // 07777 keeps the permission bits with the set-id and sticky bits, and drops the file type
        // that st_mode also holds.
        QCOMPARE(info.st_mode & 07777, mode_t(0640));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
    }

    void aDesignThatDoesNotReadIsNotSaved() {
        CheckerWindow* w = Shown("compression");
        Type(w, "LodTl1", QStringLiteral("abc")); // a box that keeps its text as typed
        Leave(w);
        const QString file = path(QStringLiteral("abc.csv"));
        platform_->paths.push_back(file);
        QVERIFY(!w->designCommands().saveAs());
        // The design is checked before the file is made: not even an empty one may appear.
        QVERIFY(!QFile::exists(file));
        QCOMPARE(platform_->failures.size(), std::size_t(1));
        QVERIFY2(platform_->failures[0].message.contains(QStringLiteral("LodTl1 \"abc\" is not a number")),
                 qPrintable(platform_->failures[0].message));
    }

    // ------------------------------------------------------------------------------------

    void leavingAModifiedDesignAsks_data() {
        QTest::addColumn<int>("answer"); // SaveChanges
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("save") << int(Platform::SaveChanges::Save) << true << true;
        QTest::newRow("discard") << int(Platform::SaveChanges::Discard) << true << false;
        QTest::newRow("cancel") << int(Platform::SaveChanges::Cancel) << false << false;
    }
    // Leaves a modified design in three ways, by closing the window, by the Exit item and by
    // opening a file, with the same answer to the question each time. Only Save may change the
    // file, and only Cancel may keep the window or stop the exit.
    void leavingAModifiedDesignAsks() {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        const QString file = path(QStringLiteral("close-%1.csv").arg(answer));
        for (const char* how : {"close", "exit", "open"}) {
            CheckerWindow* w = modifiedDesign(file);
            QVERIFY(w != nullptr);
            const QByteArray old = ReadAll(file);
            const QPointer<CheckerWindow> window = w;
            platform_->saveQuestions.clear();
            platform_->saveAnswers = {Platform::SaveChanges(answer)};
            bool exited = false;
            // The action refers to a local variable, so it is replaced right after the events are
            // processed and before the first check. A failed check returns from the function, and
            // an action left in place would point to a variable that is gone.
            SetExitAction([&exited] { exited = true; });
            if (how == std::string_view("close")) {
                w->close();
            } else if (how == std::string_view("exit")) {
                w->menuAction("mnuExit")->trigger();
            } else {
                // The same file is opened again, so an answer of Save writes it before it is read.
                // The dialog's path is queued anew for each pass.
                platform_->paths = {file};
                w->menuAction(kOpenDesignItem)->trigger();
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            SetExitAction([] {});
            QCOMPARE(platform_->saveQuestions.size(), std::size_t(1));
            QCOMPARE(platform_->saveQuestions[0],
                     QStringLiteral("The design from %1 has changed. Save it?")
                         .arg(QFileInfo(file).fileName()));
            // The window must be gone after Save and Discard and still there after Cancel. For
            // Exit the sign is instead whether the exit action ran.
            if (how == std::string_view("close")) QCOMPARE(window.isNull(), closes);
            if (how == std::string_view("exit")) QCOMPARE(exited, closes);
            if (how == std::string_view("open")) QCOMPARE(window.isNull(), closes);
            QCOMPARE(ReadAll(file) != old, saved);
            // After Cancel the window still stands with its unsaved change. It goes here so that
            // the next pass starts without it and sees one question, its own.
            DestroyAllWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // A catalogue of two checkers' rows, with columns of its own.
    static QByteArray MixedCatalogue() {
        return "Checker,PartNo,Units,Material,Ends,Grinding,Loops,CoilEntry,WirDia,MenDia,ActCls,"
               "FreLng,LodLn1,LodTl1,LodLn2,LodTl2,Notes\r\n"
               "compression,C-1,Imperial,Music Wire,Closed,Ground,,,0.0625,0.5625,9,2.25,1.75,10,"
               "1.25,5,first\r\n"
               "tension,T-1,Imperial,Music Wire,,,Full,No Coils,0.062,0.5,20,1.75,2.25,10,2.75,5,"
               "second\r\n"
               "compression,C-2,Metric,Carbon Steel,Closed,Ground,,,2.5,20,8,70,60,10,50,10,"
               "third\r\n";
    }

    CheckerWindow* openLine(const QString& file, std::uint64_t line) {
        CheckerWindow* w = OpenDesignFile(nullptr, "compression", file, line);
        if (w == nullptr) return nullptr;
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) return nullptr;
        return w;
    }

    // Two windows hold different lines of one file and save in turn, with other programs writing
    // in between. Changes on other lines must be kept without a question, a change on the window's
    // own line must be asked about, and a deleted file must be asked about with another question.
    // expected follows what the file should hold after each step.
    void twoWindowsOnOneCatalogueKeepEachOthersSaves() {
        const QString file = path(QStringLiteral("two-windows.csv"));
        QByteArray expected = MixedCatalogue();
        WriteAll(file, expected);
        CheckerWindow* compression = openLine(file, 2);
        CheckerWindow* tension = openLine(file, 3);
        QVERIFY(compression != nullptr && tension != nullptr && compression != tension);
        QCOMPARE(tension->windowTitle(), QStringLiteral("two-windows.csv:3[*] - Tension Spring Checker"));
        Type(tension, "ActCls", QStringLiteral("22"));
        Leave(tension);
        // The keys go to the focus widget of the active window, so the window is changed before
        // typing. Both windows are modified before the first save, so the second save meets a file
        // newer than the one it has read.
        compression->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(compression));
        Type(compression, "ActCls", QStringLiteral("10"));
        Leave(compression);

        QVERIFY(tension->designCommands().save());
        // The text is taken from the box because the rewrite on leaving may give the number
        // another form than the 22 typed. The file must hold just what the window shows.
        const QByteArray tensionTurns = tension->control<QLineEdit>("ActCls")->text().toUtf8();
        expected.replace(",No Coils,0.062,0.5,20,", ",No Coils,0.062,0.5," + tensionTurns + ",");
        QCOMPARE(ReadAll(file), expected);
        // Another program edits another row meanwhile.
        expected.replace(",third\r\n", ",edited elsewhere\r\n");
        WriteAll(file, expected);

        // The compression window's save keeps both, and asks nothing.
        QVERIFY(compression->designCommands().save());
        QVERIFY(platform_->confirmQuestions.empty());
        expected.replace("Ground,,,0.0625,0.5625,9,", "Ground,,,0.0625,0.5625,10.0,");
        QCOMPARE(ReadAll(file), expected);
        QVERIFY(!tension->isWindowModified() && !compression->isWindowModified());
        // Its own saves are no outside change: a second one asks nothing either.
        Type(compression, "ActCls", QStringLiteral("11"));
        Leave(compression);
        QVERIFY(compression->designCommands().save());
        QVERIFY(platform_->confirmQuestions.empty());
        // The pattern starts from the 10.0 of the first save, so it also depends on that save
        // having reached expected.
        expected.replace("0.5625,10.0,", "0.5625,11.0,");
        QCOMPARE(ReadAll(file), expected);

        // Its own line changed on disk: the question says so, No by default, and No keeps
        // the file.
        expected.replace(",first\r\n", ",changed there\r\n");
        WriteAll(file, expected);
        Type(compression, "ActCls", QStringLiteral("12"));
        Leave(compression);
        platform_->confirmAnswer = false;
        QVERIFY(!compression->designCommands().save());
        QCOMPARE(platform_->confirmQuestions.size(), std::size_t(1));
        QCOMPARE(platform_->confirmQuestions[0],
                 QStringLiteral("Line 2 of %1 has changed since this design was opened or saved. "
                                "Save over that line? What was changed on it is lost.")
                     .arg(file));
        QCOMPARE(platform_->confirmDefaults[0], Platform::Answer::No);
        QCOMPARE(ReadAll(file), expected);
        QVERIFY(compression->isWindowModified());
        // Yes: that line only; the other rows stay as they now are.
        platform_->confirmAnswer = true;
        QVERIFY(compression->designCommands().save());
        // Compared as cells from here on. The two other rows are compared with expected, which
        // holds everything but this last save of 12.0.
        const auto rows = Csv(ReadAll(file));
        QCOMPARE(rows.size(), std::size_t(4));
        QCOMPARE(rows[1][10], std::string("12.0"));
        QCOMPARE(rows[1][16], std::string("changed there")); // the file's own column
        QCOMPARE(rows[2], Csv(expected)[2]);
        QCOMPARE(rows[3], Csv(expected)[3]);

        // The question before leaving names the line.
        Type(compression, "ActCls", QStringLiteral("13"));
        Leave(compression);
        // mayLeave asks as closing does, but leaves the window open. The queued Cancel makes it
        // return false.
        platform_->saveAnswers = {Platform::SaveChanges::Cancel};
        QVERIFY(!compression->designCommands().mayLeave());
        QCOMPARE(platform_->saveQuestions,
                 std::vector<QString>{
                     QStringLiteral("The design from two-windows.csv:2 has changed. Save it?")});

        // The file deleted: the question says so, and Yes saves it there again.
        QVERIFY(QFile::remove(file));
        platform_->confirmQuestions.clear();
        platform_->confirmDefaults.clear();
        QVERIFY(compression->designCommands().save());
        QCOMPARE(platform_->confirmQuestions,
                 std::vector<QString>{QStringLiteral(
                     "%1 was deleted since this design was opened or saved. Save the file "
                     "again there, with this design?")
                                          .arg(file)});
        // Yes is the default here, while the changed line above has No: there a save loses
        // another's change, and here nothing is left on disk to lose.
        QCOMPARE(platform_->confirmDefaults[0], Platform::Answer::Yes);
        // at() throws on a missing row or column, where an index would read past the end.
        QCOMPARE(Csv(ReadAll(file)).at(1).at(10), std::string("13.0"));
    }

    void untouchedFieldsKeepTheirBytes() {
        const QByteArray catalogue =
            "\"PartNo\",\"Units\",\"Material\",\"Ends\",\"Grinding\",\"WirDia\",\"MenDia\","
            "\"ActCls\",\"FreLng\",\"LodLn1\",\"LodTl1\",\"LodLn2\",\"LodTl2\"\r\n"
            "\"C-7\",\"Imperial\",\"Music Wire\",\"Closed\",\"Ground\",\"0.0625\",\"0.5625\","
            "\"9\",\"2.25\",\"1.75\",\"10\",\"1.25\",\"5\"\r\n"
            "\"C-8\",\"Metric\",\"Carbon Steel\",\"Closed\",\"Ground\",\"2.5\",\"20\",\"8\","
            "\"70\",\"60\",\"10\",\"50\",\"10\"\r\n";
        const QString file = path(QStringLiteral("all-quoted.csv"));
        WriteAll(file, catalogue);
        QByteArray expected = catalogue;
        // Each case gives the line to open, the turns typed, and the row's bytes before and after.
        // The bytes include the neighbouring cells, because a short pattern like "8" alone could
        // match elsewhere.
        const struct {
            std::uint64_t line;
            const char* turns;
            QByteArray from, to;
        } cases[] = {
            {2, "10", "\"0.5625\",\"9\",\"2.25\"", "\"0.5625\",\"10.0\",\"2.25\""},
            {3, "7", "\"20\",\"8\",\"70\"", "\"20\",\"7.0\",\"70\""},
        };
        for (const auto& c : cases) {
            CheckerWindow* w = openLine(file, c.line);
            QVERIFY(w != nullptr);
            Type(w, "ActCls", QString::fromLatin1(c.turns));
            Leave(w);
            // Taken before the save and compared with a window that reads the saved row. The two
            // agree only if the file carries all that the first window showed.
            const Shows shown = WhatItShows(w);
            QVERIFY(w->designCommands().save());
            // replace does nothing when the pattern is missing, and the comparison would then
            // blame the save for a mistake in the table. expected is carried on from case to case,
            // so the second also shows that the first change is still there.
            QVERIFY(expected.contains(c.from));
            expected.replace(c.from, c.to);
            QCOMPARE(ReadAll(file), expected);
            // The row reads back to the same window.
            DestroyAllWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            CheckerWindow* again = openLine(file, c.line);
            QVERIFY(again != nullptr);
            const Shows now = WhatItShows(again);
            QVERIFY2(now == shown, qPrintable(Differences(now.texts, shown.texts)));
            // The same file is opened again in the next pass. Without windows there is no earlier
            // design to ask about.
            DestroyAllWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QVERIFY(platform_->confirmQuestions.empty());
    }

    // Files as spreadsheets of other locales write them: the header tells the delimiter, a
    // file whose every decimal mark is a comma reads its numbers so, and Save writes the
    // changed field in the file's own spelling and leaves every other byte.
    void spreadsheetFilesOpenAndSaveInTheirOwnSpelling_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("from"); // the row's bytes around ActCls, before and after
        QTest::addColumn<QByteArray>("to");   // ActCls becomes 8
        QTest::addColumn<QByteArray>("same"); // the design in a comma file with points
        // The reference: the same design with commas between fields and decimal points. Each row
        // below must show what this one shows, so a number read wrongly, such as 1,8 read as 1,
        // appears as a difference.
        const QByteArray same =
            "PartNo,Units,Material,Ends,Grinding,WirDia,MenDia,ActCls,FreLng,LodLn1,LodTl1,LodLn2,"
            "LodTl2\r\nDF-1001,Metric,Music Wire,Closed,Ground,1.8,14.5,7,55,45,10,35,8\r\n";
        QTest::newRow("the shipped semicolon example")
            << ReadAll(QStringLiteral(SPRINGCHECK_SOURCE_DIR "/examples/batch/compression-semicolon.csv"))
            << QByteArray(";1,8;14,5;7;55;") << QByteArray(";1,8;14,5;8,0;55;") << same;
        // Only the text cells are quoted and the numbers stand bare, and the note holds the
        // delimiter and quotes of its own. The saved turns must stay unquoted and the note must
        // keep its bytes.
        QTest::newRow("quoted text cells, as LibreOffice writes them")
            << QByteArray("\"PartNo\";\"Units\";\"Material\";\"Ends\";\"Grinding\";\"WirDia\";"
                          "\"MenDia\";\"ActCls\";\"FreLng\";\"LodLn1\";\"LodTl1\";\"LodLn2\";"
                          "\"LodTl2\";\"Notes\"\r\n"
                          "\"DF-1001\";\"Metric\";\"Music Wire\";\"Closed\";\"Ground\";1,8;14,5;7;"
                          "55;45;10;35;8;\"soft; long, \"\"green\"\"\"\r\n")
            << QByteArray(";1,8;14,5;7;55;") << QByteArray(";1,8;14,5;8,0;55;") << same;
        QTest::newRow("tabs and decimal commas")
            << QByteArray("PartNo\tUnits\tMaterial\tEnds\tGrinding\tWirDia\tMenDia\tActCls\t"
                          "FreLng\tLodLn1\tLodTl1\tLodLn2\tLodTl2\n"
                          "DF-1001\tMetric\tMusic Wire\tClosed\tGround\t1,8\t14,5\t7\t55\t45\t"
                          "10\t35\t8\n")
            << QByteArray("\t1,8\t14,5\t7\t55\t") << QByteArray("\t1,8\t14,5\t8,0\t55\t") << same;
        // Semicolons alone do not mean decimal commas. The numbers here have points, so the turns
        // are saved as 8.0 and not as 8,0.
        QTest::newRow("semicolons and decimal points")
            << QByteArray("PartNo;Units;Material;Ends;Grinding;WirDia;MenDia;ActCls;FreLng;LodLn1;"
                          "LodTl1;LodLn2;LodTl2\r\n"
                          "DF-1001;Metric;Music Wire;Closed;Ground;1.8;14.5;7;55;45;10;35;8\r\n")
            << QByteArray(";1.8;14.5;7;55;") << QByteArray(";1.8;14.5;8.0;55;") << same;
    }
    void spreadsheetFilesOpenAndSaveInTheirOwnSpelling() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QByteArray, same);
        // The first row takes its bytes from a file of the source tree, and ReadAll gives an empty
        // array when that file is missing. The test stops here rather than at a puzzling
        // difference.
        QVERIFY(!bytes.isEmpty());
        const QString reference = path(QStringLiteral("points.csv"));
        WriteAll(reference, same);
        CheckerWindow* w = openLine(reference, 2);
        QVERIFY2(w != nullptr, qPrintable(firstFailure()));
        // The reference window is read into a value and then destroyed, so the file under test
        // opens in a window that has seen nothing else.
        const Shows expected = WhatItShows(w);
        DestroyAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const QString file = path(QStringLiteral("spreadsheet.csv"));
        WriteAll(file, bytes);
        w = openLine(file, 2);
        QVERIFY2(w != nullptr, qPrintable(firstFailure()));
        const Shows shown = WhatItShows(w);
        QVERIFY2(shown.texts == expected.texts, qPrintable(Differences(shown.texts, expected.texts)));
        QCOMPARE(shown.red, expected.red);

        Type(w, "ActCls", QStringLiteral("8"));
        Leave(w);
        const Shows changed = WhatItShows(w);
        QVERIFY2(w->designCommands().save(), qPrintable(firstFailure()));
        // The bytes to be replaced must occur once. With none the expected file would equal the
        // old one, and with two the replacement would change a cell that the save leaves alone.
        QCOMPARE(bytes.count(from), 1);
        QByteArray saved = bytes;
        saved.replace(from, to);
        QCOMPARE(ReadAll(file), saved);
        // It reads back to the same window.
        DestroyAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CheckerWindow* again = openLine(file, 2);
        QVERIFY2(again != nullptr, qPrintable(firstFailure()));
        const Shows now = WhatItShows(again);
        QVERIFY2(now == changed, qPrintable(Differences(now.texts, changed.texts)));
        QVERIFY(platform_->failures.empty());
    }

    // Saves one row of a catalogue to a file of its own and checks that the part number and the
    // note go with it. The copy is then opened again, and its report and options are compared as
    // well as its texts.
    void saveAsFromACatalogueRowKeepsItsOwnColumns() {
        const QString file = path(QStringLiteral("own-columns.csv"));
        WriteAll(file, MixedCatalogue());
        CheckerWindow* w = openLine(file, 4);
        QVERIFY(w != nullptr);
        const Shows shown = WhatItShows(w);
        const QString copy = path(QStringLiteral("own-columns-copy.csv"));
        platform_->paths.push_back(copy);
        QVERIFY(w->designCommands().saveAs());
        const auto rows = Csv(ReadAll(copy));
        QCOMPARE(rows.size(), std::size_t(2));
        const auto at = [&](std::string_view name) {
            const auto it = std::find(rows[0].begin(), rows[0].end(), name);
            return it == rows[0].end() ? std::string("<none>")
                                       : rows[1][std::size_t(it - rows[0].begin())];
        };
        QCOMPARE(at("PartNo"), std::string("C-2"));
        QCOMPARE(at("Notes"), std::string("third"));
        DestroyAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CheckerWindow* again = OpenDesignFile(nullptr, "compression", copy);
        QVERIFY(again != nullptr);
        const Shows now = WhatItShows(again);
        QVERIFY2(now == shown, qPrintable(Differences(now.texts, shown.texts)));
    }

    void anAmpersandInARecentFileIsShown() {
        const QString file = path(QStringLiteral("A&B springs.csv"));
        WriteAll(file, "Units,WirDia\r\nImperial,0.062\r\n");
        CheckerWindow* w = OpenDesignFile(nullptr, "compression", file);
        QVERIFY(w != nullptr);
        QMenu* recent = w->menuAction(kRecentDesignsItem)->menu();
        // Sends the signal that the menu gives before it opens. The items are filled in on this
        // signal, so the test gets them without showing a popup.
        QMetaObject::invokeMethod(recent, "aboutToShow");
        QAction* first = recent->actions().value(0);
        QVERIFY(first != nullptr);
        // Shown as the file's name, "&" and all; the number stays the access key.
        QCOMPARE(first->text(), QStringLiteral("&1 ") + QString(file).replace("&", "&&"));
        // A single & in a file name would be taken for an access key. Doubled it is shown as
        // itself, and the one before the number is the one that counts: Alt+1 for the first entry.
        QCOMPARE(QKeySequence::mnemonic(first->text()), QKeySequence(Qt::ALT | Qt::Key_1));
    }

    void aDesignWithoutFileClosesWithoutAsking() {
        CheckerWindow* w = Shown("compression");
        Type(w, "WirDia", QStringLiteral("0.062"));
        Leave(w);
        const QPointer<CheckerWindow> window = w;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        // The window was changed but has no file, and closing it must not ask. An unexpected
        // question would also have been answered with Cancel and kept the window.
        QVERIFY(platform_->saveQuestions.empty());
        // The window that never had a file keeps its own title.
        CheckerWindow* again = Shown("compression");
        QCOMPARE(again->windowTitle(), QStringLiteral("Compression Spring Checker"));
    }

    void redoModifiesTheDesignAndKeepsItsFile() {
        const QString file = path(QStringLiteral("redo.csv"));
        WriteAll(file, "Units,WirDia\r\nImperial,0.062\r\n");
        CheckerWindow* w = OpenDesignFile(nullptr, "compression", file);
        QVERIFY(w != nullptr);
        QVERIFY(!w->isWindowModified());
        QCOMPARE(w->windowTitle(), QStringLiteral("redo.csv[*] - Compression Spring Checker"));
        // Empties the boxes. The design differs from its file afterwards, so the window is
        // modified, but a save still goes to that file.
        w->run(form::Command::Redo);
        QVERIFY(w->isWindowModified());
        QCOMPARE(w->designCommands().path(), file);
        // The design's options and material are no edits; a recalculation from code is none.
        CheckerWindow* other = OpenDesignFile(nullptr, "compression", file);
        QVERIFY(other == nullptr); // asked, and the answer was Cancel
        QCOMPARE(platform_->saveQuestions.size(), std::size_t(1));
    }

    // ------------------------------------------------------------------------------------

    void theFileMenuGainsTheDesignItems() {
        for (const char* id : {"compression", "tension", "torsion"}) {
            CheckerWindow* w = Shown(id);
            // The actions of the first menu in the bar, in the order shown. The checks below go by
            // position, so an item inserted among them fails here.
            const QList<QAction*> items = w->menuBar()->actions().constFirst()->menu()->actions();
            struct Item {
                std::string_view name;
                const char* caption;
                QKeySequence keys;
            };
            const Item designItems[] = {
                {kOpenDesignItem, "&Open Design...", QKeySequence(QStringLiteral("Ctrl+O"))},
                {kSaveDesignItem, "Save &Design", QKeySequence(QStringLiteral("Ctrl+S"))},
                {kSaveDesignAsItem, "Save Design &As...",
                 QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
                {kRecentDesignsItem, "&Recent Designs", QKeySequence()},
            };
            QVERIFY(items.size() > 5);
            for (std::size_t k = 0; k < std::size(designItems); ++k) {
                QCOMPARE(items[qsizetype(k)]->objectName(), ToQString(designItems[k].name));
                QCOMPARE(items[qsizetype(k)]->text(), QString::fromLatin1(designItems[k].caption));
                QCOMPARE(items[qsizetype(k)]->shortcut(), designItems[k].keys);
            }
            QVERIFY(items[3]->menu() != nullptr);
            QVERIFY(items[4]->isSeparator());
            QCOMPARE(items[5]->text(), QStringLiteral("&Find a Spring..."));
            QCOMPARE(items[6]->text(), QStringLiteral("&Copy to Clipboard"));
            // Every access key of the menu is its own.
            std::set<QChar> keys;
            for (const QAction* item : items) {
                if (item->isSeparator()) continue;
                // Takes the letter after the & in lower case and puts it into the set; insert
                // reports false when it is already there. "&Open Design..." gives o, "Save
                // &Design" gives d and "Save Design &As..." gives a.
                const qsizetype amp = item->text().indexOf(QLatin1Char('&'));
                QVERIFY(amp >= 0);
                QVERIFY2(keys.insert(item->text()[amp + 1].toLower()).second,
                         qPrintable(item->text()));
            }
        }
    }

    void theShortcutsWork() {
        CheckerWindow* w = Shown("compression");
        Type(w, "WirDia", QStringLiteral("0.062"));
        const QString file = path(QStringLiteral("keys.csv"));
        platform_->paths = {file};
        // The box still has the focus, so this also shows that the keys reach the window past a
        // text box. The window has no file yet, and Save therefore asks for a path as Save As
        // does.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(platform_->pathSaves, (std::vector<bool>{true}));
        QVERIFY(QFile::exists(file));
        // The queue of paths is empty by now, so this dialog and the next are cancelled. They
        // still leave their entries in pathSaves: true for a save, false for opening.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(platform_->pathSaves, (std::vector<bool>{true, true}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(platform_->pathSaves, (std::vector<bool>{true, true, false}));
    }

    void recentDesignsListTheLastEightAndDropGoneOnes() {
        // Earlier tests have opened designs too, and the settings are shared by the whole run. The
        // stored list is removed so that it does not mix with the files below.
        QFile::remove(dir_.filePath(QStringLiteral("config/SpringCheck/springcheck.conf")));
        QStringList files;
        for (int k = 0; k < 10; ++k) {
            const QString file = path(QStringLiteral("recent-%1.csv").arg(k));
            WriteAll(file, "Units,WirDia\r\nImperial,0.062\r\n");
            QVERIFY(OpenDesignFile(nullptr, "compression", file) != nullptr);
            // The newest goes to the front, the order that the menu has to show. Of ten files the
            // first kRecentDesigns entries are expected, beginning with recent-9.csv.
            files.prepend(file);
        }
        QCOMPARE(RecentDesigns(), files.mid(0, kRecentDesigns));
        // Shows that the list went into the folder of this run. The message names the file that
        // QSettings really uses, in case it is another.
        QVERIFY2(QFile::exists(dir_.filePath(QStringLiteral("config/SpringCheck/springcheck.conf"))),
                 qPrintable(QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                      QStringLiteral("SpringCheck"), QStringLiteral("springcheck"))
                                .fileName()));
        auto* w = qobject_cast<CheckerWindow*>(FindChecker("compression"));
        QMenu* recent = w->menuAction(kRecentDesignsItem)->menu();
        QMetaObject::invokeMethod(recent, "aboutToShow");
        QCOMPARE(recent->actions().size(), qsizetype(kRecentDesigns));
        QCOMPARE(recent->actions()[0]->text(), QStringLiteral("&1 ") + files[0]);
        // A file gone: a message, and it leaves the list.
        QFile::remove(files[1]);
        // The file was removed after the menu had been filled, so its entry is still there to be
        // chosen. The choice must end in a message and not in a failed opening.
        recent->actions()[1]->trigger();
        QCOMPARE(platform_->failures.size(), std::size_t(1));
        QCOMPARE(platform_->failures[0].message,
                 files[1] + QStringLiteral(" is gone; it is taken off the recent designs."));
        QVERIFY(!RecentDesigns().contains(files[1]));
        // One there opens.
        recent->actions()[2]->trigger();
        // Opening has replaced the window, and the old one goes here. The new one is therefore
        // looked up by its checker and not reached through w.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* now = qobject_cast<CheckerWindow*>(FindChecker("compression"));
        QCOMPARE(now->designCommands().path(), files[2]);
    }

    void aDroppedFileOpens() {
        const QString file = path(QStringLiteral("dropped.csv"));
        WriteAll(file, "Checker,Units,WirDia\r\ntorsion,Metric,1.5\r\n");
        CheckerWindow* w = Shown("compression");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        // The events are made by hand and sent to the window, as no real drag takes place. In a
        // real one the drop comes only if the entering was accepted, so that is checked first.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(w, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(w, &drop);
        // Waits for the window, because the file may be opened after the handler of the drop has
        // returned.
        QTRY_VERIFY(FindChecker("torsion") != nullptr);
        auto* torsion = qobject_cast<CheckerWindow*>(FindChecker("torsion"));
        QCOMPARE(torsion->designCommands().path(), file);
        // The file has 1.5 and the box shows it with three decimals, so the value went through the
        // checker's own formatting for metric units.
        QCOMPARE(torsion->control<QLineEdit>("WirDia")->text(), QStringLiteral("1.500"));
        QVERIFY(torsion->control<QRadioButton>(torsion->definition().metricOption)->isChecked());
        // The compression window keeps what it had.
        QCOMPARE(FindChecker("compression"), static_cast<QWidget*>(w));
    }

    // The toolkit's list of a catalogue's designs, picked with the keyboard; with
    // SPRINGCHECK_SCREENSHOT set, its picture is saved there (docs/screenshot-designs.png).
    void theDesignListIsPickedWithTheKeyboard() {
        std::string message;
        const auto file = designs::DesignCatalogue::Open(
            SPRINGCHECK_SOURCE_DIR "/examples/designs/catalogue.csv", DesignCheckers(),
            CheckerOf("compression"), message);
        QVERIFY2(file.has_value(), message.c_str());
        CheckerWindow* w = Shown("compression");
        const CatalogueList rows(*file);
        QString seen;
        // chooseDesign runs a dialog and returns when it is closed, so the keys have to be
        // arranged before the call. The timer fires once the dialog's own event loop runs, and the
        // dialog is then the active modal widget.
        QTimer::singleShot(0, [&seen] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr) return;
            auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("DesignRows"));
            if (view == nullptr) return;
            seen = dialog->windowTitle();
            // The list starts on its first row; two steps down lead to index 2, the result
            // expected below.
            QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_Down);
            if (const QByteArray shot = qgetenv("SPRINGCHECK_SCREENSHOT"); !shot.isEmpty())
                dialog->grab().save(QString::fromLocal8Bit(shot));
            QTest::keyClick(view, Qt::Key_Return);
        });
        // The qualified call passes by the scripted answer of DesignPlatform and opens the
        // toolkit's real dialog.
        const int chosen =
            platform_->Platform::chooseDesign(w, QStringLiteral("Open Design - catalogue.csv"), rows);
        QCOMPARE(seen, QStringLiteral("Open Design - catalogue.csv"));
        QCOMPARE(chosen, 2);
        // Escape cancels.
        QTimer::singleShot(0, [] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        // A list left without a choice gives -1, which cannot be mistaken for the first design's
        // 0.
        QCOMPARE(platform_->Platform::chooseDesign(w, QStringLiteral("x"), rows), -1);
    }

    // Typing finds a design by any column, wherever the list's current cell is; the columns
    // sort, numbers as numbers; what is opened is the design chosen, whatever the order.
    void theDesignListFiltersAndSorts() {
        std::string csv = "PartNo,Units,WirDia,MenDia,ActCls,Notes\r\n";
        for (int k = 0; k < 12000; ++k)
            csv += "P-" + std::to_string(k) + ",Imperial,0.062," + std::to_string(0.5 + k % 7) +
                   ",9,note " + std::to_string(k * 7) + "\r\n";
        // The local variable hides the member function of the same name, hence this-> for the
        // call.
        const QString path = this->path(QStringLiteral("many.csv"));
        WriteAll(path, csv.c_str());
        std::string message;
        const auto file = designs::DesignCatalogue::Open(path.toStdString(), DesignCheckers(),
                                                         CheckerOf("compression"), message);
        QVERIFY2(file.has_value(), message.c_str());
        const CatalogueList rows(*file);
        CheckerWindow* w = Shown("compression");
        // What to do in the open dialog and the design that must then be returned. The number
        // counts designs from 0 in the file's order, whatever the view shows at that moment.
        struct Step {
            std::function<void(QDialog*, QTableView*, QLineEdit*)> act;
            int chosen; // the design's row in the file
        };
        // Reads the Line cell of a row as the view has it, after filtering and sorting, so it
        // tells which design stands there.
        const auto lineShown = [](QTableView* view, int row) {
            return view->model()->index(row, 0).data().toString();
        };
        const Step steps[] = {
            // The last column current, then a part number typed: found all the same.
            {[](QDialog*, QTableView* view, QLineEdit* filter) {
                 QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
                 // The keys go to the table and not to the filter box, and the text must arrive in
                 // the box all the same. The lower-case p must find P-5626, and no other row
                 // contains that text.
                 QTest::keyClicks(view, QStringLiteral("p-5626"));
                 QCOMPARE(filter->text(), QStringLiteral("p-5626"));
                 QCOMPARE(view->model()->rowCount(), 1);
                 QTest::keyClick(filter, Qt::Key_Return);
             },
             5626},
            // A note's text, then Down to the second match.
            {[&lineShown](QDialog*, QTableView* view, QLineEdit* filter) {
                 // No note goes past 83993, so none begins with "note 8400" but design 1200's.
                 QTest::keyClicks(filter, QStringLiteral("note 8400"));
                 QCOMPARE(view->model()->rowCount(), 1);
                 QCOMPARE(lineShown(view, 0), QStringLiteral("1202"));
                 filter->clear();
                 QTest::keyClicks(filter, QStringLiteral("note 700"));
                 QVERIFY(view->model()->rowCount() > 1);
                 QTest::keyClick(filter, Qt::Key_Down);
                 QTest::keyClick(filter, Qt::Key_Return);
             },
             // "note 700" (row 100), then "note 7000" (row 1000), in the file's order
             1000},
            // The Line column sorted descending, as numbers: the last design comes first.
            {[&lineShown](QDialog*, QTableView* view, QLineEdit*) {
                 view->sortByColumn(0, Qt::DescendingOrder);
                 QCOMPARE(lineShown(view, 0), QStringLiteral("12001"));
                 QCOMPARE(lineShown(view, 1), QStringLiteral("12000"));
                 view->selectRow(1);
                 QTest::keyClick(view, Qt::Key_Return);
             },
             11998},
        };
        for (const Step& step : steps) {
            bool ran = false;
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (dialog == nullptr) return;
                auto* view = dialog->findChild<QTableView*>(QStringLiteral("DesignRows"));
                auto* filter = dialog->findChild<QLineEdit*>(QStringLiteral("DesignFilter"));
                // Without its table or filter the dialog is closed at once; chooseDesign would
                // otherwise wait for a user. ran stays false then and fails the test below.
                if (view == nullptr || filter == nullptr) return dialog->reject();
                ran = true;
                step.act(dialog, view, filter);
                // A failed check leaves the step early with the dialog still open. It is closed
                // here so that the call returns and the failure can be reported.
                if (dialog->isVisible()) dialog->reject();
            });
            QCOMPARE(platform_->Platform::chooseDesign(w, QStringLiteral("Open Design"), rows),
                     step.chosen);
            // Shows that the step was really carried out and that the result does not come from a
            // dialog closed without it.
            QVERIFY(ran);
        }
        // Every column is as wide as its longest text, within a limit: "P-11999" shows whole.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            auto* view = dialog->findChild<QTableView*>(QStringLiteral("DesignRows"));
            const int needed = view->fontMetrics().horizontalAdvance(QStringLiteral("P-11999"));
            QVERIFY(view->columnWidth(1) > needed);
            QVERIFY(view->columnWidth(0) >
                    view->fontMetrics().horizontalAdvance(QStringLiteral("12001")));
            dialog->reject();
        });
        QCOMPARE(platform_->Platform::chooseDesign(w, QStringLiteral("Open Design"), rows), -1);
    }

    // A catalogue of a hundred thousand designs: the list's filter finds a part number, and
    // Return opens that design. Opening the file again while a window holds it unchanged
    // shares that window's catalogue, the file's bytes held once; a changed file is read anew.
    void aHundredThousandDesignsFilterAndOpenAgain() {
        std::string csv = "PartNo,Units,Material,WirDia,MenDia,ActCls,FreLng,Notes\r\n";
        for (int k = 0; k < 100000; ++k)
            csv += "CS-" + std::to_string(100000 + k) + (k % 3 ? ",Imperial," : ",Metric,") +
                   (k % 2 ? "Music Wire" : "Carbon Steel") + ",0.0" + std::to_string(30 + k % 50) +
                   ",0." + std::to_string(300 + k % 400) + "," + std::to_string(5 + k % 11) +
                   ",2.25,\"note " + std::to_string(k) + ", kept\"\r\n";
        const QString path = this->path(QStringLiteral("big.csv"));
        WriteAll(path, csv.c_str());
        // Sends the choice to the real dialog, since the filter is part of what is tested. Each
        // opening below therefore needs a pick arranged just before it.
        platform_->toolkitList = true;
        // Design 77777 is on line 77779.
        const auto pick = [](const QString& typed, int matches) {
            // The values are captured as copies: pick has returned, and its parameters are gone,
            // when the timer fires inside the dialog.
            QTimer::singleShot(0, [typed, matches] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (dialog == nullptr) return;
                auto* view = dialog->findChild<QTableView*>(QStringLiteral("DesignRows"));
                auto* filter = dialog->findChild<QLineEdit*>(QStringLiteral("DesignFilter"));
                if (view == nullptr || filter == nullptr) return dialog->reject();
                // The full list is checked before typing, so a count of one afterwards is the work
                // of the filter.
                QCOMPARE(view->model()->rowCount(), 100000);
                QTest::keyClicks(view, typed);
                QCOMPARE(view->model()->rowCount(), matches);
                QCOMPARE(view->model()->index(0, 0).data().toString(), QStringLiteral("77779"));
                QTest::keyClick(filter, Qt::Key_Return);
                if (dialog->isVisible()) dialog->reject();
            });
        };
        pick(QStringLiteral("cs-177777"), 1);
        CheckerWindow* w = OpenDesignFile(nullptr, "compression", path);
        QVERIFY(w != nullptr);
        QCOMPARE(w->windowTitle(), QStringLiteral("big.csv:77779[*] - Compression Spring Checker"));
        QCOMPARE(w->control<QLineEdit>("WirDia")->text(), QStringLiteral("0.057"));
        // Compared as addresses: the bytes, not their text.
        const void* held = w->designCommands().document().file().bytes().data();

        // Searches by the note this time, with the comma that stands inside the quoted cell. The
        // comma there is text and must be found like any other character.
        pick(QStringLiteral("note 77777,"), 1);
        CheckerWindow* again = OpenDesignFile(w, "compression", path);
        QVERIFY(again != nullptr);
        // The same address means the same bytes in memory: the second window took over the
        // catalogue that the first one held and did not keep a copy of its own.
        QCOMPARE(static_cast<const void*>(again->designCommands().document().file().bytes().data()),
                 held);

        // Another program changes the design's wire, the file's length the same.
        const std::string before = "CS-177777,Imperial,Music Wire,0.057,";
        // Old and new text have the same length, so the file's size does not change and cannot be
        // what tells that it has. The check of the position makes sure that the row was built as
        // the pattern assumes.
        const std::size_t at = csv.find(before);
        QVERIFY(at != std::string::npos);
        csv.replace(at, before.size(), "CS-177777,Imperial,Music Wire,0.058,");
        WriteAll(path, csv.c_str());
        pick(QStringLiteral("cs-177777"), 1);
        CheckerWindow* changed = OpenDesignFile(again, "compression", path);
        QVERIFY(changed != nullptr);
        QVERIFY(static_cast<const void*>(changed->designCommands().document().file().bytes().data()) !=
                held);
        QCOMPARE(changed->control<QLineEdit>("WirDia")->text(), QStringLiteral("0.058"));
    }

    void theCommandLineOpensFilesAndChecker() {
        const QString file = path(QStringLiteral("start.csv"));
        WriteAll(file, "Checker,Units,WirDia,FreAng\r\ntorsion,Imperial,0.05,90\r\n"
                       "torsion,Metric,1.5,120\r\n");
        struct Case {
            QString argument;
            QString path;
            std::uint64_t line;
            QString notLine;
        };
        const QString none = path(QStringLiteral("none.csv:3"));
        const Case cases[] = {
            {file, file, 0, {}},
            {file + QStringLiteral(":3"), file, 3, {}},
            {none, none, 0, {}},
            // What follows the colon is no line number: the file is named, and the text.
            {file + QStringLiteral(":x"), file, 0, QStringLiteral("x")},
            {file + QStringLiteral(":-1"), file, 0, QStringLiteral("-1")},
            {file + QStringLiteral(":0"), file, 0, QStringLiteral("0")},
            {file + QStringLiteral(":2:3"), file, 0, QStringLiteral("2:3")},
            {file + QStringLiteral(":18446744073709551616"), file, 0,
             QStringLiteral("18446744073709551616")},
        };
        for (const Case& c : cases) {
            const app::DesignArgument split = app::SplitDesignArgument(c.argument);
            QCOMPARE(split.path, c.path);
            QCOMPARE(split.line, c.line);
            QCOMPARE(split.notLine, c.notLine);
        }
        app::CommandLineAnswer answer;
        answer.files = {file + QStringLiteral(":3")};
        // The return value is 0 when the program goes on with a window. The file's row names
        // torsion, so that checker opens and the first checker passed here is not needed.
        QCOMPARE(app::StartWindows(answer, app::FirstChecker()), 0);
        auto* torsion = qobject_cast<CheckerWindow*>(FindChecker("torsion"));
        QVERIFY(torsion != nullptr);
        QCOMPARE(torsion->control<QLineEdit>("WirDia")->text(), QStringLiteral("1.500"));
        QCOMPARE(torsion->windowTitle(), QStringLiteral("start.csv:3[*] - Torsion Spring Checker"));
        QVERIFY(FindChecker("compression") == nullptr);
        DestroyAllWindows();

        app::CommandLineAnswer tension;
        tension.checker = QStringLiteral("tension");
        QCOMPARE(app::StartWindows(tension, app::FirstChecker()), 0);
        QVERIFY(FindChecker("tension") != nullptr);
        QVERIFY(FindChecker("compression") == nullptr);
        DestroyAllWindows();

        // A file that does not read: told once, and the first checker starts as usual.
        app::CommandLineAnswer missing;
        missing.files = {path(QStringLiteral("none.csv"))};
        // A file that fails is no reason to stop: the result is still 0, and the first checker's
        // window stands in. An unknown checker, at the end of this test, gives 1 instead.
        QCOMPARE(app::StartWindows(missing, app::FirstChecker()), 0);
        QCOMPARE(platform_->failures.size(), std::size_t(1));
        QCOMPARE(platform_->failures[0].message,
                 path(QStringLiteral("none.csv")) + QStringLiteral(": No such file or directory"));
        QVERIFY(FindChecker("compression") != nullptr);

        // A line that is no line number is told as such, not as a missing file.
        platform_->failures.clear();
        app::CommandLineAnswer badLine;
        badLine.files = {file + QStringLiteral(":-1")};
        QCOMPARE(app::StartWindows(badLine, app::FirstChecker()), 0);
        QCOMPARE(platform_->failures.size(), std::size_t(1));
        // The message begins with the argument as it was given, so that the user finds it again,
        // and then quotes the part that is no line number.
        QVERIFY2(platform_->failures[0].message.startsWith(
                     file + QStringLiteral(":-1: \"-1\" is not a line number")),
                 qPrintable(platform_->failures[0].message));
        DestroyAllWindows();

        // Two designs for one checker: the last shows, and the first is named as not opened.
        platform_->failures.clear();
        app::CommandLineAnswer two;
        // Both rows are torsion designs, and a checker shows one design at a time. The later
        // argument wins, and the message has to name the earlier one with its line.
        two.files = {file + QStringLiteral(":2"), file + QStringLiteral(":3")};
        QCOMPARE(app::StartWindows(two, app::FirstChecker()), 0);
        auto* shown = qobject_cast<CheckerWindow*>(FindChecker("torsion"));
        QVERIFY(shown != nullptr);
        QCOMPARE(shown->windowTitle(), QStringLiteral("start.csv:3[*] - Torsion Spring Checker"));
        QCOMPARE(platform_->failures.size(), std::size_t(1));
        QVERIFY2(platform_->failures[0].message.startsWith(QStringLiteral("Not opened: ") + file +
                                                          QStringLiteral(":2.")),
                 qPrintable(platform_->failures[0].message));
        DestroyAllWindows();

        app::CommandLineAnswer bogus;
        bogus.checker = QStringLiteral("spiral");
        QCOMPARE(app::StartWindows(bogus, app::FirstChecker()), 1);
    }
};

} // namespace
} // namespace springcheck::ui

// Supplies main with a QApplication and runs the private slots. The class is defined in this
// source file, so the moc output has to be included after it.
QTEST_MAIN(springcheck::ui::DesignsWindow)
#include "designs_window_test.moc"
