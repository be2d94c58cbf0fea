// SPDX-License-Identifier: GPL-3.0-or-later
// What the tension window shows: both worked examples typed in, the body length against the
// number of coils, the error colours and the beep, the unit captions, and result boxes
// typed into.
#include "../../support/result_checks.h"
#include "window_fixture.h"

#include "core/numeric_text.h"
#include "examples.h"

using namespace springcheck;
using namespace springcheck::tension;
using namespace springcheck::tension::testing;
using namespace springcheck::ui::testing;

namespace {

// Types values into the tension window as a user would and compares what the boxes, captions,
// colours and beep counter show. The worked examples are checked twice: against texts typed out
// here, and against RecalcSpring run on the same example without a window. The other slots start
// from a new window, usually with the imperial example, change one thing and check both what
// follows and what must stay. Order matters in them, because typing recalculates on each keystroke
// and leaving a box may rewrite its text and recalculate again.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The unit labels and their captions at start, after "Metric" and after "Imperial".
const UnitCaptions kUnitCaptions[] = {
    {"SldUni", "lbs", "N", "lbs"},
    {"Ld1Uni", "lbs", "N", "lbs"},
    {"Ld2Uni", "lbs", "N", "lbs"},
    {"BS1Uni", "lbs", "N", "lbs"},
    {"Bs2Uni", "lbs", "N", "lbs"},
    {"IntLab", " lbs", "N", "lbs"},
    {"SrtUni", "lbs/in", "N/mm", "lbs/in"},
    {"St1Uni", "lbs/ sq.in", "N/ sq.mm.", "lbs/ sq.in."},
    {"St2Uni", "lbs/ sq.in", "N/ sq.mm.", "lbs/ sq.in."},
    {"ModUni", "lbs/ sq.in", "N/ sq.mm.", "lbs/ sq.in."},
    {"StrUni", "lbs/ sq in", "N/ sq.mm.", "lbs/ sq.in."},
    {"SstUni", "", "", ""},
    {"GenUni", "Dimensions in Inches", "Dimensions in mm", "Dimensions in Inches"},
    {"Label1(12)", "Kgs", "Kgs", "Kgs"},
};

} // namespace

class WindowResults : public QObject {
    Q_OBJECT

private slots:
    // The index shows 0.00, yet this is no index below 1: with both diameters at 0 there is
    // neither an ERROR caption nor a beep.
    void freshWindowShowsZeros() {
        Window w;
        QVERIFY(w.active());
        // The text is a std::string, so a row can hold a literal or the result of FormatValue.
        struct Row {
            const char* box;
            std::string text;
        };
        // Where the pattern is "###,###" it has no 0 that forces a digit, so the text for zero is
        // taken from FormatValue instead of being typed out.
        const Row rows[] = {
            {"WgtThs", FormatValue(0, "#,##0.000")},
            {"SfeStr", FormatValue(0, "###,###")},
            {"MxsLen", "0.000"},
            {"SprRte", "0.000"},
            {"SprInd", "0.00"},
            {"MxsLod", "0.000"},
            {"LodLd1", "0.000"},
            {"LodSt1", FormatValue(0, "###,###")},
            {"FltLd1", "0.000"},
            {"BstLt1", "0.000"},
            {"BstLp1", "0.00"},
            {"LodLd2", "0.000"},
            {"LodSt2", FormatValue(0, "###,###")},
            {"FltLd2", "0.000"},
            {"BstLt2", "0.000"},
            {"BstLp2", "0.00"},
            {"IniTmi", "0.000"},
            {"IniTmx", "0.000"},
            {"BdyLen", ""},
            {"ModRig", "11.5 x 10M"},
        };
        for (const Row& row : rows) QCOMPARE(w.text(row.box), Q(row.text));
        QCOMPARE(w.caption("ErrLab"), QString());
        QCOMPARE(w.platform().beeps, 0);
    }

