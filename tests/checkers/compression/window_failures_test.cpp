// SPDX-License-Identifier: GPL-3.0-or-later
// Faults injected into the compression window's commands, through the fake platform and the real
// one, and other windows closed around it: the window stays exactly as it was, the program
// runs on, and only a failed print or copy is told.
#include "../../support/failure_checks.h"
#include "window_fixture.h"

using namespace springcheck::compression::testing;
using namespace springcheck::ui::testing;

class WindowFailures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // No printer, whatever the machine has: the real platform must find none.
        qputenv("CUPS_SERVER", "/nonexistent/springcheck-test.sock");
    }

    void injectedFaultsChangeNothing() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        CheckInjectedFaultsChangeNothing(w, "MnuScrprnt", "FreLng");
    }

    void realDialogsCancelledChangeNothing() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        CheckRealDialogsCancelledChangeNothing(w, "MnuScrprnt", "WirDia");
    }

    void closingWindowsAroundTheCheckerEndsNothing() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        CheckClosingWindowsAroundTheChecker(w, springcheck::compression::kWindowId,
                                            {"FreLng", "2.5"}, "LodLd1");
    }
};

QTEST_MAIN(WindowFailures)
#include "window_failures_test.moc"
