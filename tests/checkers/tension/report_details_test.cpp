// SPDX-License-Identifier: GPL-3.0-or-later
// The tension details report: its lines, its remarks and the caption protocol.
#include "checkers/tension/report.h"

#include "../../support/line_ends.h"
#include "examples.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace springcheck::tension {
namespace {

// Checks the text that DetailsReport builds from a snapshot of the texts on show, the options and
// the numbers in the state. The Window helper models the tension window without any user
// interface: a test edits its state, options and inputs, calls Recalc to refresh the result texts,
// and Report hands a new Snapshot on. Values in the lines are copied from the snapshot while the
// remarks behind them are worked out from the state, so a test can set the two apart. The last
// test goes through BuildDetails instead, which asks for a caption before the report is built.
constexpr std::string_view kDateTime = "20/12/2026 10:15:00";

// A tension window: the state, the options and the texts its input boxes show.
struct Window : examples::Example {
    // Texts by box name. Recalc does not read them, so a test that changes an input sets both the
    // number in the state and the text here.
    std::map<std::string, std::string> inputs;
    // Holds the outcome of the last Recalc; later changes to state or options leave it as it was.
    RecalcOutput shownResults;

    explicit Window(examples::Example spring = {}) : Example(std::move(spring)) {}

    void Recalc() { shownResults = RecalcSpring(state, options); }

    // What the window shows after the last recalculation. Imperial labels are the designed
    // captions (the units were never clicked); Metric ones are those set by a click.
    WindowSnapshot Snapshot() const {
        // Filled in layers, where a later write to the same name wins: inputs, then the ActCls
        // text, then the results and captions of the recalculation, then the material and the unit
        // labels.
        WindowSnapshot shown;
        for (const auto& [box, text] : inputs) shown.texts[box] = text;
        shown.texts["ActCls"] = options.actClsText;
        for (const BoxText& t : shownResults.texts) shown.texts[std::string(t.box)] = t.text;
        for (const BoxText& t : shownResults.captions) shown.texts[std::string(t.box)] = t.text;
        // Indexed by options.material, which must therefore lie in 0 to 4. Position 3 has an empty
        // name but keeps its place, so that Brass stays at 4.
        static constexpr std::string_view kMaterials[] = {"Carbon Steel", "Music Wire",
                                                          "S301 Stainless", "", "Brass"};
        shown.texts["MtlTyp"] = kMaterials[options.material];
        const bool metric = options.units == Units::Metric;
        for (const char* label : {"SldUni", "Ld1Uni", "Ld2Uni", "BS1Uni", "Bs2Uni"})
            shown.texts[label] = metric ? "N" : "lbs";
        shown.texts["SrtUni"] = metric ? "N/mm" : "lbs/in";
        for (const char* label : {"St1Uni", "St2Uni", "ModUni"})
            shown.texts[label] = metric ? "N/ sq.mm." : "lbs/ sq.in";
        // Spelled "sq in" without the point, unlike the "sq.in" of St1Uni, St2Uni and ModUni; the
        // expected Safe Stress and Stress lines depend on the difference.
        shown.texts["StrUni"] = metric ? "N/ sq.mm." : "lbs/ sq in";
        return shown;
    }