    void workedExamples_data() {
        QTest::addColumn<bool>("metric");
        QTest::addColumn<QStringList>("texts"); // in the order of kResultBoxes
        QTest::addColumn<QString>("bodyCaption");
        QTest::addColumn<QString>("outside");
        QTest::addColumn<QString>("inside");
        // The texts hang together, which helps when changing one: the body length is (20 + 1) x
        // 0.062 = 1.302, the index 0.5 / 0.062 = 8.06, and load 1 is 8.496 x (2.25 - 1.75) =
        // 4.248. The outside and inside diameters are 0.5 plus and minus 0.062.
        QTest::newRow("Imperial") << false
                                  << QStringList{"11.5 x 10M", "1.302",  "13.383", "129,000",
                                                 "4.179",      "8.496",  "8.06",   "20.640",
                                                 "4.248",      "26,551", "0.050",  "0.000",
                                                 "0.00",       "8.496",  "53,102", "0.050",
                                                 "0.000",      "0.00",   "2.056",  "3.365"}
                                  << "Body Len"
                                  << "0.562"
                                  << "0.438";
        // Here 40 is typed as a body length, so the second text is a number of coils: 40 / 1.6 - 1
        // = 24. The index is 12 / 1.6 = 7.50, and the length tolerance for load 1 is 10 % of 75 -
        // 60, which makes 1.500.
        QTest::newRow("Metric") << true << QStringList{"79.304 x 10K", "24.000", "14.822", "807",
                                                       "118.279",      "1.566",  "7.50",   "91.294",
                                                       "23.497",       "208",    "1.500",  "2.252",
                                                       "9.58",         "46.995", "415",    "2.400",
                                                       "2.722",        "5.79",   "12.083", "17.660"}
                                << "No Coils"
                                << "13.600"
                                << "10.400";
    }

    void workedExamples() {
        QFETCH(bool, metric);
        QFETCH(QStringList, texts);
        QFETCH(QString, bodyCaption);
        QFETCH(QString, outside);
        QFETCH(QString, inside);
        Window w;
        QVERIFY(w.active());
        if (metric)
            w.enterMetricExample();
        else
            w.enterImperialExample();

        // The typed texts, each rewritten on leaving its box; the coil diameters derived.
        const QStringList inputs = metric
                                       ? QStringList{"1.600",  outside,  "12.000", inside,   "40.0",
                                                     "60.000", "75.000", "10",     "90.000", "8"}
                                       : QStringList{"0.062", outside, "0.500", inside,  "20.0",
                                                     "1.750", "2.250", "10",    "2.750", "5"};
        // In the order of the inputs above: the two lists are matched by position, so a box added
        // to one needs its text in the other.
        const char* const boxes[] = {"WirDia", "OutDia", "MenDia", "InsDia", "ActCls",
                                     "FreLng", "LodLn1", "LodTl1", "LodLn2", "LodTl2"};
        for (int i = 0; i < inputs.size(); ++i) QCOMPARE(w.text(boxes[i]), inputs[i]);

        CompareTexts(w, kResultBoxes, texts);
        // A failed QCOMPARE inside the helper returns from the helper only, so the slot has to ask
        // and stop by itself.
        if (QTest::currentTestFailed()) return;
        QCOMPARE(w.caption("BdyCls"), bodyCaption);
        QCOMPARE(w.caption("ErrLab"), QString());
        for (const char* box : kMarkedBoxes) CompareMark(w, box, Mark::Normal);
        // The state holds coils whichever way they were entered: the metric box shows 40.0, a body
        // length, and the state 24.
        QCOMPARE(w.state().ActCls, metric ? 24.0 : 20.0);

        // The window holds the example's inputs and options, and shows every text, mark and
        // caption that the calculation gives for them.
        examples::Example e = metric ? examples::Metric() : examples::Imperial();
        const TensOptions options = w.options();
        QCOMPARE(options.units, e.options.units);
        QCOMPARE(options.material, e.options.material);
        QCOMPARE(options.loops, e.options.loops);
        QCOMPARE(options.coils, e.options.coils);
        // Compared as numbers, since leaving the box has rewritten the typed text, such as 20 to
        // "20.0".
        QCOMPARE(ParseNumber(options.actClsText), ParseNumber(e.options.actClsText));
        const TensState& s = w.state();
        // Compares the stored inputs one by one through member pointers. ActCls is not among them,
        // as its value in the state can be derived from the body length; it is checked above.
        for (auto field :
             {&TensState::WirDia, &TensState::MenDia, &TensState::FreLng, &TensState::LodLn1,
              &TensState::LodLn2, &TensState::LodTl1, &TensState::LodTl2})
            QCOMPARE(s.*field, e.state.*field);
        const RecalcOutput want = RecalcSpring(e.state, e.options);
        // One text for each result box; a differing count would mean that kResultBoxes and the
        // calculation have drifted apart.
        QCOMPARE(want.texts.size(), std::size(kResultBoxes));
        CheckShowsTheCalculation(w, want, kMarkedBoxes);
    }

