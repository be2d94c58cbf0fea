// Every text of the torsion window fits the place designed for it, whatever face the system
// puts in for "MS Sans Serif": checked at start, after each change of units, with both
// worked examples typed in and with "ERROR" shown.
#include "../support/fit_checks.h"
#include "window_fixture.h"

using namespace springcheck::torsion::testing;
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
        QTest::newRow("Imperial example") << QStringList{QStringLiteral("imperial example")};
        QTest::newRow("Metric example")
            << QStringList{QStringLiteral("MetUni"), QStringLiteral("metric example")};
        QTest::newRow("ERROR shown") << QStringList{QStringLiteral("wire thicker than mean")};
    }

    void textsFit() {
        QFETCH(QStringList, steps);
        Window w;
        QVERIFY(w.active());
        for (const QString& step : steps) {
            if (step == QLatin1String("imperial example"))
                w.enter(kImperialExample);
            else if (step == QLatin1String("metric example"))
                w.enter(kMetricExample);
            else if (step == QLatin1String("wire thicker than mean")) {
                w.type("WirDia", "0.6");
                w.type("MenDia", "0.5");
                w.tab();
                QCOMPARE(w.label("ErrLab")->text(), QStringLiteral("ERROR"));
            } else
                w.click(qPrintable(step));
        }
        // The Metric rate "2,837.860" in SprRte's 12 points is wider than its box in the
        // designed face: it must show whole in a narrower one.
        const QStringList faults = Misfits(*w.get());
        // One line each: a failure message alone would be cut short.
        for (const QString& fault : faults) qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("%1 texts do not fit").arg(faults.size())));
    }
};

QTEST_MAIN(WindowFit)
#include "window_fit_test.moc"
