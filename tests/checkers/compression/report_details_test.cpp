// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/compression/report.h"

#include "core/numeric_text.h"
#include "form/details.h"

#include "../../support/line_ends.h"
#include "examples.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace springcheck::compression {
namespace {

using Texts = std::vector<std::pair<std::string, std::string>>;

// Unit label captions before any click on a units option, and after each click.
const Texts kStartLabels = {
    {"SldUni", "lbs"},        {"Ld1Uni", "lbs"},           {"Ld2Uni", "lbs"},
    {"BS1Uni", "lbs"},        {"Bs2Uni", "lbs"},           {"SrtUni", "lbs/in"},
    {"St1Uni", "lbs/ sq.in"}, {"St2Uni", "lbs/ sq.in"},    {"ModUni", "lbs/ sq.in"},
    {"StrUni", "lbs/ sq in"}, {"SstUni", "lbs/    sq in"},
};
// Here the five stress captions share one spelling with a closing dot. Before a click they come in
// three spellings, so a test that checks a stress unit must pick the set for the right moment.
const Texts kImperialLabels = {
    {"SldUni", "lbs"},         {"Ld1Uni", "lbs"},         {"Ld2Uni", "lbs"},
    {"BS1Uni", "lbs"},         {"Bs2Uni", "lbs"},         {"SrtUni", "lbs/in"},
    {"St1Uni", "lbs/ sq.in."}, {"St2Uni", "lbs/ sq.in."}, {"ModUni", "lbs/ sq.in."},
    {"StrUni", "lbs/ sq.in."}, {"SstUni", "lbs/ sq.in."},
};
// The same eleven labels as in the other two sets. Shown starts from an empty snapshot, so a label
// left out here would not fall back to its imperial caption.
const Texts kMetricLabels = {
    {"SldUni", "N"},         {"Ld1Uni", "N"},         {"Ld2Uni", "N"},
    {"BS1Uni", "N"},         {"Bs2Uni", "N"},         {"SrtUni", "N/mm"},
    {"St1Uni", "N/ sq.mm."}, {"St2Uni", "N/ sq.mm."}, {"ModUni", "N/ sq.mm."},
    {"StrUni", "N/ sq.mm."}, {"SstUni", "N/ sq.mm."},
};

// What the window shows: the input texts as typed and rewritten, the list text, the
// labels, and the result texts that the recalculation wrote.
WindowSnapshot Shown(const Texts& inputs, std::string_view material, const Texts& labels,
                     const RecalcOutput& out) {
    // The order of the writes matters, because a later one replaces an earlier one under the same
    // name. The recalculated texts go in last, so where a box is both in the inputs and in
    // out.texts, the recalculated text is the one the report sees.
    WindowSnapshot w;
    for (const auto& [box, text] : inputs) w.texts[box] = text;
    for (const auto& [label, text] : labels) w.texts[label] = text;
    w.texts["MtlTyp"] = std::string(material);
    for (const BoxText& t : out.texts) w.texts[std::string(t.box)] = t.text;
    return w;
}

// Splits at CR LF and drops the breaks. An empty line stays as an empty entry, so "a\r\n\r\nb\r\n"
// gives "a", "" and "b", and the tests can address report lines by index from 0.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    // Text after the last break is not returned, so it is reported here instead. The check is not
    // fatal: the caller still gets the complete lines. An empty text passes with no lines, as
    // start and size are both 0.
    EXPECT_EQ(start, text.size()) << "text after the last line break";
    return lines;
}

// Returns the first line that begins with the given text, so a start shared by several lines finds
// the topmost.
std::string LineStarting(const std::string& text, std::string_view start) {
    for (const std::string& line : Lines(text))
        if (line.starts_with(start)) return line;
    // A text that names the start it looked for, so that a failed comparison shows which line was
    // not there.
    return "<no line " + std::string(start) + ">";
}

// DetailsReport takes the moment as a ready text and does not read the clock here, which lets a
// test compare a whole report character by character.
constexpr std::string_view kWhen = "20/12/2026 02:40:00";