    void bodyLengthOrNumberOfCoils() {
        Window w;
        QVERIFY(w.active());
        // Wire and coils are enough for this: the body length needs no coil diameter.
        w.enter({{"WirDia", "0.062"}, {"ActCls", "20"}});
        QCOMPARE(w.text("BdyLen"), QStringLiteral("1.302"));
        QCOMPARE(w.caption("BdyCls"), QStringLiteral("Body Len"));
        // The same 20 read as a body length: 20 / 0.062 - 1 coils.
        w.click("BodLen");
        QCOMPARE(w.text("BdyLen"), QStringLiteral("321.581"));
        QCOMPARE(w.caption("BdyCls"), QStringLiteral("No Coils"));
        // Only the meaning of the typed number changes with the option; its text stays.
        QCOMPARE(w.text("ActCls"), QStringLiteral("20.0"));
        w.click("NumCls");
        QCOMPARE(w.text("BdyLen"), QStringLiteral("1.302"));
        QCOMPARE(w.caption("BdyCls"), QStringLiteral("Body Len"));
        QCOMPARE(w.text("ActCls"), QStringLiteral("20.0"));
    }

    // Leaving the box turns "2" into "2.0", which is a change of text but not of value, so nothing
    // else may move.
    void bodyLengthRewrittenKeepsTheResults() {
        Window w;
        QVERIFY(w.active());
        w.enterImperialExample();
        w.click("BodLen");
        w.type("ActCls", "2");
        QCOMPARE(w.text("BdyLen"), QStringLiteral("31.258")); // 2 / 0.062 - 1 coils
        // Taken while the box still reads "2"; the one text expected to differ is put in by hand
        // below.
        auto before = w.boxTexts();
        const int beeps = w.platform().beeps;
        w.tab();
        QCOMPARE(w.text("ActCls"), QStringLiteral("2.0"));
        QCOMPARE(w.options().actClsText, std::string("2.0"));
        before[QStringLiteral("ActCls")] = QStringLiteral("2.0");
        QVERIFY(w.boxTexts() == before);
        QCOMPARE(w.platform().beeps, beeps);
        // The box shows 31.258, rounded to three decimals, but the state has to keep the full
        // quotient.
        QVERIFY(std::abs(w.state().ActCls - (2 / 0.062 - 1)) < 1e-12);
    }

    // With a free length of 1.75, a loaded length of 1.5 is 0.25 too short, so the load is 8.496 x
    // -0.25 = -2.124 and the length tolerance 10 % of -0.25 = -0.025. The negative results are
    // shown, and only the length is marked.
    void loadedLengthShorterThanFreeLengthIsInError() {
        Window w;
        QVERIFY(w.active());
        w.enterImperialExample();
        w.type("LodLn1", "1.5");
        CompareMark(w, "LodLn1", Mark::Error); // the pair replaces the highlight
        w.tab();
        QCOMPARE(w.text("LodLn1"), QStringLiteral("1.500"));
        QCOMPARE(w.text("LodLd1"), QStringLiteral("-2.124"));
        QCOMPARE(w.text("LodSt1"), QStringLiteral("-13,275"));
        QCOMPARE(w.text("FltLd1"), QStringLiteral("-0.025"));
        CompareMark(w, "LodLn1", Mark::Error);
        CompareMark(w, "LodSt1", Mark::Normal);
        // Emptied, its condition is skipped: it keeps the pair it had.
        w.erase("LodLn1");
        w.tab();
        QCOMPARE(w.text("LodLn1"), QStringLiteral("0.000"));
        // A length of 0 counts as not entered: the load is 0 and not 8.496 x -1.75.
        QCOMPARE(w.text("LodLd1"), QStringLiteral("0.000"));
        CompareMark(w, "LodLn1", Mark::Error);
        w.type("LodLn1", "2.25");
        w.tab();
        CompareMark(w, "LodLn1", Mark::Normal);
    }

