// Every text of the compression window fits the place designed for it, whatever face the
// system puts in for "MS Sans Serif": each caption wrapped as its label wraps it, each box's
// text, the material names, the option and button captions and the frame titles. Checked
// at start, after each change of units and with both worked examples typed in.
#include "../support/fit_checks.h"
#include "window_fixture.h"

using namespace springcheck::compression::testing;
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
        const QStringList faults = Misfits(*w.get());
        // One line each: a failure message alone would be cut short.
        for (const QString& fault : faults) qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("%1 texts do not fit").arg(faults.size())));
    }

    // The check sees a caption that its label cannot hold: one word too wide to wrap.
    void checkSeesACaptionThatDoesNotFit() {
        Window w;
        QVERIFY(w.active());
        QVERIFY(Misfits(*w.get()).isEmpty());
        w.label("StrUni")->setText(QStringLiteral("Nsqmmsqmmsqmm"));
        const QStringList faults = Misfits(*w.get());
        QCOMPARE(faults.size(), 1);
        QVERIFY(faults.front().startsWith(QStringLiteral("StrUni ")));
    }
};

QTEST_MAIN(WindowFit)
#include "window_fit_test.moc"
