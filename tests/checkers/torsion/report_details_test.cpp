// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/torsion/report.h"

#include "../../support/line_ends.h"
#include "examples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace springcheck::torsion {
namespace {

// A fixed moment handed to DetailsReport, so whole reports can be compared without reading the
// clock.
constexpr std::string_view kWhen = "20/12/2026 02:40:00";

// The unit captions the report copies from the window. There is one torque caption for both loads,
// because Shown puts ld1Uni into Ld1Uni and Ld2Uni alike.
struct Labels {
    std::string_view modUni, srtUni, strUni, ld1Uni;
};
// Captions as designed, before either units option has been clicked.
constexpr Labels kInitialLabels{"lbs/ sq.in", "lbs.ins / Rev", "lbs/ sq in", "lbs.ins"};
// The spacing is part of the expected text: the two blanks in "N.mm  / Rev" come out unchanged in
// the Spring Rate row.
constexpr Labels kMetricLabels{"N/ sq.mm.", "N.mm  / Rev", "N/ sq.mm.", "N.mm"};

// The window as it would show the spring: the input texts as rewritten on lost focus, the
// result texts of the recalculation and the unit labels.
WindowSnapshot Shown(const std::vector<std::pair<std::string_view, std::string_view>>& inputs,
                     const RecalcOutput& out, const Labels& labels,
                     std::string_view material = "Carbon Steel") {
    // emplace does not replace an entry that is already there, so if a box is named both in inputs
    // and in the recalculation, the text from inputs stays.
    WindowSnapshot shown;
    for (const auto& [box, text] : inputs) shown.texts.emplace(box, text);
    for (const BoxText& t : out.texts) shown.texts.emplace(t.box, t.text);
    shown.texts.emplace("MtlTyp", material);
    shown.texts.emplace("ModUni", labels.modUni);
    shown.texts.emplace("SrtUni", labels.srtUni);
    shown.texts.emplace("StrUni", labels.strUni);
    shown.texts.emplace("Ld1Uni", labels.ld1Uni);
    shown.texts.emplace("Ld2Uni", labels.ld1Uni);
    return shown;
}

// Splits at CR LF only, so a lone CR or LF stays inside its line. Text that ends in a break yields
// a last empty entry, and n breaks always give n + 1 entries: "a\r\n" becomes "a" and "".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    lines.push_back(text.substr(start));
    return lines;
}

// Returns the first match. Without one it returns a text naming the prefix, so the failed
// comparison itself says which row was not found.
std::string LineStarting(const std::string& text, std::string_view prefix) {
    for (const std::string& line : Lines(text))
        if (line.starts_with(prefix)) return line;
    return "<no line " + std::string(prefix) + ">";
}