    // The mean diameter goes in first, so the index passes from 0 straight to 0.3 / 0.5 = 0.6 when
    // the last digit of the wire arrives. Typed the other way round, the beeps would fall on other
    // keystrokes and the counts would change.
    void wireThickerThanMeanBeepsOnEveryKeystroke() {
        Window w;
        QVERIFY(w.active());
        w.type("MenDia", "0.3");
        w.type("WirDia", "0.5"); // "0" and "." leave d = 0; "5" makes C = 0.6
        QCOMPARE(w.platform().beeps, 1);
        QCOMPARE(w.caption("ErrLab"), QStringLiteral("ERROR"));
        CompareMark(w, "SprInd", Mark::Error);
        w.tab(); // the rewrite to "0.500" recalculates once more
        QCOMPARE(w.platform().beeps, 2);
        w.type("MenDia", "0.6"); // "0", "0." and "0.6": D = 0 twice, then C = 1.2
        QCOMPARE(w.caption("ErrLab"), QString());
        QCOMPARE(w.platform().beeps, 2);
    }

    // Going back to Imperial does not restore every opening caption: IntLab loses its leading
    // space, and St1Uni gains a full stop. The table therefore has a column for each of the three
    // moments.
    void unitCaptionsFollowTheUnitsOption() {
        Window w;
        QVERIFY(w.active());
        CheckUnitCaptionsFollowTheUnitsOption(w, kUnitCaptions);
    }

    void switchingUnitsKeepsTheTypedNumbers() {
        Window w;
        QVERIFY(w.active());
        w.enterImperialExample();
        w.click("MetUni");
        QCOMPARE(w.text("WirDia"), QStringLiteral("0.062"));
        // The state keeps 0.062 as well: the switch converts no input.
        QCOMPARE(w.state().WirDia, 0.062);
        // Read as millimetres now: the rate scales by 6.896 x 100 / 100000.
        QCOMPARE(w.text("SprRte"), Q(FormatValue(8.496 * 6.896 / 1000, "##,##0.000")));
        w.click("ImpUni");
        // Switching back gives the first rate again, as it is calculated afresh from unchanged
        // inputs.
        QCOMPARE(w.text("SprRte"), QStringLiteral("8.496"));
    }

    void loopsChangeOnlyTheWeight() {
        Window w;
        QVERIFY(w.active());
        w.enterImperialExample();
        auto before = w.boxTexts();
        w.type("DevLen", "2"); // not selected: the weight stays with Full loops
        w.tab();
        QCOMPARE(w.text("DevLen"), QStringLiteral("2")); // not rewritten
        QCOMPARE(w.text("WgtThs"), QStringLiteral("13.383"));
        before[QStringLiteral("DevLen")] = QStringLiteral("2");
        const struct {
            const char* option;
            const char* weight;
        } cases[] = {{"LopHlf", "12.775"}, {"LopDev", "12.941"}, {"LopFll", "13.383"}};
        for (const auto& c : cases) {
            // Full loops come last, so the weight also has to find its way back to 13.383.
            w.click(c.option);
            QCOMPARE(w.text("WgtThs"), QString::fromLatin1(c.weight));
            auto now = w.boxTexts();
            // Evens out the one text allowed to differ, so the comparison covers all the other
            // boxes.
            now[QStringLiteral("WgtThs")] = before[QStringLiteral("WgtThs")];
            QVERIFY2(now == before, c.option);
        }
    }

    void typingIntoAResultBoxLastsUntilTheNextRecalculation() {
        Window w;
        QVERIFY(w.active());
        w.enterImperialExample();
        // The stored rate is kept to show that text typed into the result box is never read back
        // into the state.
        const double rate = w.state().SprRte;
        // Leaving it rewrites nothing.
        CheckTypingIntoResultBoxesChangesNothingElse(w, {"SprRte"}, "99", "Tab");
        if (QTest::currentTestFailed()) return;
        QCOMPARE(w.state().SprRte, rate);
        // The tolerance is the one already there and has no part in the rate; typing it again is
        // enough to recalculate and replace the 99.
        w.type("LodTl1", "10");
        QCOMPARE(w.text("SprRte"), QStringLiteral("8.496"));
    }
};

QTEST_MAIN(WindowResults)
#include "window_results_test.moc"
