// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the compression window fits the place designed for it, whatever face the
// system puts in for "MS Sans Serif": each caption wrapped as its label wraps it, each box's
// text, the material names, the option and button captions and the frame titles. Checked
// at start, after each change of units and with both worked examples typed in.
#include "../../support/fit_test.h"
#include "window_fixture.h"

using namespace springcheck::compression::testing;
using namespace springcheck::ui::testing;

class WindowFit : public QObject {
    Q_OBJECT

private slots:
    void textsFit_data() { AddFitCases(); }

    void textsFit() {
        QFETCH(QStringList, steps);
        Window w;
        QVERIFY(w.active());
        CheckTextsFitAfter(w, steps, TypedExamples(w, kImperialExample, kMetricExample));
    }

    // The check sees a caption that its label cannot hold: one word too wide to wrap.
    void checkSeesACaptionThatDoesNotFit() {
        Window w;
        QVERIFY(w.active());
        QVERIFY(Misfits(*w.get()).isEmpty());
        w.label("StrUni")->setText(QStringLiteral("Nsqmmsqmmsqmm"));
        CheckMisfitsAre(*w.get(), {"StrUni"});
    }
};

QTEST_MAIN(WindowFit)
#include "window_fit_test.moc"
