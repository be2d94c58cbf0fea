// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/compression/columns.h"

#include "checkers/compression/buckling.h"
#include "checkers/compression/definition.h"
#include "checkers/compression/finder.h"
#include "checkers/compression/model.h"
#include "checkers/compression/results.h"
#include "core/numeric_text.h"
#include "designs/result_fields.h"
#include "files/csv_writer.h"

namespace springcheck::compression {

namespace {

// The worked examples: Imperial in Carbon Steel, Metric in Music Wire.
constexpr std::string_view kExample =
    "Units,Material,Ends,Grinding,WirDia,MenDia,ActCls,FreLng,LodLn1,LodTl1,LodLn2,LodTl2\n"
    "Imperial,Carbon Steel,Closed,Ground,0.062,0.55,9,2.25,1.75,10,1.25,5\n"
    "Metric,Music Wire,Closed,Ground,1.8,14.5,7,55,45,10,35,8\n";

std::string CheckSeating(std::string_view value) {
    if (SeatingNu(value)) return {};
    std::string names;
    for (const SeatingCase& seating : SeatingCases())
        names += "\n  " + std::string(seating.name) + " (nu " + FormatValue(seating.nu) + ")";
    return "SEATING \"" + std::string(value) +
           "\" is neither a positive nu nor the name of a seating:" + names;
}

constexpr std::string_view length_mask = form::MaskOf(kResults, "SolLen");
constexpr std::string_view load_mask = form::MaskOf(kResults, "LodLd1");

// The buckling deflection and length as SolLen shows lengths, the buckling load as LodLd1
// shows loads, and Yes or No; the lengths and the load empty where it cannot buckle (the
// load also without a rate), all four where it is not computable, and Yes or No also where
// no loaded length is given. Numbers as every result column writes them.
void AppendBuckling(std::string_view value, form::CheckerModel& model,
                    const designs::NumberForm& form, std::string& out) {
    auto& compression = static_cast<CompressionModel&>(model);
    const Buckling b = CalcBuckling(compression.state(), compression.options().units,
                                    SeatingNu(value).value_or(0));
    const bool lengths =
        b.verdict != BucklingVerdict::NotComputable && b.verdict != BucklingVerdict::CannotBuckle;
    const char delimiter = form.delimiter;
    const auto length = [&](double v) {
        out += delimiter;
        if (lengths) designs::AppendResultField(out, FormatValue(v, length_mask), v, form);
    };
    length(b.deflection);
    length(b.length);
    out += delimiter;
    if (lengths && b.load > 0)
        designs::AppendResultField(out, FormatValue(b.load, load_mask), b.load, form);
    out += delimiter;
    // Without a loaded length there is no Load 2 to buckle before.
    const CompState& state = compression.state();
    if (b.verdict != BucklingVerdict::NotComputable && (state.LodLn1 != 0 || state.LodLn2 != 0))
        out += b.beforeLoad2() ? "Yes" : "No";
}

std::unique_ptr<form::CheckerModel> MakeModel() {
    return std::make_unique<CompressionModel>();
}

designs::CheckerDescription Describe() {
    return {
        .id = kWindowId,
        .definition = WindowDefinition,
        .makeModel = MakeModel,
        .optionColumns = {{"Ends", {"EndCls", "EndOpn"}}, {"Grinding", {"EndGnd", "EndUng"}}},
        .meanings =
            {
                {"WirDia", "wire diameter"},
                {"OutDia", "outside diameter"},
                {"MenDia", "mean diameter"},
                {"InsDia", "inside diameter"},
                {"ActCls", "number of active coils"},
                {"FreLng", "free length"},
                {"LodLn1", "loaded length 1"},
                {"LodTl1", "load tolerance 1, +/- %"},
                {"LodLn2", "loaded length 2"},
                {"LodTl2", "load tolerance 2, +/- %"},
            },
        .results = designs::ResultsOf<CompressionModel, kResults>(),
        .example = kExample,
        .extraColumns =
            designs::ExtraColumns{
                .option = "--buckling",
                .valueName = "SEATING",
                .help = "adds the buckling deflection, the buckling length, the buckling load "
                        "and whether it buckles at or before Load 2 (BckDfl, BckLen, BckLod, "
                        "BckLd2) for the ends seated so: nu, or the seating's name (\"both ends "
                        "pivoted\")",
                .names = {"BckDfl", "BckLen", "BckLod", "BckLd2"},
                .meanings =
                    {
                        {"BckDfl", "buckling deflection"},
                        {"BckLen", "buckling length: the free length less the buckling deflection"},
                        {"BckLod", "buckling load: the rate times the buckling deflection"},
                        {"BckLd2", "Yes when it buckles at or before Load 2 (Load 1 without a "
                                   "Load 2), else No; empty without a loaded length"},
                    },
                .check = CheckSeating,
                .append = AppendBuckling,
            },
        // A working point's marks wait for its loaded length; the solid marks for the free
        // length.
        .marksKeptWhileEmpty =
            {
                {"FreLng", "FreLng"},
                {"SolStr", "FreLng"},
                {"LodLn1", "LodLn1"},
                {"LodSt1", "LodLn1"},
                {"LodLn2", "LodLn2"},
                {"LodSt2", "LodLn2"},
            },
        .finder = Finder,
    };
}

} // namespace

const designs::CheckerDescription& Description() {
    static const designs::CheckerDescription checker = Describe();
    return checker;
}

} // namespace springcheck::compression
