// SPDX-License-Identifier: GPL-3.0-or-later
// The six windows of the program together: every checker's menu commands show the window
// they name, built on first use and brought forward unchanged afterwards; a closed checker
// comes back fresh; the program ends on Exit and when its last window closes.
#include "../support/fake_platform.h"
#include "app/checkers.h"
#include "ui/checker_window.h"
#include "ui/help_window.h"
#include "ui/shell.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace ui = springcheck::ui;

namespace {

// One row reads: in the checker `from`, fire `action`, then expect a visible top-level window
// captioned `shows`. The caption must match exactly, since Shown compares whole titles.
struct Command {
    const char* from;   // checker id
    const char* action; // menu bar command
    const char* shows;  // window title
};

// Every bar command of every checker that shows another window.
constexpr Command kCommands[] = {
    {"compression", "mnuTension", "Tension Spring Checker"},
    {"compression", "mnuTorsion", "Torsion Spring Checker"},
    {"compression", "mnuHelp", "Compression Spring Help Details"},
    {"tension", "mnuComp", "Compression Spring Checker"},
    {"tension", "mnuTors", "Torsion Spring Checker"},
    {"tension", "mnuHelp", "Tension Spring Help Details"},
    {"torsion", "mnuComp", "Compression Spring Checker"},
    {"torsion", "mnuTens", "Tension Spring Checker"},
    {"torsion", "mnuHelp", "Torsion Spring Help Details"},
};

// Looks the window up afresh on every call, so no test keeps a stale pointer by accident. Gives
// null while that checker has not been built; callers that dereference the result need it open
// first.
ui::CheckerWindow* Checker(std::string_view id) {
    return qobject_cast<ui::CheckerWindow*>(ui::FindChecker(id));
}

// Fires the action itself rather than a mouse click, then runs pending events so the effects are
// in place on return. The checker `id` must already exist.
void Trigger(std::string_view id, const char* action) {
    Checker(id)->menuAction(action)->trigger();
    QCoreApplication::processEvents();
}

// A hidden window counts as absent here, even if its object still lives.
QWidget* Shown(const char* title) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == QLatin1String(title)) return widget;
    return nullptr;
}

