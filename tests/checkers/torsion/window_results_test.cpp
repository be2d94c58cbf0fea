// SPDX-License-Identifier: GPL-3.0-or-later
// What the torsion window shows: both worked examples typed in, box by box and mark by mark,
// the error label and beep, the stress colours that a skipped working point keeps, the unit
// captions and the result boxes that the user may type into.
#include "../../support/result_checks.h"
#include "window_fixture.h"

#include "core/numeric_text.h"
#include "examples.h"

#include <QStringList>

using namespace springcheck;
using namespace springcheck::torsion::testing;
using namespace springcheck::ui::testing;
using torsion::TorsState;

namespace {

const char* const kResultBoxes[] = {
    "ModEls", "WgtThs", "SolLen", "SfeStr", "SprRte", "SprInd",
    "LodLd1", "LodSt1", "FltLd1", "LodLd2", "LodSt2", "FltLd2",
};

const char* const kMarkedBoxes[] = {"SprInd", "LodSt1", "LodSt2"};

// The unit labels and their captions at start, after "Metric" and after "Imperial".
const UnitCaptions kUnitCaptions[] = {
    {"Ld1Uni", "lbs.ins", "N.mm", "lbs.ins"},
    {"Ld2Uni", "lbs.ins", "N.mm", "lbs.ins"},
    {"SrtUni", "lbs.ins / Rev", "N.mm  / Rev", "lbs.ins  / Rev"},
    {"St1Uni", "lbs/ sq.in", "N/ sq.mm.", "lbs/ sq.in."},
    {"St2Uni", "lbs/ sq.in", "N/ sq.mm.", "lbs/ sq.in."},
    {"ModUni", "lbs/ sq.in", "N/ sq.mm.", "lbs/ sq.in."},
    {"StrUni", "lbs/ sq in", "N/ sq.mm.", "lbs/ sq.in."},
    {"GenUni", "Dimensions in Inches", "Dimensions in mm", "Dimensions in Inches"},
};

} // namespace

