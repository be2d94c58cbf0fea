// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the tension window fits the place designed for it, whatever face the system
// puts in for "MS Sans Serif" (see the shared fit checks): at start, after each change of
// units, with Body Ln selected, with both worked examples typed in and with "ERROR" shown.
#include "../../support/fit_test.h"
#include "window_fixture.h"

using namespace springcheck::tension::testing;
using namespace springcheck::ui::testing;

class WindowFit : public QObject {
    Q_OBJECT

private slots:
    void textsFit_data() {
        AddFitCases();
        QTest::newRow("Body Ln") << QStringList{QStringLiteral("BodLen")};
    }

    void textsFit() {
        QFETCH(QStringList, steps);
        Window w;
        QVERIFY(w.active());
        const WorkedExamples examples{
            .imperial =
                [&w] {
                    w.enterImperialExample();
                    QCOMPARE(w.text("SfeStr"), QStringLiteral("129,000"));
                },
            .metric =
                [&w] {
                    w.enterMetricExample();
                    QCOMPARE(w.text("MxsLen"), QStringLiteral("118.279"));
                },
        };
        CheckTextsFitAfter(w, steps, examples);
    }

    // The check sees a text that its place cannot hold: a note's word too wide to wrap, and
    // a number wider than its box.
    void checkSeesATextThatDoesNotFit() {
        Window w;
        QVERIFY(w.active());
        QVERIFY(Misfits(*w.get()).isEmpty());
        w.label("IntLab")->setText(QStringLiteral("Nsqmmsqmmsqmm"));
        w.box("LodTl1")->setText(QStringLiteral("123456789012"));
        CheckMisfitsAre(*w.get(), {"IntLab", "LodTl1"});
    }
};

QTEST_MAIN(WindowFit)
#include "window_fit_test.moc"