    // Combines the present state and options with the texts of the last Recalc, so a caller that
    // wants them to agree has to recalculate first.
    std::string Report(std::string_view caption = kDefaultCaption) const {
        return DetailsReport(Snapshot(), options, state, caption, kDateTime);
    }
};

// The Imperial worked example after every input box has lost focus.
Window ImperialExample() {
    Window w(examples::Imperial());
    w.options.actClsText = "20.0"; // rewritten when the box lost focus
    // The diameters agree with each other: 0.500 + 0.062 = 0.562 outside and 0.500 - 0.062 = 0.438
    // inside.
    w.inputs = {{"DevLen", ""},      {"WirDia", "0.062"}, {"OutDia", "0.562"}, {"MenDia", "0.500"},
                {"InsDia", "0.438"}, {"FreLng", "1.750"}, {"LodLn1", "2.250"}, {"LodTl1", "10"},
                {"LodLn2", "2.750"}, {"LodTl2", "5"}};
    w.Recalc();
    return w;
}

// The Metric worked example (Body Ln, Half loops) after every input box has lost focus.
Window MetricExample() {
    Window w(examples::Metric());
    w.options.actClsText = "40.0"; // rewritten when the box lost focus
    w.inputs = {{"DevLen", ""},       {"WirDia", "1.600"},  {"OutDia", "13.600"},
                {"MenDia", "12.000"}, {"InsDia", "10.400"}, {"FreLng", "60.000"},
                {"LodLn1", "75.000"}, {"LodTl1", "10"},     {"LodLn2", "90.000"},
                {"LodTl2", "8"}};
    w.Recalc();
    return w;
}

// Nothing is typed in, so inputs stays empty; Recalc still has to run to supply the result texts
// that such a window shows.
Window FreshWindow(Units units) {
    Window w;
    w.options.units = units;
    w.Recalc();
    return w;
}

// The lines of a report; fails the test if a line is not ended by CR LF.
std::vector<std::string> Lines(const std::string& text) {
    // Splits after each CR LF, so the final one adds no empty entry: "a\r\n\r\n" gives "a" and "".
    // An empty text gives no lines.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "text does not end with CR LF";
            // The unfinished tail is dropped, and leaving the loop here is needed because there is
            // no line end to move start past.
            break;
        }
        const std::string line = text.substr(start, end - start);
        // The search above stops at the first full CR LF pair, so what can still be found here is
        // a lone CR or LF, as in "a\rb\r\n".
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "stray line break";
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

// The line that starts with prefix, or a failure.
std::string LineStarting(const std::string& text, std::string_view prefix) {
    // The first match wins. Going through Lines means that a lookup also checks the line ends of
    // the report.
    for (const std::string& line : Lines(text))
        if (line.starts_with(prefix)) return line;
    ADD_FAILURE() << "no line starts with " << prefix;
    // ADD_FAILURE does not stop the test, so the caller goes on with an empty string.
    return {};
}

TEST(TensionReport, ImperialWorkedExampleWhole) {
    // The figures can be checked by hand. The rate of 8.496 over an extension of 2.250 - 1.750 =
    // 0.500 gives load 1 as 4.248, and over 1.000 gives load 2 as 8.496. A 10 % tolerance on load
    // 1 is 0.4248, which divided by the rate is the 0.050 of free length. The longest safe length
    // is 1.750 + 20.640 / 8.496 = 4.179, and the index is 0.500 / 0.062 = 8.06.
    const std::string expected = "\t\tTension Spring Details Check\r\n"
                                 "\t\t\t\t\t\t\t\t\t20/12/2026 10:15:00\r\n"
                                 "Units:\t\t\tImperial\r\n"
                                 "\r\n"
                                 "Material:\t\tMusic Wire\r\n"
                                 "\t\t\tModulus of Rigidity\t11.5 x 10M    lbs/ sq.in\r\n"
                                 "\r\n"
                                 "Loops:\t\t\tFull Loops\r\n"
                                 "\r\n"
                                 "Wire Dia:\t\t0.062    in.\r\n"
                                 "\r\n"
                                 "Outside Dia:\t\t0.562    in.\r\n"
                                 "Mean Dia:\t\t0.500    in.\r\n"
                                 "Inside Dia:\t\t0.438    in.\r\n"
                                 "\r\n"
                                 "Active Coils:\t\t20.0\r\n"
                                 "\r\n"
                                 "Body Length:\t\t1.302\r\n"
                                 "\r\n"
                                 "Spring Rate\t\t8.496    lbs/in\r\n"
                                 "\r\n"
                                 "Free Length:\t\t1.750    in.\r\n"
                                 "\r\n"
                                 "Safe Stress:\t\t129,000    lbs/ sq in\r\n"
                                 "\r\n"
                                 "\t\t\t\tLoad 1\t\tLoad 2\r\n"
                                 "Loaded Length:\t\t2.250\t\t2.750    in.\r\n"
                                 "Load at L/Length:\t\t4.248\t\t8.496    lbs\r\n"
                                 "Stress at L/Len:\t\t26,551\t\t53,102    lbs/ sq in\r\n"
                                 "Given Tolerance:\t\t10\t\t5    +/- %\r\n"
                                 "  F/L Tol for Tol:\t\t0.050\t\t0.050    in.\r\n"
                                 "\r\n"
                                 "Max Load for Safe Stress:\t\t\t20.640    lbs\r\n"
                                 "Max Loaded Length for Safe Stress:\t\t4.179    in.\r\n"
                                 "\r\n"
                                 "Spring Index:\t\t8.06\r\n"
                                 "\r\n"
                                 "Weight/1,000:\t\t13.383    Kgs.\r\n"
                                 "\r\n";
    EXPECT_EQ(ImperialExample().Report(), expected);
}

TEST(TensionReport, MetricWorkedExampleLines) {
    const std::string report = MetricExample().Report();
    const std::vector<std::string> lines = Lines(report);
    // Fatal on a mismatch, because the fixed indices below go up to 40 and would run past a
    // shorter vector.
    ASSERT_EQ(lines.size(), 42u);
    EXPECT_EQ(lines[2], "Units:\t\t\tMetric");
    EXPECT_EQ(lines[5], "\t\t\tModulus of Rigidity\t79.304 x 10K    N/ sq.mm.");
    EXPECT_EQ(lines[7], "Loops:\t\t\tHalf Loops");
    EXPECT_EQ(lines[9], "Wire Dia:\t\t1.600    mm.");
    EXPECT_EQ(lines[15], "Active Coils:\t\t40.0");  // the typed body length
    // With the body length typed in, the two lines swap roles: 40 / 1.6 - 1 = 24 coils. The
    // Imperial example goes the other way, with (20 + 1) x 0.062 = 1.302.
    EXPECT_EQ(lines[17], "Body Length:\t\t24.000"); // the number of coils
    EXPECT_EQ(lines[23], "Safe Stress:\t\t807    N/ sq.mm.");
    EXPECT_EQ(lines[27], "Load at L/Length:\t\t23.497\t\t46.995    N");
    // The BS lines are what makes the report longer than the Imperial one: up to index 27 the rows
    // line up, while Max Load moves from index 32 to 35.
    EXPECT_EQ(lines[32], "BS Load Tol (A-G1):\t\t2.252\t\t2.722    +/- N");
    // The tolerance above as a share of its load: 2.252 / 23.497 = 9.58 % and 2.722 / 46.995 =
    // 5.79 %.
    EXPECT_EQ(lines[33], "BS Ld Tol as %\t\t9.58\t\t5.79    %");
    EXPECT_EQ(lines[34], "");
    EXPECT_EQ(lines[35], "Max Load for Safe Stress:\t\t\t91.294    N");
    EXPECT_EQ(lines[36], "Max Loaded Length for Safe Stress:\t\t118.279    mm.");
    EXPECT_EQ(lines[38], "Spring Index:\t\t7.50");
    EXPECT_EQ(lines[40], "Weight/1,000:\t\t14.822    Kgs.");
}

TEST(TensionReport, FreshWindowLineCounts) {
    const std::string imperial = FreshWindow(Units::Imperial).Report();
    EXPECT_EQ(Lines(imperial).size(), 39u);
    EXPECT_EQ(imperial.find("BS "), std::string::npos);
    // Index 0 is below 5: remark D is the only remark.
    EXPECT_EQ(LineStarting(imperial, "Spring Index:"),
              "Spring Index:\t\t0.00    Index < 5 or > 20");
    // Empty boxes leave their TABs and the unit in place. No remark follows, since none of the
    // lengths is short of the free length.
    EXPECT_EQ(LineStarting(imperial, "Loaded Length:"), "Loaded Length:\t\t\t\t    in.");
    EXPECT_EQ(LineStarting(imperial, "Stress at L/Len:"), "Stress at L/Len:\t\t\t\t    lbs/ sq in");
    EXPECT_EQ(LineStarting(imperial, "Body Length:"), "Body Length:\t\t");

    const std::string metric = FreshWindow(Units::Metric).Report();
    EXPECT_EQ(Lines(metric).size(), 42u);
    EXPECT_EQ(LineStarting(metric, "BS Ld Tol as %"), "BS Ld Tol as %\t\t0.00\t\t0.00    %");
}

TEST(TensionReport, NoInitialTensionLines) {
    const std::string report = ImperialExample().Report();
    // Searches the whole text rather than line starts, so a match in the middle of a line or in a
    // remark would fail as well.
    EXPECT_EQ(report.find("In Tens"), std::string::npos);
    EXPECT_EQ(report.find("INITIAL TENSION"), std::string::npos);
    EXPECT_EQ(report.find("2.056"), std::string::npos);
}

TEST(TensionReport, LoopsLine) {
    struct Case {
        LoopForm loops;
        std::string_view line;
    };
    const Case kCases[] = {
        {LoopForm::Half, "Loops:\t\t\tHalf Loops"},
        {LoopForm::Full, "Loops:\t\t\tFull Loops"},
        {LoopForm::DevLen, "Loops:\t\t\tDeveloped Length:\t2"},
    };
    for (const Case& c : kCases) {
        Window w = ImperialExample();
        w.options.loops = c.loops;
        // Set for all three loop forms, so the Half and Full cases also show that a filled DevLen
        // box leaves their line alone.
        w.inputs["DevLen"] = "2";
        w.state.DevLen = 2;
        w.Recalc();
        EXPECT_EQ(LineStarting(w.Report(), "Loops:"), c.line);
    }
}

TEST(TensionReport, RemarksAtTheirBoundaries) {
    // Remarks are appended to the end of a line, so their leading blanks count: two before the
    // length and stress remarks, four before the index ones.
    constexpr std::string_view kA = "  Ld Len 1 or 2 < Free Length";
    constexpr std::string_view kB = "  Strs for Ld 1 or 2 > Safe Strs";
    constexpr std::string_view kD = "    Index < 5 or > 20";
    constexpr std::string_view kCD = "    Mean Dia NOT > Wire Dia    Index < 5 or > 20";
    struct Case {
        std::string_view what;
        double freLng, lodLn1, lodLn2;
        double sfeStr, lodSt1, lodSt2;
        double sprInd;
        std::string_view lengthRemark, stressRemark, indexRemarks;
    };
    // Doubles near 1.75 lie about 2e-16 apart, so this is a distinct smaller number, yet with
    // three decimals it reads 1.750. A comparison of displayed texts would miss it.
    const double justBelow = 1.75 - 1e-12;
    // The rows fix strict comparisons: a value equal to its limit gives no remark. In rows about
    // lengths or stresses the index is 8, inside 5 to 20, which keeps the index remarks away. The
    // Mean Dia remark needs an index below 1 other than 0, so 0.999 and -2 have it while 0 and 1
    // do not.
    const Case kCases[] = {
        {"lengths at the free length", 1.75, 1.75, 1.75, 0, 0, 0, 8, "", "", ""},
        {"length 1 just short", 1.75, justBelow, 2.75, 0, 0, 0, 8, kA, "", ""},
        {"length 2 just short", 1.75, 2.25, justBelow, 0, 0, 0, 8, kA, "", ""},
        {"one length empty", 1.75, 2.25, 0, 0, 0, 0, 8, kA, "", ""},
        {"no free length", 0, 0, 0, 0, 0, 0, 8, "", "", ""},
        {"stresses at the safe stress", 0, 0, 0, 129000, 129000, 129000, 8, "", "", ""},
        {"stress 2 just over", 0, 0, 0, 129000, 1, 129000.001, 8, "", kB, ""},
        {"no safe stress, positive stress", 0, 0, 0, 0, 1, 0, 8, "", kB, ""},
        {"no safe stress, negative stresses", 0, 0, 0, 0, -5, -5, 8, "", "", ""},
        {"index 0", 0, 0, 0, 0, 0, 0, 0, "", "", kD},
        {"index below 1", 0, 0, 0, 0, 0, 0, 0.999, "", "", kCD},
        {"index negative", 0, 0, 0, 0, 0, 0, -2, "", "", kCD},
        {"index 1", 0, 0, 0, 0, 0, 0, 1, "", "", kD},
        {"index just below 5", 0, 0, 0, 0, 0, 0, 4.9999, "", "", kD},
        {"index 5", 0, 0, 0, 0, 0, 0, 5, "", "", ""},
        {"index 20", 0, 0, 0, 0, 0, 0, 20, "", "", ""},
        {"index just over 20", 0, 0, 0, 0, 0, 0, 20.0001, "", "", kD},
    };
    for (const Case& c : kCases) {
        // Recalc must not follow the assignments below: it would work out the results anew, and
        // the expected lines count on the blank columns and the 0.00 of a fresh window.
        Window w = FreshWindow(Units::Imperial);
        // The remarks read these numbers only, whatever the boxes show.
        w.state.FreLng = c.freLng;
        w.state.LodLn1 = c.lodLn1;
        w.state.LodLn2 = c.lodLn2;
        w.state.SfeStr = c.sfeStr;
        w.state.LodSt1 = c.lodSt1;
        w.state.LodSt2 = c.lodSt2;
        w.state.SprInd = c.sprInd;
        const std::string report = w.Report();
        EXPECT_EQ(LineStarting(report, "Loaded Length:"),
                  "Loaded Length:\t\t\t\t    in." + std::string(c.lengthRemark))
            << c.what;
        EXPECT_EQ(LineStarting(report, "Stress at L/Len:"),
                  "Stress at L/Len:\t\t\t\t    lbs/ sq in" + std::string(c.stressRemark))
            << c.what;
        EXPECT_EQ(LineStarting(report, "Spring Index:"),
                  "Spring Index:\t\t0.00" + std::string(c.indexRemarks))
            << c.what;
    }
}

TEST(TensionReport, RemarksFromRecalculatedSprings) {
    // Only one loaded length given: the empty one counts as 0.
    Window one = ImperialExample();
    // Number and text are cleared together, as emptying the box would do; 0 is then less than the
    // free length of 1.750.
    one.state.LodLn2 = 0;
    one.inputs["LodLn2"] = "";
    one.Recalc();
    EXPECT_TRUE(LineStarting(one.Report(), "Loaded Length:").ends_with("< Free Length"));

    // Brass has no safe stress, so any positive stress is over it.
    Window brass = ImperialExample();
    // Both stresses stay far below the 129,000 of Music Wire, so the remark checked here can only
    // come from the lack of a safe stress.
    brass.options.material = 4;
    brass.Recalc();
    const std::string report = brass.Report();
    EXPECT_EQ(LineStarting(report, "Safe Stress:"), "Safe Stress:\t\t    lbs/ sq in");
    EXPECT_EQ(LineStarting(report, "Stress at L/Len:"),
              "Stress at L/Len:\t\t12,698\t\t25,396    lbs/ sq in  Strs for Ld 1 or 2 > Safe Strs");
    EXPECT_EQ(LineStarting(report, "Material:"), "Material:\t\tBrass");

    // Wire thicker than the mean diameter.
    Window thick = ImperialExample();
    // The index becomes 0.05 / 0.062 = 0.81, below 1 as well as below 5, hence both remarks.
    // OutDia and InsDia keep their old texts, which the index line does not use.
    thick.state.MenDia = 0.05;
    thick.inputs["MenDia"] = "0.050";
    thick.Recalc();
    EXPECT_EQ(LineStarting(thick.Report(), "Spring Index:"),
              "Spring Index:\t\t0.81    Mean Dia NOT > Wire Dia    Index < 5 or > 20");
}

TEST(TensionReport, CopiesWhatTheBoxesShow) {
    Window w = ImperialExample();
    WindowSnapshot shown = w.Snapshot();
    // Changes the snapshot alone. The state still holds the calculated spring, so a report that
    // formatted the number itself would fail.
    shown.texts["SprRte"] = "typed over";
    const std::string report = DetailsReport(shown, w.options, w.state, "x", kDateTime);
    EXPECT_EQ(LineStarting(report, "Spring Rate"), "Spring Rate\t\ttyped over    lbs/in");
}

// A line break in any text the report copies, or in its caption, ends that text: the report
// is the one of the texts before the breaks, with CR LF line ends only. A TAB stays.
TEST(TensionReport, LineBreaksInTheBoxesOrTheCaptionNeverReachTheReport) {
    const Window w = ImperialExample();
    const WindowSnapshot shown = w.Snapshot();
    const std::string hostile =
        DetailsReport(springcheck::testing::WithLineBreaksAfterEveryText(shown), w.options, w.state,
                      "Rig 7\r\nInjected\tline", kDateTime);
    EXPECT_EQ(springcheck::testing::LineEndFault(hostile), "");
    // Comparing with the whole report for "Rig 7" shows that nothing after a break survives,
    // neither in the caption nor in a copied text.
    EXPECT_EQ(hostile, w.Report("Rig 7"));

    WindowSnapshot tabbed = shown;
    tabbed.texts["SprRte"] = "1\t2";
    EXPECT_EQ(
        LineStarting(DetailsReport(tabbed, w.options, w.state, "x", kDateTime), "Spring Rate"),
        "Spring Rate\t\t1\t2    lbs/in");
}

// As the model builds it: this checker's preset caption and report.
void Build(form::WindowValues& window, const Window& w, const WindowSnapshot& shown,
           const CaptionPrompt& prompt) {
    // The caption and the date reach the callback from BuildDetails, so kDateTime plays no part in
    // reports made this way.
    BuildDetails(window, prompt, kDefaultCaption,
                 [&](std::string_view caption, std::string_view dateTime) {
                     return DetailsReport(shown, w.options, w.state, caption, dateTime);
                 });
}

TEST(TensionReport, CaptionProtocol) {
    // Owns copies of the prompt's arguments, as a string_view would not keep the text alive after
    // the call.
    struct Prompted {
        std::string message, title, preset;
    };
    Window w = ImperialExample();
    const WindowSnapshot shown = w.Snapshot();
    form::WindowValues window;

    // Cancel, or OK on an emptied field: the old text stays.
    window.DetailsText = "earlier report";
    Prompted asked;
    Build(window, w, shown,
          [&](std::string_view message, std::string_view title, std::string_view preset) {
              asked = {std::string(message), std::string(title), std::string(preset)};
              return std::string();
          });
    // The empty string returned by the prompt is what counts as a cancel.
    EXPECT_TRUE(window.DetailsCancelled);
    EXPECT_EQ(window.DetailsText, "earlier report");
    EXPECT_EQ(asked.message, "Enter caption for details:");
    EXPECT_EQ(asked.title, "Print or Copy to Clipboard");
    EXPECT_EQ(asked.preset, "Tension Spring Details Check");

    // Blanks are a caption; the preset accepted unchanged is one too.
    for (std::string_view answer : {"   ", "Tension Spring Details Check"}) {
        // Reset after the cancelled build above, so the check below tells whether accepting a
        // caption sets it.
        window.DetailsCancelled = false;
        Build(window, w, shown, [&](std::string_view, std::string_view, std::string_view) {
            return std::string(answer);
        });
        EXPECT_FALSE(window.DetailsCancelled);
        const std::vector<std::string> lines = Lines(window.DetailsText);
        ASSERT_EQ(lines.size(), 39u);
        EXPECT_EQ(lines[0], "\t\t" + std::string(answer));
        // The date line: nine TABs, then the moment of the build.
        EXPECT_TRUE(lines[1].starts_with("\t\t\t\t\t\t\t\t\t"));
        // The clock supplies this text, so its form alone is tested: something follows the nine
        // TABs, and there is no tenth.
        EXPECT_GT(lines[1].size(), 9u);
        EXPECT_EQ(lines[1].find('\t', 9), std::string::npos);
        EXPECT_EQ(lines[2], "Units:\t\t\tImperial");
    }
}

} // namespace
} // namespace springcheck::tension
