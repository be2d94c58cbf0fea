// Every text of the tension window fits the place designed for it, whatever face the system
// puts in for "MS Sans Serif" (see the shared fit checks): at start, after each change of
// units, with both worked examples typed in and with "ERROR" shown.
#include "../support/fit_checks.h"
#include "window_fixture.h"

using namespace springcheck::tension::testing;
using springcheck::ui::testing::Misfits;

class WindowFit : public QObject {
    Q_OBJECT

private slots:
    void textsFit_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("at start") << QStringList{};
        QTest::newRow("Metric") << QStringList{QStringLiteral("MetUni")};
        QTest::newRow("Metric, then Imperial")
            << QStringList{QStringLiteral("MetUni"), QStringLiteral("ImpUni")};
        QTest::newRow("Body Ln") << QStringList{QStringLiteral("BodLen")};
        QTest::newRow("Imperial example") << QStringList{QStringLiteral("imperial example")};
        QTest::newRow("Metric example") << QStringList{QStringLiteral("metric example")};
        QTest::newRow("ERROR shown") << QStringList{QStringLiteral("wire thicker than mean")};
    }

    void textsFit() {
        QFETCH(QStringList, steps);
        Window w;
        QVERIFY(w.active());
        for (const QString& step : steps) {
            if (step == QLatin1String("imperial example")) {
                w.enterImperialExample();
                QCOMPARE(w.text("SfeStr"), QStringLiteral("129,000"));
            } else if (step == QLatin1String("metric example")) {
                w.enterMetricExample();
                QCOMPARE(w.text("MxsLen"), QStringLiteral("118.279"));
            } else if (step == QLatin1String("wire thicker than mean")) {
                w.type("WirDia", "0.6");
                w.type("MenDia", "0.5");
                w.tab();
                QCOMPARE(w.caption("ErrLab"), QStringLiteral("ERROR"));
            } else {
                w.click(qPrintable(step));
            }
        }
        const QStringList faults = Misfits(*w.get());
        // One line each: a failure message alone would be cut short.
        for (const QString& fault : faults) qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("%1 texts do not fit").arg(faults.size())));
    }

    // The check sees a text that its place cannot hold: a note's word too wide to wrap, and
    // a number wider than its box.
    void checkSeesATextThatDoesNotFit() {
        Window w;
        QVERIFY(w.active());
        QVERIFY(Misfits(*w.get()).isEmpty());
        w.label("IntLab")->setText(QStringLiteral("Nsqmmsqmmsqmm"));
        w.box("LodTl1")->setText(QStringLiteral("123456789012"));
        const QStringList faults = Misfits(*w.get());
        QCOMPARE(faults.size(), 2);
        QVERIFY(faults[0].startsWith(QStringLiteral("IntLab ")) ||
                faults[1].startsWith(QStringLiteral("IntLab ")));
        QVERIFY(faults[0].startsWith(QStringLiteral("LodTl1 ")) ||
                faults[1].startsWith(QStringLiteral("LodTl1 ")));
    }
};

QTEST_MAIN(WindowFit)
#include "window_fit_test.moc"