TEST(CompressionReport, MetricWorkedExampleWhole) {
    // The binding follows the order of declaration in Example, so state has to stay ahead of
    // options there.
    auto [s, options] = examples::Metric();
    // The recalculation must come before the report. It yields the box texts in out and also
    // updates s, on which the report judges its remarks.
    const RecalcOutput out = RecalcSpring(s, options);
    const Texts inputs = {{"WirDia", "1.800"},  {"OutDia", "16.300"}, {"MenDia", "14.500"},
                          {"InsDia", "12.700"}, {"ActCls", "7.0"},    {"FreLng", "55.000"},
                          {"LodLn1", "45.000"}, {"LodTl1", "10"},     {"LodLn2", "35.000"},
                          {"LodTl2", "8"}};
    const WindowSnapshot shown = Shown(inputs, "Music Wire", kMetricLabels, out);

    // The figures hang together: at 4.8763 N/mm the 10 mm from 55 to 45 give 48.763 N, and 20 mm
    // give 97.527 N. The given tolerances of 10 % and 8 % on those travels are 1.000 and 1.600 mm.
    // Solid stress 1,434 exceeds 841 and earns its remark, while the load stresses 361 and 722
    // stay below it and earn none.
    const std::string expected =
        "\t\tCompression Spring Details Check\r\n"
        "\t\t\t\t\t\t\t\t\t20/12/2026 02:40:00\r\n"
        "Units:\t\t\tMetric\r\n"
        "\r\n"
        "Material:\t\tMusic Wire\r\n"
        "\t\t\tModulus of Rigidity\t79.304 x 10K    N/ sq.mm.\r\n"
        "\r\n"
        "Ends:\t\t\tClosed\t and\tGround\r\n"
        "\r\n"
        "Wire Dia:\t\t1.800    mm.\r\n"
        "\r\n"
        "Outside Dia:\t\t16.300    mm.\r\n"
        "Mean Dia:\t\t14.500    mm.\r\n"
        "Inside Dia:\t\t12.700    mm.\r\n"
        "\r\n"
        "Active Coils:\t\t7.0\r\n"
        "\r\n"
        "Spring Rate\t\t4.876    N/mm\r\n"
        "\r\n"
        "Free Length:\t\t55.000    mm.\r\n"
        "\r\n"
        "BS F/L Tol(Grp A):\t1.074    mm.\r\n"
        "\r\n"
        "Safe Stress:\t\t841    N/ sq.mm.\r\n"
        "\r\n"
        "\t\t\t\tLoad 1\t\tLoad 2\r\n"
        "Loaded Length:\t\t45.000\t\t35.000    mm.\r\n"
        "Load at L/Length:\t\t48.763\t\t97.527    N\r\n"
        "Stress at L/Len:\t\t361\t\t722    N/ sq.mm.\r\n"
        "Given Tolerance:\t\t10\t\t8    +/- %\r\n"
        "  F/L Tol for Tol:\t\t1.000\t\t1.600    mm.\r\n"
        "\r\n"
        "BS Load Tol (A-G1):\t\t6.214\t\t7.189    +/- N\r\n"
        "BS Ld Tol as %\t\t12.74\t\t7.37    %\r\n"
        "\r\n"
        "Solid Length:\t\t15.300    mm.\r\n"
        "Solid Load:\t\t193.590    N\r\n"
        "Solid Stress:\t\t1,434    N/ sq.mm.    Solid Stress  > Safe Stress\r\n"
        "\r\n"
        "Spring Index:\t\t8.06\r\n"
        "\r\n"
        "Weight/1,000:\t\t7.707    Kgs.\r\n"
        "\r\n"
        "Nat Frequency:\t17    c/s\r\n"
        "Tangle Factor:\t\t1.657 - High\r\n";
    const std::string report =
        DetailsReport(shown, options, s, "Compression Spring Details Check", kWhen);
    EXPECT_EQ(report, expected);
    // Five more than the imperial report: the BS free length tolerance with its blank line, and
    // the two BS load tolerance lines with theirs.
    EXPECT_EQ(Lines(report).size(), 45u);
}

