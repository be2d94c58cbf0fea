// SPDX-License-Identifier: GPL-3.0-or-later
// The tension window's commands: Copy and Print with the tension report and its preset
// caption, Screen Print with its prompt, Help with Tens_Help, and Exit. (The shell tests
// show the other checkers from its menu bar.)
#include "../../support/command_checks.h"
#include "window_fixture.h"

#include "ui/help_window.h"

#include <QAction>
#include <QPlainTextEdit>

using namespace springcheck::tension::testing;
using namespace springcheck::ui::testing;
namespace ui = springcheck::ui;

namespace {

// Drives the menu commands of a real tension window and looks at what reaches the test platform:
// the clipboard, the printed text and the prompts. A test opens its own Window, waits until it is
// active, types in a worked example where the command needs one, and then triggers the command by
// its menu name or by a key. Checks shared with other checkers come from the support header and
// take the window, the command name and the caption.
const QString kDefault = QStringLiteral("Tension Spring Details Check");

// The callers use the action at once, so name has to be that of an existing menu item.
QAction* Bar(Window& w, const char* name) {
    return w->menuAction(name);
}

} // namespace

class WindowCommands : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function, even a failed one, so an exit action set during
    // one test does not carry over to the next.
    void cleanup() { ui::SetExitAction({}); }

    void copyPutsTheTensionReportOnTheClipboard() {
        Window w;
        QVERIFY(w.active());
        w.enterImperialExample();
        Bar(w, "mnuCopy")->trigger(); // preset accepted
        QCOMPARE(w.platform().prompts.size(), std::size_t(1));
        CheckCopiedWithThePreset(w, kDefault);
        // A failed check inside a helper function returns from that helper alone, so the test has
        // to ask before it goes on.
        if (QTest::currentTestFailed()) return;
        const QString text = w.platform().clipboard;
        // The boxes as shown, the unit captions as at start, the loop form from the options.
        const char* const lines[] = {
            "\t\tTension Spring Details Check\r\n",
            "Material:\t\tMusic Wire\r\n",
            "Loops:\t\t\tFull Loops\r\n",
            "Active Coils:\t\t20.0\r\n",
            "Body Length:\t\t1.302\r\n",
            "Spring Rate\t\t8.496    lbs/in\r\n",
            "Loaded Length:\t\t2.250\t\t2.750    in.\r\n",
            "Stress at L/Len:\t\t26,551\t\t53,102    lbs/ sq in\r\n",
            "Max Load for Safe Stress:\t\t\t20.640    lbs\r\n",
            "Weight/1,000:\t\t13.383    Kgs.\r\n",
        };
        // The CR LF in the expected texts pins the line's end: a remark added after "lbs/ sq in"
        // would break the match.
        for (const char* line : lines) QVERIFY2(text.contains(QString::fromLatin1(line)), line);
    }

    void copyInMetricAndCancelledCopy() {
        Window w;
        QVERIFY(w.active());
        w.enterMetricExample();
        CheckCancelledCopyThenCopy(w, "mnuCopy");
        if (QTest::currentTestFailed()) return;
        const QString text = w.platform().clipboard;
        for (const char* line : {"Units:\t\t\tMetric\r\n", "Loops:\t\t\tHalf Loops\r\n",
                                 "Wire Dia:\t\t1.600    mm.\r\n"})
            QVERIFY2(text.contains(QString::fromLatin1(line)), line);
    }

    void printSendsTheReport() {
        Window w;
        QVERIFY(w.active());
        w.enterImperialExample();
        // Has to be set before the trigger, since the prompt is answered while the command runs.
        w.platform().textAnswers = {QStringLiteral("Spring 7")};
        Bar(w, "mnuPrint")->trigger();
        // A pointer, null if nothing was printed, hence the check before it is used.
        const QString* printed = w.platform().printedText();
        QVERIFY(printed != nullptr);
        QVERIFY(printed->startsWith(QStringLiteral("\t\tSpring 7\r\n")));
        QVERIFY(printed->contains(QStringLiteral("Free Length:\t\t1.750    in.\r\n")));
        // Print leaves the clipboard alone.
        QCOMPARE(w.platform().clipboardSets, 0);
    }

    void screenPrintAsksWithTheTensionCaption() {
        Window w;
        QVERIFY(w.active());
        w.enterImperialExample();
        CheckScreenPrintShowsTheCaptionOnlyWhilePrinting(w, "mnuScreen", kDefault, kDefault);
    }

    void helpShowsTheTensionHelp() {
        Window w;
        QVERIFY(w.active());
        // Takes the keyboard route, Alt+H sent to whatever has the focus, rather than triggering
        // the menu action.
        QTest::keyClick(w.focused(), Qt::Key_H, Qt::AltModifier);
        // Keeps processing events until the help window exists or the time runs out, so the lookup
        // below finds it.
        QTRY_VERIFY(ui::FindHelp("Tens_Help") != nullptr);
        ui::HelpWindow* help = ui::FindHelp("Tens_Help");
        QVERIFY(help->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("Tension Spring Help Details"));
        QVERIFY(help->textBox()->toPlainText().startsWith(
            QStringLiteral("    Spring Design Help File - for Tension Springs\n")));
    }

    void exitEndsTheProgram() {
        Window w;
        QVERIFY(w.active());
        CheckExitEndsTheProgram(w, "mnuExit");
    }
};

QTEST_MAIN(WindowCommands)
#include "window_commands_test.moc"
