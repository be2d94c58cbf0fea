// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the torsion window fits the place designed for it, whatever face the system
// puts in for "MS Sans Serif": checked at start, after each change of units, with both
// worked examples typed in and with "ERROR" shown.
#include "../../support/fit_test.h"
#include "window_fixture.h"

using namespace springcheck::torsion::testing;
using namespace springcheck::ui::testing;

class WindowFit : public QObject {
    Q_OBJECT

private slots:
    void textsFit_data() { AddFitCases(); }

    // The Metric rate "2,837.860" in SprRte's 12 points is wider than its box in the
    // designed face: it must show whole in a narrower one.
    void textsFit() {
        QFETCH(QStringList, steps);
        Window w;
        QVERIFY(w.active());
        CheckTextsFitAfter(w, steps, TypedExamples(w, kImperialExample, kMetricExample));
    }
};

QTEST_MAIN(WindowFit)
#include "window_fit_test.moc"