// Moves on by one character after each hit, so overlapping hits count too: "aa" is found twice in
// "aaa". The pieces counted here cannot overlap themselves.
std::size_t Count(const std::string& text, std::string_view piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

class TorsionImperialReportTest : public ::testing::Test {
protected:
    // Runs before each test, so a test may change shown or window freely. RecalcSpring must run
    // before the report is built: it fills the stresses, safe stress and index in state, from
    // which the notes are decided, while its texts go into shown.
    void SetUp() override {
        const examples::Example imperial = examples::Imperial();
        state = imperial.state;
        options = imperial.options;
        const RecalcOutput out = RecalcSpring(state, options);
        // Input texts are given in their rewritten form, such as "0.080" for 0.08, because the
        // report copies box texts and does not format the numbers itself.
        shown = Shown({{"TtlLeg", "2"},
                       {"WirDia", "0.080"},
                       {"OutDia", "0.800"},
                       {"MenDia", "0.720"},
                       {"InsDia", "0.640"},
                       {"ActCls", "6.0"},
                       {"FreAng", "180"},
                       {"LodAng1", "120"},
                       {"LodTl1", "10"},
                       {"LodAng2", "90"},
                       {"LodTl2", "10"}},
                      out, kInitialLabels);
    }
    // As the model builds it: this checker's preset caption and report.
    void build(const CaptionPrompt& prompt) {
        // BuildDetails asks for the caption through prompt and calls the lambda for the text. The
        // lambda captures this, so it reads shown, options and state as they are at the moment of
        // the call.
        BuildDetails(window, prompt, kDefaultCaption,
                     [this](std::string_view caption, std::string_view dateTime) {
                         return DetailsReport(shown, options, state, caption, dateTime);
                     });
    }
    TorsState state;
    TorsOptions options;
    WindowSnapshot shown;
    // Keeps its text and cancel flag from one build to the next within a test, which the prompt
    // tests rely on.
    form::WindowValues window;
};

// Pins every TAB, blank and line break. The figures can be checked by hand: Load 1 is 26.337 * 60
// / 360 = 4.390, its angle tolerance is 10 % of 60 degrees = 6.000, the index is 0.72 / 0.08 =
// 9.00. The stress note appears because 143,098 is over 127,000, although 95,398 is not.
TEST_F(TorsionImperialReportTest, WholeText) {
    const std::string expected =
        "\t\tTorsion Spring Details Check\r\n"
        "\t\t\t\t\t\t\t\t\t20/12/2026 02:40:00\r\n"
        "Units:\t\t\tImperial\r\n\r\n"
        "Material:\t\tCarbon Steel\r\n"
        "\t\t\tModulus of Elasticity\t30 x 10M    lbs/ sq.in\r\n\r\n"
        "Wire Dia:\t\t0.080    in.\r\n\r\n"
        "Outside Dia:\t\t0.800    in.\r\n"
        "Mean Dia:\t\t0.720    in.\r\n"
        "Inside Dia:\t\t0.640    in.\r\n\r\n"
        "Active Coils:\t\t6.0\r\n\r\n"
        "Spring Rate\t\t26.337    lbs.ins / Rev\r\n\r\n"
        "Free Angle:\t\t180     Degrees\r\n\r\n"
        "Safe Stress:\t\t127,000    lbs/ sq in\r\n\r\n"
        "\t\t\t\tLoad 1\t\tLoad 2\r\n"
        "Loaded Angle:\t\t\t120\t\t90     Degrees\r\n"
        "Load at L/Angle:\t\t4.390\t\t6.584    lbs.ins\r\n"
        "Stress at L/Ang:\t\t95,398\t\t143,098    lbs/ sq in  Strs for Ld 1 or 2 > Safe Strs\r\n"
        "Given Tolerance:\t\t10\t\t10    +/- %\r\n"
        "  F/A Tol for Tol:\t\t6.000\t\t9.000     Degrees\r\n\r\n"
        "Solid Length:\t\t0.560    in.\r\n\r\n"
        "Spring Index:\t\t9.00\r\n\r\n"
        "Total Legs Len:\t\t2    in.\r\n\r\n"
        "Weight/1,000:\t\t10.066    Kgs.\r\n\r\n";
    EXPECT_EQ(DetailsReport(shown, options, state, kDefaultCaption, kWhen), expected);
}

TEST_F(TorsionImperialReportTest, TwentyThreeRowsEndingInTwoLineBreaks) {
    const std::string text = DetailsReport(shown, options, state, "x", kWhen);
    // 23 rows, 13 of which are followed by an empty line.
    EXPECT_EQ(Count(text, "\r\n"), 36u);
    // With 36 pairs, 36 line feeds and 36 carriage returns, no single one of either can be left
    // over.
    EXPECT_EQ(Count(text, "\n"), 36u) << "no line feed without its carriage return";
    EXPECT_EQ(Count(text, "\r"), 36u);
    EXPECT_TRUE(text.ends_with("Kgs.\r\n\r\n"));
    std::size_t rows = 0;
    // Lines returns 37 entries here: 23 rows, 13 empty lines and the empty rest after the last
    // break. Only the rows are counted.
    for (const std::string& line : Lines(text)) rows += line.empty() ? 0 : 1;
    EXPECT_EQ(rows, 23u);
}

// A line break in any text the report copies, or in its caption, ends that text: the report
// is the one of the texts before the breaks, with CR LF line ends only. A TAB stays.
TEST_F(TorsionImperialReportTest, LineBreaksInTheBoxesOrTheCaptionNeverReachTheReport) {
    // The caption has a break in its middle, so only "Rig 7" may remain, and the words after the
    // break must not become a row of their own.
    const std::string hostile =
        DetailsReport(springcheck::testing::WithLineBreaksAfterEveryText(shown), options, state,
                      "Rig 7\r\nInjected\tline", kWhen);
    EXPECT_EQ(springcheck::testing::LineEndFault(hostile), "");
    EXPECT_EQ(hostile, DetailsReport(shown, options, state, "Rig 7", kWhen));

    WindowSnapshot tabbed = shown;
    // The TAB is inside the value, so it must come through between the row's own two TABs and the
    // unit.
    tabbed.texts["SprRte"] = "1\t2";
    EXPECT_EQ(LineStarting(DetailsReport(tabbed, options, state, "x", kWhen), "Spring Rate"),
              "Spring Rate\t\t1\t2    lbs.ins / Rev");
}

TEST(TorsionReportTest, MetricExampleUsesMillimetresAndTheMetricLabels) {
    // The two names are the members of a local copy of the example, so RecalcSpring fills this
    // test's state only.
    auto [state, options] = examples::Metric();
    const RecalcOutput out = RecalcSpring(state, options);
    const WindowSnapshot shown = Shown({{"TtlLeg", "50"},
                                        {"WirDia", "2.000"},
                                        {"OutDia", "20.000"},
                                        {"MenDia", "18.000"},
                                        {"InsDia", "16.000"},
                                        {"ActCls", "6.0"},
                                        {"FreAng", "180"},
                                        {"LodAng1", "120"},
                                        {"LodTl1", "10"},
                                        {"LodAng2", "90"},
                                        {"LodTl2", "10"}},
                                       out, kMetricLabels);
    const std::string text = DetailsReport(shown, options, state, "Metric spring", kWhen);
    const std::vector<std::string> lines = Lines(text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "\t\tMetric spring");
    EXPECT_EQ(lines[2], "Units:\t\t\tMetric");
    // These are whole lines, searched for with their units and notes, so an extra blank or a
    // missing note at the end fails too. The torques follow the rate as in the imperial case:
    // 2,837.860 * 90 / 360 = 709.465.
    const std::string_view expected[] = {
        "\t\t\tModulus of Elasticity\t206.88 x 10K    N/ sq.mm.",
        "Wire Dia:\t\t2.000    mm.",
        "Outside Dia:\t\t20.000    mm.",
        "Inside Dia:\t\t16.000    mm.",
        "Spring Rate\t\t2,837.860    N.mm  / Rev",
        "Safe Stress:\t\t876    N/ sq.mm.",
        "Load at L/Angle:\t\t472.977\t\t709.465    N.mm",
        "Stress at L/Ang:\t\t658\t\t987    N/ sq.mm.  Strs for Ld 1 or 2 > Safe Strs",
        "Solid Length:\t\t14.000    mm.",
        "Total Legs Len:\t\t50    mm.",
        "Weight/1,000:\t\t9.592    Kgs.",
    };
    for (std::string_view line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    // The units change the texts of the rows but not the layout, so the count is that of the
    // imperial report.
    EXPECT_EQ(Count(text, "\r\n"), 36u);
}

// Shows where each unit comes from: "in.", "Degrees" and "Kgs." are still there with an empty
// snapshot, so the report supplies them, while the rate, stress and modulus units vanish because
// they are copied from the window's captions.
TEST(TorsionReportTest, EmptyBoxesLeaveOnlyLabelsTabsAndSuffixes) {
    TorsState state; // nothing typed: C = 0, so note 3 applies
    const std::string text = DetailsReport(WindowSnapshot{}, {}, state, "c", kWhen);
    const std::string_view expected[] = {
        "Material:\t\t",
        "\t\t\tModulus of Elasticity\t    ",
        "Wire Dia:\t\t    in.",
        "Active Coils:\t\t",
        "Spring Rate\t\t    ",
        "Free Angle:\t\t     Degrees",
        "Loaded Angle:\t\t\t\t\t     Degrees",
        "Stress at L/Ang:\t\t\t\t    ",
        "Given Tolerance:\t\t\t\t    +/- %",
        "  F/A Tol for Tol:\t\t\t\t     Degrees",
        "Spring Index:\t\t    Index < 5 or > 20",
        "Weight/1,000:\t\t    Kgs.",
    };
    const std::vector<std::string> lines = Lines(text);
    for (std::string_view line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    EXPECT_EQ(Count(text, "\r\n"), 36u);
}

// Notes are decided from the unrounded state values with strict comparisons.
TEST(TorsionReportTest, NotesAtTheirBoundaries) {
    constexpr std::string_view kNote1 = "  Strs for Ld 1 or 2 > Safe Strs";
    constexpr std::string_view kNote2 = "    Mean Dia NOT > Wire Dia";
    constexpr std::string_view kNote3 = "    Index < 5 or > 20";
    const double up = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double S, stress1, stress2, C;
        std::string_view stressNotes, indexNotes;
    };
    // nextafter gives the nearest double beyond a limit, so a row pair such as 1000 and the next
    // value up tells > from >=. An index of exactly 1, 5 or 20 is not yet past its limit. The
    // diameter note needs an index below 1 but not 0: 0.8 and -9 get both notes, while 0 gets the
    // index note alone.
    const Case cases[] = {
        {"stress 1 equal to S", 1000, 1000, 0, 9, "", ""},
        {"stress 1 just over S", 1000, std::nextafter(1000.0, up), 0, 9, kNote1, ""},
        {"stress 2 just over S", 1000, 0, std::nextafter(1000.0, up), 9, kNote1, ""},
        {"no safe stress, positive stress", 0, 1, 0, 9, kNote1, ""},
        {"no safe stress, no stress", 0, 0, 0, 9, "", ""},
        {"no index", 0, 0, 0, 0, "", kNote3},
        {"C = 0.8", 0, 0, 0, 0.8, "",
         std::string_view("    Mean Dia NOT > Wire Dia"
                          "    Index < 5 or > 20")},
        {"negative C", 0, 0, 0, -9, "",
         std::string_view("    Mean Dia NOT > Wire Dia"
                          "    Index < 5 or > 20")},
        {"C = 1", 0, 0, 0, 1, "", kNote3},
        {"C just below 5", 0, 0, 0, std::nextafter(5.0, 0.0), "", kNote3},
        {"C = 5", 0, 0, 0, 5, "", ""},
        {"C = 20", 0, 0, 0, 20, "", ""},
        {"C just above 20", 0, 0, 0, std::nextafter(20.0, up), "", kNote3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new state for each case leaves everything but the four values at its default, so no
        // note can carry over from the case before.
        TorsState state;
        state.SfeStr = c.S;
        state.LodSt1 = c.stress1;
        state.LodSt2 = c.stress2;
        state.SprInd = c.C;
        WindowSnapshot shown;
        // Single letters stand in the boxes to show that the notes depend on the state alone and
        // that the texts are copied as they are.
        shown.texts = {{"LodSt1", "a"}, {"LodSt2", "b"}, {"StrUni", "u"}, {"SprInd", "i"}};
        const std::string text = DetailsReport(shown, {}, state, "c", kWhen);
        EXPECT_EQ(LineStarting(text, "Stress at L/Ang:"),
                  "Stress at L/Ang:\t\ta\t\tb    u" + std::string(c.stressNotes));
        EXPECT_EQ(LineStarting(text, "Spring Index:"),
                  "Spring Index:\t\ti" + std::string(c.indexNotes));
        // Looks through the whole report, so the diameter note may not turn up in another row
        // either. When both notes apply, this one comes first, hence starts_with.
        EXPECT_EQ(Count(text, kNote2) > 0, c.indexNotes.starts_with(kNote2));
    }
}

// Owns its strings, because the prompt receives views that need not outlive the call.
struct PromptCall {
    std::string message, title, preset;
};

// An empty answer means cancel: the flag is set and the earlier text stays. The prompt must be
// asked exactly once, with no second try after the cancel.
TEST_F(TorsionImperialReportTest, CancelledPromptKeepsTheLastReport) {
    window.DetailsText = "previous report";
    int calls = 0;
    build([&](std::string_view, std::string_view, std::string_view) {
        ++calls;
        return std::string();
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(window.DetailsCancelled);
    EXPECT_EQ(window.DetailsText, "previous report");

    // Only the caller clears the flag; a later accepted build leaves it as it is.
    build([](std::string_view, std::string_view, std::string_view) { return "c"; });
    // The flag is still set from the first build, so a caller that builds again must clear it
    // first to tell a new cancel from the old one.
    EXPECT_TRUE(window.DetailsCancelled);
    EXPECT_TRUE(window.DetailsText.starts_with("\t\tc\r\n"));
}

// Answers with the preset it was offered, as a user does who just confirms, and records what the
// prompt was given.
TEST_F(TorsionImperialReportTest, AcceptedPromptBuildsTheReportUnderItsCaption) {
    PromptCall call;
    const auto acceptPreset = [&](std::string_view message, std::string_view title,
                                  std::string_view preset) {
        call = {std::string(message), std::string(title), std::string(preset)};
        return std::string(preset);
    };
    build(acceptPreset);
    EXPECT_EQ(call.message, "Enter caption for details:");
    EXPECT_EQ(call.title, "Print or Copy to Clipboard");
    EXPECT_EQ(call.preset, "Torsion Spring Details Check");
    EXPECT_FALSE(window.DetailsCancelled);
    // The build takes the moment from the clock, so the test cannot know it beforehand. It reads
    // the moment back from the second line, after the nine TABs, and builds the expected report
    // with it.
    const std::vector<std::string> lines = Lines(window.DetailsText);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "\t\tTorsion Spring Details Check");
    // The moment of the build, after nine TABs.
    EXPECT_TRUE(lines[1].starts_with("\t\t\t\t\t\t\t\t\t"));
    EXPECT_GT(lines[1].size(), 9u);
    EXPECT_NE(lines[1][9], '\t');
    // Apart from the moment, the same text as built directly.
    EXPECT_EQ(window.DetailsText,
              DetailsReport(shown, options, state, kDefaultCaption, lines[1].substr(9)));

    // Blanks are a caption, not a cancel.
    build([](std::string_view, std::string_view, std::string_view) { return "   "; });
    EXPECT_FALSE(window.DetailsCancelled);
    // The caption is not trimmed: the three blanks follow the two TABs unchanged.
    EXPECT_EQ(Lines(window.DetailsText)[0], "\t\t   ");
}

} // namespace
} // namespace springcheck::torsion