class WindowResults : public QObject {
    Q_OBJECT

private slots:
    void workedExamples_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("texts"); // in the order of kResultBoxes
        QTest::newRow("Imperial") << false
                                  << QStringList{"30 x 10M", "10.066", "0.560",   "127,000",
                                                 "26.337",   "9.00",   "4.390",   "95,398",
                                                 "6.000",    "6.584",  "143,098", "9.000"};
        QTest::newRow("Metric") << true
                                << QStringList{"206.88 x 10K", "9.592",   "14.000",  "876",
                                               "2,837.860",    "9.00",    "472.977", "658",
                                               "6.000",        "709.465", "987",     "9.000"};
    }

    void workedExamples() {
        QFETCH(bool, metric);
        QFETCH(QStringList, texts);
        Window w;
        QVERIFY(w.active());
        if (metric) {
            w.click("MetUni");
            w.enter(kMetricExample);
        } else {
            w.enter(kImperialExample);
        }
        // The window holds the worked example's numbers.
        const torsion::examples::Example example =
            metric ? torsion::examples::Metric() : torsion::examples::Imperial();
        for (const torsion::InputField& field : torsion::InputFields())
            QVERIFY2(qFuzzyCompare(w.state().*field.value, example.state.*field.value),
                     field.box.data());
        QCOMPARE(w.options().units, example.options.units);
        QCOMPARE(w.options().material, 0);
        // Derived by the interlock from the typed mean diameter, then the wire's own rewrite.
        QCOMPARE(w.text("OutDia"), QString::fromLatin1(metric ? "20.000" : "0.800"));
        QCOMPARE(w.text("InsDia"), QString::fromLatin1(metric ? "16.000" : "0.640"));
        QCOMPARE(w.text("WirDia"), QString::fromLatin1(metric ? "2.000" : "0.080"));

        CompareTexts(w, kResultBoxes, texts);
        if (QTest::currentTestFailed()) return;
        // Stress 2 over the safe stress: white on red; the index and stress 1 black on white.
        QCOMPARE(w.fore("LodSt2"), kWhite);
        QCOMPARE(w.back("LodSt2"), kRed);
        for (const char* box : {"SprInd", "LodSt1"}) {
            QCOMPARE(w.fore(box), kBlack);
            QCOMPARE(w.back(box), kWhite);
        }
        QCOMPARE(w.label("ErrLab")->text(), QString());

        // Every result box and mark is what the calculation gives for the values the window
        // holds now.
        TorsState again = w.state();
        CheckShowsTheCalculation(w, torsion::RecalcSpring(again, w.options()), kMarkedBoxes);
    }

    void wireThickerThanMeanShowsErrorAndBeepsOnEveryKeystroke() {
        Window w;
        QVERIFY(w.active());
        w.type("WirDia", "0.1");
        w.type("MenDia", "0.08"); // "0" and "." give D = 0; "08" give 0.0 and then 0.08
        QCOMPARE(w.label("ErrLab")->text(), QStringLiteral("ERROR"));
        QCOMPARE(w.text("SprInd"), QStringLiteral("0.80"));
        QCOMPARE(w.back("SprInd"), kRed);
        QCOMPARE(w.fore("SprInd"), kWhite);
        QCOMPARE(w.platform().beeps, 1);
        w.type("ActCls", "12"); // two keystrokes, two recalculations
        QCOMPARE(w.platform().beeps, 3);
        // A mean diameter above the wire again: the label empties, no more beeps.
        w.type("MenDia", "0.9");
        const int beeps = w.platform().beeps;
        QCOMPARE(w.label("ErrLab")->text(), QString());
        QCOMPARE(w.back("SprInd"), kWhite);
        w.type("ActCls", "6");
        QCOMPARE(w.platform().beeps, beeps);
    }

    void skippedWorkingPointKeepsItsStressColours() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        QCOMPARE(w.back("LodSt2"), kRed);
        // No loaded angle 2: torque, stress and tolerance 0, the red stays.
        w.erase("LodAng2");
        QCOMPARE(w.text("LodLd2"), QStringLiteral("0.000"));
        QCOMPARE(w.text("FltLd2"), QStringLiteral("0.000"));
        QCOMPARE(w.back("LodSt2"), kRed);
        // Point 1 is still computed.
        QCOMPARE(w.text("LodLd1"), QStringLiteral("4.390"));
        // A material without a safe stress (Nimonic, stiffer than carbon steel): stress 2 is
        // computed again, higher than before, and never over a safe stress.
        w.type("LodAng2", "90");
        constexpr int kNimonic = 8;
        TorsState expected = torsion::examples::Imperial().state;
        const RecalcOutput out = torsion::RecalcSpring(expected, {Units::Imperial, kNimonic});
        QVERIFY(expected.LodSt2 > 143098);
        w.list("MtlTyp")->setCurrentIndex(kNimonic);
        QCOMPARE(w.text("SfeStr"), QString::fromStdString(FormatValue(0, "###,###")));
        QCOMPARE(w.text("LodSt2"), QString::fromStdString(*out.text("LodSt2")));
        QCOMPARE(w.back("LodSt2"), kWhite);
        QCOMPARE(w.fore("LodSt2"), kBlack);
    }

    void unitCaptionsFollowTheUnitsOption() {
        Window w;
        QVERIFY(w.active());
        CheckUnitCaptionsFollowTheUnitsOption(w, kUnitCaptions);
    }

    void switchingUnitsKeepsTheTypedNumbers() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        w.click("MetUni");
        QCOMPARE(w.text("WirDia"), QStringLiteral("0.080"));
        QCOMPARE(w.state().WirDia, 0.08);
        QCOMPARE(w.text("ModEls"), QStringLiteral("206.88 x 10K"));
        // Read as millimetres now: f x E is 100 x 6.896 x 300 instead of 100,000 x 300.
        QCOMPARE(w.text("SprRte"), QString::fromStdString(
                                       FormatValue(26.33745 * 6.896 * 100 / 100000, "##,##0.000")));
        w.click("ImpUni");
        QCOMPARE(w.text("SprRte"), QStringLiteral("26.337"));
    }

    void typingIntoAResultBoxChangesNothingElseUntilTheNextRecalculation() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        const TorsState before = w.state();
        CheckTypingIntoResultBoxesChangesNothingElse(w, {"SprRte", "LodSt2", "ModEls"}, "99",
                                                     "WirDia");
        if (QTest::currentTestFailed()) return;
        QCOMPARE(w.state().SprRte, before.SprRte);
        QCOMPARE(w.state().LodSt2, before.LodSt2);
        QCOMPARE(w.state().WirDia, before.WirDia);
        QCOMPARE(w.back("LodSt2"), kRed);
        // The next recalculation writes them over.
        w.type("ActCls", "6");
        QCOMPARE(w.text("SprRte"), QStringLiteral("26.337"));
        QCOMPARE(w.text("LodSt2"), QStringLiteral("143,098"));
        QCOMPARE(w.text("ModEls"), QStringLiteral("30 x 10M"));
    }
};

QTEST_MAIN(WindowResults)
#include "window_results_test.moc"