// A line break in any text the report copies, or in its caption, ends that text: the report
// is the one of the texts before the breaks, with CR LF line ends only. A TAB is no line
// break: it stays, as the box shows it.
TEST(CompressionReport, LineBreaksInTheBoxesOrTheCaptionNeverReachTheReport) {
    auto [s, options] = examples::Metric();
    const RecalcOutput out = RecalcSpring(s, options);
    // Two inputs are enough, since both reports are built from this one snapshot and are compared
    // with each other, not with fixed text.
    const WindowSnapshot shown =
        Shown({{"WirDia", "1.800"}, {"MenDia", "14.500"}}, "Music Wire", kMetricLabels, out);
    // The reference report. Its caption is what remains of "Rig 7\r\nInjected\tline" when the text
    // ends at the break.
    const std::string clean = DetailsReport(shown, options, s, "Rig 7", kWhen);
    const std::string hostile =
        DetailsReport(springcheck::testing::WithLineBreaksAfterEveryText(shown), options, s,
                      "Rig 7\r\nInjected\tline", kWhen);
    EXPECT_EQ(springcheck::testing::LineEndFault(hostile), "");
    // Equality also proves that nothing after a break survives elsewhere in the report, which a
    // check of the line ends alone would not show.
    EXPECT_EQ(hostile, clean);

    // Changes a copy, with a TAB inside a result text. The TAB must come through between the two
    // digits, and the unit must still follow after four blanks.
    WindowSnapshot tabbed = shown;
    tabbed.texts["SprRte"] = "1\t2";
    EXPECT_EQ(LineStarting(DetailsReport(tabbed, options, s, "x", kWhen), "Spring Rate"),
              "Spring Rate\t\t1\t2    N/mm");
}

TEST(CompressionReport, ImperialExampleBeforeAnyUnitsClickCopiesTheStartCaptions) {
    auto [s, options] = examples::Imperial();
    const RecalcOutput out = RecalcSpring(s, options);
    // The diameters agree with the interlock: 0.550 + 0.062 = 0.612 outside and 0.550 - 0.062 =
    // 0.488 inside.
    const Texts inputs = {{"WirDia", "0.062"}, {"OutDia", "0.612"}, {"MenDia", "0.550"},
                          {"InsDia", "0.488"}, {"ActCls", "9.0"},   {"FreLng", "2.250"},
                          {"LodLn1", "1.750"}, {"LodTl1", "10"},    {"LodLn2", "1.250"},
                          {"LodTl2", "5"}};
    const std::string report = DetailsReport(Shown(inputs, "Carbon Steel", kStartLabels, out),
                                             options, s, "Spring 7", kWhen);
    const std::vector<std::string> lines = Lines(report);
    ASSERT_EQ(lines.size(), 40u);
    EXPECT_EQ(lines[0], "\t\tSpring 7");
    EXPECT_EQ(lines[2], "Units:\t\t\tImperial");
    EXPECT_EQ(lines[5], "\t\t\tModulus of Rigidity\t11.5 x 10M    lbs/ sq.in");
    EXPECT_EQ(lines[11], "Outside Dia:\t\t0.612    in.");
    EXPECT_EQ(lines[17], "Spring Rate\t\t14.185    lbs/in");
    EXPECT_EQ(lines[19], "Free Length:\t\t2.250    in.");
    // The start captions tell the labels apart. "lbs/ sq in" is the text of StrUni alone, and the
    // load stress and solid stress lines below carry it too, not the differing captions of St1Uni,
    // St2Uni or SstUni. The modulus line above has the dotted "lbs/ sq.in".
    EXPECT_EQ(lines[21], "Safe Stress:\t\t117,000    lbs/ sq in");
    EXPECT_EQ(lines[24], "Loaded Length:\t\t1.750\t\t1.250    in.");
    EXPECT_EQ(lines[26], "Stress at L/Len:\t\t48,036\t\t96,073    lbs/ sq in");
    // Two different tolerances meet in one figure: 10 % of the 0.5 in. travel to L1 and 5 % of the
    // 1.0 in. travel to L2 are both 0.050 in.
    EXPECT_EQ(lines[28], "  F/L Tol for Tol:\t\t0.050\t\t0.050    in.");
    // In imperial units the blank line follows the free length tolerance at once and Solid Length
    // comes next. The metric report has the BS load tolerance lines in between.
    EXPECT_EQ(lines[29], "");
    EXPECT_EQ(lines[30], "Solid Length:\t\t0.651    in.");
    EXPECT_EQ(lines[32], "Solid Stress:\t\t153,621    lbs/ sq in    Solid Stress  > Safe Stress");
    // The last of the 40 lines, index 39.
    EXPECT_EQ(lines[39], "Tangle Factor:\t\t1.919 - High");
}

