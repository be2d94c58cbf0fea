// SPDX-License-Identifier: GPL-3.0-or-later
// The compression window's menu bar and its commands: Copy, Print, Screen Print (also by
// Ctrl+A from a text box), Exit, Help and the other checkers, through the shell registry.
#include "../../support/command_checks.h"
#include "../../support/design_items.h"
#include "window_fixture.h"

#include <memory>

#include "checkers/compression/report.h"
#include "ui/help_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace springcheck::compression::testing;
using namespace springcheck::ui::testing;
namespace ui = springcheck::ui;

namespace {

// The caption that the details prompt offers as its preset, expected here by the copy and Screen
// Print checks.
const QString kDefault = QStringLiteral("Compression Spring Details Check");

// Closing a window marked for deletion on close just posts a deferred delete. Sending these events
// at once lets a test check right after close() that the window is gone, without going back to the
// event loop.
void DeleteClosed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Finds commands of the bar and items of its File menu alike, by object name.
QAction* Bar(Window& w, const char* name) {
    return w->menuAction(name);
}

} // namespace

class WindowCommands : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function, also after a failed one. The exit action and the
    // registry are shared by the whole program, so a leftover would reach the next test. An empty
    // factory puts a checker back to the unregistered state that the registry test starts from.
    void cleanup() {
        ui::SetExitAction({});
        ui::RegisterChecker("tension", {});
        ui::RegisterChecker("torsion", {});
    }

    void menuBarAsDesigned() {
        Window w;
        QVERIFY(w.active());
        struct Entry {
            const char* name;
            const char* caption;
            bool dropDown;
        };
        // In the order of the bar. The ampersand marks the access key; Torsion and Tension both
        // start with T, so Tension uses its e.
        const Entry bar[] = {
            {"mnuFile", "&File", true},        {"mnuHelp", "&Help", false},
            {"mnuTorsion", "&Torsion", false}, {"mnuTension", "T&ension", false},
            {"mnuColor", "C&olors", false},    {"mnuDiagram", "&Diagram", false},
        };
        const QList<QAction*> actions = w->menuBar()->actions();
        // QCOMPARE leaves the function when it fails, so the loop below cannot index past either
        // list. The cast is there because QCOMPARE wants both sides of one type.
        QCOMPARE(actions.size(), qsizetype(std::size(bar)));
        for (qsizetype i = 0; i < actions.size(); ++i) {
            QCOMPARE(actions[i]->objectName(), QString::fromLatin1(bar[i].name));
            QCOMPARE(actions[i]->text(), QString::fromLatin1(bar[i].caption));
            // File opens a menu, while the other five entries are plain commands without one.
            QCOMPARE(actions[i]->menu() != nullptr, bar[i].dropDown);
        }
        const Entry file[] = {
            {"mnuCopy", "&Copy to Clipboard", false},
            {"mnuPrint", "&Print", false},
            {"MnuScrprnt", "&Screen Print", false},
            {"mnuExit", "&Exit", false},
        };
        // Reached through the first bar entry, which the loop above has shown to be File with a
        // menu.
        const QList<QAction*> items = DesignedFileItems(actions[0]->menu());
        QCOMPARE(items.size(), qsizetype(std::size(file)));
        for (qsizetype i = 0; i < items.size(); ++i) {
            QCOMPARE(items[i]->objectName(), QString::fromLatin1(file[i].name));
            QCOMPARE(items[i]->text(), QString::fromLatin1(file[i].caption));
            // Ctrl+A for Screen Print is the only shortcut key.
            QCOMPARE(items[i]->shortcut(),
                     i == 2 ? QKeySequence(QStringLiteral("Ctrl+A")) : QKeySequence());
        }
    }

    void copyPutsTheReportOnTheClipboardUnlessCancelled() {
        Window w;
        QVERIFY(w.active());
        // Fills the boxes first, so the copied report has known figures to look for.
        w.enter(kImperialExample);
        CheckCancelledCopyThenCopy(w, "mnuCopy");
        // A failed check inside a helper returns from the helper alone, so the test has to stop
        // here itself.
        if (QTest::currentTestFailed()) return;
        // The cancelled copy asks for a caption as well, so two commands make two prompts.
        QCOMPARE(w.platform().prompts.size(), std::size_t(2));
        CheckCopiedWithThePreset(w, kDefault);
        if (QTest::currentTestFailed()) return;
        const QString text = w.platform().clipboard;
        // The report copies the boxes as shown.
        QVERIFY(text.contains(QStringLiteral("Wire Dia:\t\t0.062    in.\r\n")));
        // A result box beside the typed one above: the rate comes from the recalculation.
        QVERIFY(text.contains(QStringLiteral("Spring Rate\t\t14.185    lbs/in\r\n")));
        QCOMPARE(w.platform().printed.size(), std::size_t(0));
    }

    void printSendsTheReportUnlessCancelled() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        // One answer for each of the two commands below. The empty one cancels the first print,
        // the two blanks are accepted by the second.
        w.platform().textAnswers = {QString(), QStringLiteral("  ")};
        Bar(w, "mnuPrint")->trigger();
        QCOMPARE(w.platform().printed.size(), std::size_t(0));
        Bar(w, "mnuPrint")->trigger(); // blanks are a caption
        QCOMPARE(w.platform().printed.size(), std::size_t(1));
        // Checked for null before it is read. The printed text is the stored report plus one more
        // line break at its end.
        const QString* printed = w.platform().printedText();
        QVERIFY(printed != nullptr);
        QCOMPARE(*printed, QString::fromStdString(w.window().DetailsText) + QStringLiteral("\r\n"));
        QVERIFY(printed->startsWith(QStringLiteral("\t\t  \r\n")));
        // Printing must leave the clipboard alone, just as copying printed nothing.
        QCOMPARE(w.platform().clipboardSets, 0);
    }

    // A printer error, no printer (PDF declined) and a clipboard that cannot be set: each
    // failure is told once at most, and every box keeps its text.
    void failedOutputLeavesTheCheckerAsItWas() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        // SprTxt keeps the Screen Print caption by design.
        const auto boxTexts = [&w] {
            // Collects the line edits by type, not by a list of names, so a box added later is
            // covered too.
            QStringList texts;
            for (QLineEdit* edit : w->findChildren<QLineEdit*>())
                if (edit != w.box("SprTxt")) texts << edit->text();
            return texts;
        };
        const QStringList before = boxTexts();
        // The value behind the box is compared as well, as unchanged text alone would not prove
        // that the state was kept.
        const double freeLength = w.state().FreLng;

        w.platform().printFails = true;
        Bar(w, "mnuPrint")->trigger();
        QCOMPARE(w.platform().failures.size(), std::size_t(1));
        // With no default printer the command asks a question first. The answer no ends it there,
        // so the printer error still switched on above does not add a second failure.
        w.platform().defaultPrinter = false;
        w.platform().confirmAnswer = false;
        Bar(w, "MnuScrprnt")->trigger();
        QCOMPARE(w.platform().confirmQuestions.size(), std::size_t(1));
        QCOMPARE(w.platform().failures.size(), std::size_t(1)); // declining is no failure
        w.platform().clipboardFails = true;
        Bar(w, "mnuCopy")->trigger();
        QCOMPARE(w.platform().failures.size(), std::size_t(2));
        QVERIFY(w.platform().printed.empty());

        // Compared after the three failures, so a change made by one of them shows up here.
        QCOMPARE(boxTexts(), before);
        QCOMPARE(w.state().FreLng, freeLength);
        QVERIFY(!w.box("SprTxt")->isVisible());
    }

    void screenPrintShowsTheCaptionOnlyWhilePrinting() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        const QString before = w.text("SprRte");
        // A single answer for the first Screen Print. The cancelled one below sets its own.
        w.platform().textAnswers = {QStringLiteral("Spring 42")};
        CheckScreenPrintShowsTheCaptionOnlyWhilePrinting(w, "MnuScrprnt", kDefault,
                                                         QStringLiteral("Spring 42"));
        if (QTest::currentTestFailed()) return;
        QCOMPARE(w.text("SprRte"), before);
        // Screen Print leaves the details report alone.
        QVERIFY(w.window().DetailsText.empty());
        QVERIFY(!w.window().DetailsCancelled);

        // An emptied answer prints nothing and never shows the caption box.
        bool shown = false;
        // The hook runs when something is printed, so shown staying false proves that no print was
        // begun. It refers to a local variable and is therefore taken off again before the test
        // ends.
        w.platform().onPrint = [&](const ui::PrintJob&) { shown = true; };
        w.platform().textAnswers = {QString()};
        Bar(w, "MnuScrprnt")->trigger();
        w.platform().onPrint = {};
        QVERIFY(!shown);
        // Still the one print from the first half of the test.
        QCOMPARE(w.platform().printed.size(), std::size_t(1));
        QVERIFY(!w.box("SprTxt")->isVisible());
    }

    void ctrlAStartsScreenPrintFromAnyControl() {
        for (const char* name : {"FreLng", "SolStr", "ImpUni", "MtlTyp"}) {
            // A new window for each control, so the prompts and prints are counted from zero.
            Window w;
            QVERIFY(w.active());
            w->control(name)->setFocus(Qt::MouseFocusReason);
            // Makes sure that the key really goes to the named control. A QLineEdit by itself
            // takes Ctrl+A as Select All, so the text boxes are the cases where the shortcut has
            // to win.
            QCOMPARE(w.focused()->objectName(), QString::fromLatin1(name));
            QTest::keyClick(w.focused(), Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(w.platform().prompts.size(), std::size_t(1));
            QCOMPARE(w.platform().prompts.back().title, QStringLiteral("Screen Print"));
            QCOMPARE(w.platform().printed.size(), std::size_t(1));
        }
    }

    void helpWindowHidesOnExitKeepsEditsAndIsDestroyedByClosing() {
        Window w;
        QVERIFY(w.active());
        Bar(w, "mnuHelp")->trigger();
        // A QPointer turns null when its object is destroyed. That is how the test tells a hidden
        // help window from a deleted one.
        QPointer<ui::HelpWindow> help = ui::FindHelp("Comp_Help");
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("Compression Spring Help Details"));
        const QString text = ui::HelpText(springcheck::compression::WindowDefinition().help);
        QCOMPARE(text.count(QStringLiteral("\r\n")), 21);
        QVERIFY(text.startsWith(
            QStringLiteral("    Spring Design Help File - for Compression Springs\r\n\r\n")));
        QVERIFY(text.endsWith(QStringLiteral("\t\t- Spring Formulae make approximations")));
        // The text box gives its lines back with LF alone, so the expected text is converted. It
        // is copied first because replace() changes the string it is called on.
        QCOMPARE(help->textBox()->toPlainText(), QString(text).replace("\r\n", "\n"));
        QCOMPARE(help->textBox()->palette().color(QPalette::Base), QColor(0, 255, 255));
        QCOMPARE(help->palette().color(QPalette::Window), kWhite);
        QCOMPARE(help->textBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(help->textBox()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(!help->textBox()->isReadOnly());
        help->activateWindow();
        // Keyboard focus exists just in the active window, so the test waits for that before it
        // asks which widget has it.
        QVERIFY(QTest::qWaitForWindowActive(help));
        QCOMPARE(QApplication::focusWidget(), help->textBox());

        QTest::keyClicks(help->textBox(), QStringLiteral("my note "));
        // Exit hides the window and keeps the object. The next Help command shows the same one,
        // with the typed note still in it.
        help->exitButton()->click();
        QVERIFY(help);
        QVERIFY(!help->isVisible());
        Bar(w, "mnuHelp")->trigger();
        QCOMPARE(ui::FindHelp("Comp_Help"), help.data());
        QVERIFY(help->isVisible());
        QVERIFY(help->textBox()->toPlainText().contains(QStringLiteral("my note ")));

        // Closing, unlike Exit, destroys the window. The Help command after it builds another from
        // the original text, without the note.
        help->close();
        DeleteClosed();
        QVERIFY(!help);
        QCOMPARE(ui::FindHelp("Comp_Help"), nullptr);
        Bar(w, "mnuHelp")->trigger();
        QVERIFY(ui::FindHelp("Comp_Help") != nullptr);
        QVERIFY(!ui::FindHelp("Comp_Help")->textBox()->toPlainText().contains("my note"));
    }

    void accessKeysOfBarCommands() {
        Window w;
        QVERIFY(w.active());
        QTest::keyClick(w.focused(), Qt::Key_H, Qt::AltModifier);
        // Tried repeatedly, since the key press may lead to the command only after further events
        // have run.
        QTRY_VERIFY(ui::FindHelp("Comp_Help") != nullptr);
        QVERIFY(ui::FindHelp("Comp_Help")->isVisible());
    }

    void otherCheckersComeFromTheRegistry() {
        Window w;
        QVERIFY(w.active());
        // Nothing registered yet: the commands do nothing.
        Bar(w, "mnuTension")->trigger();
        Bar(w, "mnuTorsion")->trigger();
        QCOMPARE(ui::FindChecker("tension"), nullptr);
        QCOMPARE(ui::FindChecker("torsion"), nullptr);

        // Counted through a shared count: the registration outlives this test.
        auto count = std::make_shared<int>(0);
        // Reads the shared number under a short name. The factory holds its own share, so the
        // count lives as long as the registration does.
        const int& made = *count;
        ui::RegisterChecker("tension", [count]() -> QWidget* {
            ++*count;
            auto* window = new QWidget;
            // Lets close() below destroy the window. DeleteClosed() then carries out the pending
            // deletion.
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->setObjectName(QStringLiteral("Tens_Form1"));
            return window;
        });
        Bar(w, "mnuTension")->trigger();
        QPointer<QWidget> tension = ui::FindChecker("tension");
        QVERIFY(tension);
        QVERIFY(tension->isVisible());
        Bar(w, "mnuTension")->trigger(); // the one window again
        // Two commands but one call of the factory: while a window exists, it is shown again.
        QCOMPARE(made, 1);
        QCOMPARE(ui::FindChecker("tension"), tension.data());
        QVERIFY(w->isVisible()); // the issuing window stays open

        tension->close();
        DeleteClosed();
        QVERIFY(!tension);
        Bar(w, "mnuTension")->trigger();
        // The closed window was forgotten, so the factory ran a second time.
        QCOMPARE(made, 2);

        // Each command shows its own checker.
        auto torsions = std::make_shared<int>(0);
        ui::RegisterChecker("torsion", [torsions]() -> QWidget* {
            ++*torsions;
            return new QWidget;
        });
        Bar(w, "mnuTorsion")->trigger();
        QCOMPARE(*torsions, 1);
        QCOMPARE(made, 2);
        QVERIFY(ui::FindChecker("torsion") != nullptr);
        QVERIFY(ui::FindChecker("torsion") != ui::FindChecker("tension"));
        // This plain QWidget is not set to delete itself on closing, and the second tension window
        // is still open, so both are deleted by hand and do not stay behind for later tests.
        delete ui::FindChecker("torsion");
        delete ui::FindChecker("tension");
    }

    void showingAnOpenCheckerBringsItForwardUnchanged() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        // Behind another window first: showing it again makes it the active window.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(ui::ShowChecker(springcheck::compression::kWindowId), w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // One typed and one calculated box, to show that the window was brought forward and not
        // filled anew.
        QCOMPARE(w.text("WirDia"), QStringLiteral("0.062"));
        QCOMPARE(w.text("SprRte"), QStringLiteral("14.185"));
    }

    void closeBoxDestroysTheCheckerAndItsValues() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        // Follows the first window past its end. The test does not go through w after the close.
        QPointer<ui::CheckerWindow> first = w.get();
        first->close();
        DeleteClosed();
        QVERIFY(!first);
        QCOMPARE(ui::FindChecker(springcheck::compression::kWindowId), nullptr);
        // With the old window gone, this makes a new one: its input is empty and its rate is back
        // at 0.000.
        auto* fresh =
            qobject_cast<ui::CheckerWindow*>(ui::ShowChecker(springcheck::compression::kWindowId));
        QVERIFY(fresh != nullptr);
        QCOMPARE(fresh->control<QLineEdit>("WirDia")->text(), QString());
        QCOMPARE(fresh->control<QLineEdit>("SprRte")->text(), QStringLiteral("0.000"));
        // Made by ShowChecker and not by the fixture, so the test deletes it itself.
        delete fresh;
    }

    void exitEndsTheProgram() {
        Window w;
        QVERIFY(w.active());
        CheckExitEndsTheProgram(w, "mnuExit");
    }

    void hidingTheLastShownHelpWindowEndsTheProgram() {
        // Declared before the window, so it is still there while the window is destroyed at the
        // end of the test, when the exit action may still refer to it. cleanup() removes the
        // action afterwards.
        int exits = 0;
        ui::SetExitAction([&exits] { ++exits; });
        Window w;
        QVERIFY(w.active());
        Bar(w, "mnuHelp")->trigger();
        ui::HelpWindow* help = ui::FindHelp("Comp_Help");
        // Hiding help must not end the program while another window is shown.
        help->exitButton()->click(); // the checker is still shown
        QCOMPARE(exits, 0);
        Bar(w, "mnuHelp")->trigger();
        // Now help is the last window shown, so its Exit button runs the exit action once.
        w->hide();
        help->exitButton()->click();
        QCOMPARE(exits, 1);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(WindowCommands)
#include "window_commands_test.moc"
