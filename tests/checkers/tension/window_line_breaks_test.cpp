// SPDX-License-Identifier: GPL-3.0-or-later
// Line breaks in the tension window: no box keeps one, whatever is pasted into it, and the
// report made after such pastes ends its lines in CR LF only.
#include "../../support/line_break_checks.h"
#include "window_fixture.h"

using namespace springcheck::tension::testing;
using namespace springcheck::ui::testing;

class WindowLineBreaks : public QObject {
    Q_OBJECT

private slots:
    void everyBoxKeepsTheTextBeforeALineBreak() {
        Window w;
        QVERIFY(w.active());
        w.enterImperialExample();
        CheckEveryBoxKeepsTheTextBeforeALineBreak(w);
    }

    void reportAfterPastedLineBreaksEndsItsLinesInCrLf() {
        Window w;
        QVERIFY(w.active());
        w.enterImperialExample();
        CheckReportAfterPastedLineBreaksEndsItsLinesInCrLf(w, "mnuCopy");
    }
};

QTEST_MAIN(WindowLineBreaks)
#include "window_line_breaks_test.moc"