TEST(CompressionReport, FreshWindowLineCountsAndRemarks) {
    for (Units units : {Units::Imperial, Units::Metric}) {
        // A bare CompState, without the FillTables call that Example makes in its constructor.
        CompState s;
        // Filled by position, so the order of the fields counts: units come first, and the closed
        // and ground flags last.
        const CompOptions options{units, 0, true, true};
        const RecalcOutput out = RecalcSpring(s, options);
        const bool metric = units == Units::Metric;
        const std::string report =
            DetailsReport(Shown({}, "Carbon Steel", metric ? kMetricLabels : kImperialLabels, out),
                          options, s, "c", kWhen);
        SCOPED_TRACE(metric ? "metric" : "imperial");
        EXPECT_EQ(Lines(report).size(), metric ? 45u : 40u);
        // No inputs were given, so the value is an empty text and the unit follows the tabs
        // directly, still after its four blanks. A free length of zero is not above the solid
        // length, hence the remark.
        EXPECT_EQ(LineStarting(report, "Free Length:"), std::string("Free Length:\t\t") +
                                                            (metric ? "    mm." : "    in.") +
                                                            "    Free Length NOT > Solid");
        // Index 0 lies below 5 and brings the range remark, but not the one about mean and wire
        // diameter, which the loop below expects to be absent.
        EXPECT_EQ(LineStarting(report, "Spring Index:"),
                  "Spring Index:\t\t0.00    Index < 5 or > 20");
        for (const char* absent : {"Ld Len 1 or 2 < Solid", "Strs for Ld 1 or 2 > Safe Strs",
                                   "Solid Stress  > Safe Stress", "Mean Dia NOT > Wire Dia"})
            EXPECT_EQ(report.find(absent), std::string::npos) << absent;
        // These three lines belong to the metric report. With their two blank lines they make up
        // the difference between 45 and 40.
        EXPECT_EQ(report.find("BS F/L Tol(Grp A):") != std::string::npos, metric);
        EXPECT_EQ(report.find("BS Load Tol") != std::string::npos, metric);
        EXPECT_EQ(report.find("BS Ld Tol as %") != std::string::npos, metric);
    }
}

TEST(CompressionReport, EndsLine) {
    struct Row {
        bool closed, ground;
        const char* line;
    };
    // The four combinations of the two flags, which show that each word depends on its own flag.
    const Row rows[] = {
        {true, true, "Ends:\t\t\tClosed\t and\tGround"},
        {true, false, "Ends:\t\t\tClosed\t and\tUnground"},
        {false, true, "Ends:\t\t\tOpen\t and\tGround"},
        {false, false, "Ends:\t\t\tOpen\t and\tUnground"},
    };
    for (const Row& r : rows) {
        const CompOptions options{Units::Imperial, 0, r.closed, r.ground};
        const std::string report = DetailsReport({}, options, CompState{}, "c", kWhen);
        // Index 7 holds the ends line in either unit system, because the first line that metric
        // adds comes much further down, at index 21.
        EXPECT_EQ(Lines(report)[7], r.line);
    }
}

TEST(CompressionReport, BrassWithLoadsHasNoSafeStressAndBothStressRemarks) {
    auto [s, options] = examples::Imperial();
    // Set before the recalculation, which has to see the material. The example leaves the option
    // at its default.
    options.material = 4;
    const RecalcOutput out = RecalcSpring(s, options);
    const std::string report =
        DetailsReport(Shown({}, "Brass", kImperialLabels, out), options, s, "c", kWhen);
    // Without a safe stress the value is blank, but the line and its unit stay, so the lines after
    // it keep their places.
    EXPECT_EQ(Lines(report)[21], "Safe Stress:\t\t    lbs/ sq.in.");
    // A blank safe stress does not silence the remarks. The line break in the searched text proves
    // that the remark closes its line.
    EXPECT_NE(report.find("  Strs for Ld 1 or 2 > Safe Strs\r\n"), std::string::npos);
    EXPECT_NE(report.find("    Solid Stress  > Safe Stress\r\n"), std::string::npos);
}