// Qt holds back deleteLater() deletions until control returns to an event loop, and
// processEvents() in a test does not carry them out. Sending them explicitly, for all receivers,
// destroys closed windows at once.
void DeleteClosed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        springcheck::app::RegisterCheckers();
        ui::ShowChecker(springcheck::app::FirstChecker());
    }
    void cleanup() {
        // Dropped first because a test's action may hold a reference to a local counter that is
        // gone by now.
        ui::SetExitAction({});
        ui::DestroyAllWindows();
        DeleteClosed();
    }

    void theProgramStartsWithTheCompressionCheckerAlone() {
        QVERIFY(Shown("Compression Spring Checker") != nullptr);
        // The other checkers are built only when first shown.
        QCOMPARE(ui::FindChecker("tension"), nullptr);
        QCOMPARE(ui::FindChecker("torsion"), nullptr);
    }

    void everyCommandShowsTheWindowItNames() {
        // Both must be open before the loop, as Trigger dereferences the checker a row starts
        // from. The six rows that name a checker therefore find `before` set, while the three help
        // rows start with null and skip the pointer comparison.
        ui::ShowChecker("tension");
        ui::ShowChecker("torsion");
        for (const Command& c : kCommands) {
            QWidget* before = Shown(c.shows);
            Trigger(c.from, c.action);
            QWidget* shown = Shown(c.shows);
            QVERIFY2(shown != nullptr, c.action);
            // Activation comes from the window system with a delay, so this polls instead of
            // testing once.
            QTRY_VERIFY2(shown->isActiveWindow(), c.action);
            // An open window comes forward as it is, not built again.
            if (before != nullptr) QCOMPARE(shown, before);
        }
    }

    void aShownCheckerComesForwardUnchanged() {
        ui::FakePlatform platform;
        Trigger("compression", "mnuTension");
        ui::CheckerWindow* tension = Checker("tension");
        tension->control<QLineEdit>("WirDia")->setText(QStringLiteral("0.062"));
        Trigger("compression", "mnuTension");
        QCOMPARE(Checker("tension"), tension);
        QCOMPARE(tension->control<QLineEdit>("WirDia")->text(), QStringLiteral("0.062"));
    }

    void aClosedCheckerComesBackFresh() {
        ui::FakePlatform platform;
        Trigger("compression", "mnuTension");
        // A QPointer turns null when its window is destroyed, which is how the deletion is proved
        // below.
        QPointer<ui::CheckerWindow> tension = Checker("tension");
        // These three inputs all differ from the starting state checked at the end: ImpUni
        // checked, index 0 and an empty box.
        tension->control<QRadioButton>("MetUni")->click();
        tension->control<QComboBox>("MtlTyp")->setCurrentIndex(3);
        tension->control<QLineEdit>("WirDia")->setText(QStringLiteral("1.6"));
        tension->close();
        DeleteClosed();
        QVERIFY(tension.isNull());
        QVERIFY(Shown("Compression Spring Checker") != nullptr); // the others stay

        Trigger("compression", "mnuTension");
        ui::CheckerWindow* fresh = Checker("tension");
        QVERIFY(fresh != nullptr);
        QVERIFY(fresh->control<QRadioButton>("ImpUni")->isChecked());
        QCOMPARE(fresh->control<QComboBox>("MtlTyp")->currentIndex(), 0);
        QCOMPARE(fresh->control<QLineEdit>("WirDia")->text(), QString());
    }

    void allSixWindowsCanBeOpenTogether() {
        // Row order matters: the first two rows open tension and torsion from compression, before
        // later rows trigger commands in them.
        for (const Command& c : kCommands) Trigger(c.from, c.action);
        for (const char* title : {"Compression Spring Checker", "Tension Spring Checker",
                                  "Torsion Spring Checker", "Compression Spring Help Details",
                                  "Tension Spring Help Details", "Torsion Spring Help Details"})
            QVERIFY2(Shown(title) != nullptr, title);
    }

    void exitInAnyCheckerEndsTheProgramWithoutAsking() {
        for (const char* id : {"compression", "tension", "torsion"}) {
            // A new fake and a new counter for each pass, so one checker's Exit cannot be credited
            // to the next.
            ui::FakePlatform platform;
            int exits = 0;
            ui::SetExitAction([&exits] { ++exits; });
            ui::ShowChecker(id);
            // The entry goes into the compression window whichever checker exits, so there is
            // input present when Exit must not ask.
            Checker("compression")->control<QLineEdit>("WirDia")->setText(QStringLiteral("0.5"));
            Trigger(id, "mnuExit");
            QCOMPARE(exits, 1);
            QVERIFY(platform.prompts.empty());
            QVERIFY(platform.confirmQuestions.empty());
        }
    }

    void theProgramEndsWhenItsLastWindowCloses() {
        Trigger("compression", "mnuTorsion");
        Trigger("torsion", "mnuHelp");
        // Each step closes one window; the program must still run at every step but the last.
        std::vector<std::function<void()>> steps = {
            [] { Checker("torsion")->close(); },
            [] { Checker("compression")->close(); }, // the help window is still shown
            [] { ui::FindHelp("Tors_Help")->close(); },
        };
        std::size_t done = 0;
        // The number of closed windows after which a later tick proved the event loop alive.
        std::size_t runningAfter = 0;
        QTimer stepper;
        stepper.setInterval(20);
        connect(&stepper, &QTimer::timeout, [&] {
            if (done > 0) runningAfter = done; // this tick came: still running
            // The count goes up before the step runs. Ticks one to three close a window each, and
            // ticks two and three set runningAfter to 1 and 2. A fourth tick would set it to 3 and
            // fail the last comparison.
            if (done < steps.size()) steps[done++]();
        });
        stepper.start();
        // The non-zero code makes the status check fail instead of leaving the test hanging.
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // never ends: fail
        const int status = QApplication::exec();
        QCOMPARE(status, 0);
        QCOMPARE(done, steps.size());
        QCOMPARE(runningAfter, steps.size() - 1);
    }
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