// Each remark at the edge of its condition, from a state in which none holds.
TEST(CompressionReport, RemarkConditionsAtTheirBoundaries) {
    // A state set by hand, with no recalculation that could overwrite it. Free length 2 is above
    // solid length 1, the loaded lengths 1.5 are too, the stresses 50 are under 100, and index 10
    // lies between 5 and 20. A row can then upset one condition at a time.
    const auto base = [] {
        CompState s;
        s.FreLng = 2;
        s.SolLen = 1;
        s.LodLn1 = s.LodLn2 = 1.5;
        s.SfeStr = 100;
        s.LodSt1 = s.LodSt2 = s.SolStr = 50;
        s.SprInd = 10;
        return s;
    };
    // The leading blanks are part of each remark, two for B and C and four for the others, so the
    // spacing is tested along with the words.
    constexpr std::string_view A = "    Free Length NOT > Solid";
    constexpr std::string_view B = "  Ld Len 1 or 2 < Solid";
    constexpr std::string_view C = "  Strs for Ld 1 or 2 > Safe Strs";
    constexpr std::string_view D = "    Solid Stress  > Safe Stress";
    constexpr std::string_view E = "    Mean Dia NOT > Wire Dia";
    constexpr std::string_view F = "    Index < 5 or > 20";
    struct Row {
        const char* what;
        std::function<void(CompState&)> set;
        std::string_view line;    // start of the remark's line
        std::string_view remarks; // what ends the line
        // Zero means that the number follows from the remarks field: none if it is empty,
        // otherwise one. Rows that set off two remarks state 2.
        int count = 0;            // remarks in the whole report when more than the line's one
    };
    // The rows fix which side an equal value falls on. L0 = Ls brings a remark, while L1 = Ls, a
    // stress equal to S and an index of exactly 5 or 20 do not. 1.0000001 passes although three
    // decimals would show it as 1.000, so the state is compared, not the shown text. A safe stress
    // of 0 sets off both stress remarks.
    const Row rows[] = {
        {"none", [](CompState&) {}, "Spring Index:", ""},
        {"L0 = Ls", [](CompState& s) { s.FreLng = 1; }, "Free Length:", A},
        {"L0 just above Ls", [](CompState& s) { s.FreLng = 1.0000001; }, "Free Length:", ""},
        {"no L0, not computable", [](CompState& s) { s.FreLng = s.SolLen = 0; }, "Free Length:", A},
        {"L1 = Ls", [](CompState& s) { s.LodLn1 = 1; }, "Loaded Length:", ""},
        {"L1 < Ls", [](CompState& s) { s.LodLn1 = 0.999; }, "Loaded Length:", B},
        {"L2 < Ls", [](CompState& s) { s.LodLn2 = 0.999; }, "Loaded Length:", B},
        {"L1 empty", [](CompState& s) { s.LodLn1 = 0; }, "Loaded Length:", B},
        {"stress 1 = S", [](CompState& s) { s.LodSt1 = 100; }, "Stress at L/Len:", ""},
        {"stress 1 > S", [](CompState& s) { s.LodSt1 = 100.001; }, "Stress at L/Len:", C},
        {"stress 2 > S", [](CompState& s) { s.LodSt2 = 101; }, "Stress at L/Len:", C},
        {"no safe stress", [](CompState& s) { s.SfeStr = 0; }, "Stress at L/Len:", C, 2},
        {"solid = S", [](CompState& s) { s.SolStr = 100; }, "Solid Stress:", ""},
        {"solid > S", [](CompState& s) { s.SolStr = 100.5; }, "Solid Stress:", D},
        {"solid, no safe stress", [](CompState& s) { s.SfeStr = 0; }, "Solid Stress:", D, 2},
        {"C = 0", [](CompState& s) { s.SprInd = 0; }, "Spring Index:", F},
        {"C = 0.5", [](CompState& s) { s.SprInd = 0.5; },
         "Spring Index:", "    Mean Dia NOT > Wire Dia    Index < 5 or > 20", 2},
        {"C = -1", [](CompState& s) { s.SprInd = -1; },
         "Spring Index:", "    Mean Dia NOT > Wire Dia    Index < 5 or > 20", 2},
        {"C = 1", [](CompState& s) { s.SprInd = 1; }, "Spring Index:", F},
        {"C = 4.99", [](CompState& s) { s.SprInd = 4.99; }, "Spring Index:", F},
        {"C = 5", [](CompState& s) { s.SprInd = 5; }, "Spring Index:", ""},
        {"C = 20", [](CompState& s) { s.SprInd = 20; }, "Spring Index:", ""},
        {"C = 20.01", [](CompState& s) { s.SprInd = 20.01; }, "Spring Index:", F},
    };
    for (const Row& r : rows) {
        // A fresh base for every row, so that one row's change cannot carry over into the next.
        CompState s = base();
        r.set(s);
        const std::string report = DetailsReport({}, CompOptions{}, s, "c", kWhen);
        SCOPED_TRACE(r.what);
        // Exactly the expected remarks: no other line carries one.
        int remarks = 0;
        // Counts kinds of remark, as each is searched for once however often it occurs.
        for (std::string_view remark : {A, B, C, D, E, F})
            if (report.find(remark) != std::string::npos) ++remarks;
        const std::string line = LineStarting(report, r.line);
        // "L1 < Ls" has no count and a remark, so 1 is expected. "no safe stress" expects 2,
        // though its line ends in one remark, because the other stands on the solid stress line.
        EXPECT_EQ(remarks, r.count != 0 ? r.count : r.remarks.empty() ? 0 : 1) << report;
        // An empty ending fits whatever the line holds, so in the rows without a remark the count
        // of 0 above is what decides.
        EXPECT_TRUE(line.ends_with(r.remarks)) << line;
    }
}

// The rate is copied as text from the snapshot, whatever the state holds. No unit label is in the
// snapshot either, so the line ends after the four blanks that precede the unit.
TEST(CompressionReport, ReportCopiesWhatATypedResultBoxShows) {
    WindowSnapshot shown;
    shown.texts["SprRte"] = "typed";
    const std::string report = DetailsReport(shown, CompOptions{}, CompState{}, "c", kWhen);
    EXPECT_EQ(LineStarting(report, "Spring Rate"), "Spring Rate\t\ttyped    ");
}

class CompressionBuildDetails : public ::testing::Test {
protected:
    CompState state;
    form::WindowValues window;
    std::vector<std::string> asked; // message, title and preset of every prompt
    std::string answer;

    // The function reads answer when it is called, not when it is made, so a test sets answer
    // before build(). It holds this and must not outlive the fixture.
    CaptionPrompt prompt() {
        return [this](std::string_view message, std::string_view title, std::string_view preset) {
            // Assigned, not appended: a second prompt would replace the first.
            asked = {std::string(message), std::string(title), std::string(preset)};
            return answer;
        };
    }
    // As the model builds it: this checker's preset caption and report.
    void build() {
        BuildDetails(window, prompt(), kDefaultCaption,
                     [this](std::string_view caption, std::string_view dateTime) {
                         // The caption and the moment come from BuildDetails. The snapshot is
                         // empty and the options are the default ones, so the report has the 40
                         // lines of the imperial form.
                         return DetailsReport({}, CompOptions{}, state, caption, dateTime);
                     });
    }
};

TEST_F(CompressionBuildDetails, EmptyAnswerCancelsAndKeepsTheLastReport) {
    // Put there first, so the test can tell a report left alone from one that was cleared.
    window.DetailsText = "last report";
    answer = "";
    build();
    EXPECT_TRUE(window.DetailsCancelled);
    EXPECT_EQ(window.DetailsText, "last report");
    // The third text is the preset, the same caption that build() hands over as kDefaultCaption.
    EXPECT_EQ(asked,
              (std::vector<std::string>{"Enter caption for details:", "Print or Copy to Clipboard",
                                        "Compression Spring Details Check"}));
}

TEST_F(CompressionBuildDetails, BlanksAreACaptionAndTheMomentIsTakenOnce) {
    window.DetailsText = "last report";
    answer = "   ";
    // Taken on both sides of build(), as the shown time may move on while it runs. The report has
    // to carry one of the two readings.
    const auto before = DateTimeText(std::chrono::system_clock::now());
    build();
    const auto after = DateTimeText(std::chrono::system_clock::now());
    EXPECT_FALSE(window.DetailsCancelled);
    const std::vector<std::string> lines = Lines(window.DetailsText);
    ASSERT_EQ(lines.size(), 40u);
    // The three blanks follow the two tabs untrimmed. Blanks are an answer; an empty text is the
    // one that cancels.
    EXPECT_EQ(lines[0], "\t\t   ");
    EXPECT_TRUE(lines[1] == "\t\t\t\t\t\t\t\t\t" + before ||
                lines[1] == "\t\t\t\t\t\t\t\t\t" + after)
        << lines[1];
}

} // namespace
} // namespace springcheck::compression
