/*
 * Describes the compression checker for batch use as one object of data and callbacks, which is
 * built once and then shared. It combines the window's definition and a factory for its model with
 * the meanings of the column names, a worked example and an optional group of buckling columns.
 * The option's text goes through two callbacks: one turns an unusable seating into a message, the
 * other reads the same text again and appends three fields worked out from the model's current
 * state and options.
 */
#include "compression/batch.h"

#include "compression/buckling.h"
#include "compression/model.h"
#include "core/numeric_text.h"
#include "designs/csv_writer.h"

namespace springcheck::compression {

namespace {

// The worked examples: Imperial in Carbon Steel, Metric in Music Wire.
constexpr std::string_view kExample =
    "Units,Material,Ends,Grinding,WirDia,MenDia,ActCls,FreLng,LodLn1,LodTl1,LodLn2,LodTl2\n"
    "Imperial,Carbon Steel,Closed,Ground,0.062,0.55,9,2.25,1.75,10,1.25,5\n"
    "Metric,Music Wire,Closed,Ground,1.8,14.5,7,55,45,10,35,8\n";

// An empty result means that the text is accepted. Otherwise the message lists the seatings with
// their nu, taken from SeatingCases, so a seating added there appears here without a change.
std::string CheckSeating(std::string_view value) {
    if (SeatingNu(value)) return {};
    std::string names;
    for (const SeatingCase& seating : SeatingCases())
        names += "\n  " + std::string(seating.name) + " (nu " + FormatValue(seating.nu) + ")";
    return "SEATING \"" + std::string(value) +
           "\" is neither a positive nu nor the name of a seating:" + names;
}

// The buckling deflection and length as SolLen shows lengths, and Yes or No; the two
// lengths empty where it cannot buckle, all three where it is not computable.
void AppendBuckling(std::string_view value, ui::CheckerModel& model, std::string& out) {
    // The cast is unchecked. It holds because MakeModel, handed out in the same description,
    // creates a CompressionModel.
    auto& compression = static_cast<CompressionModel&>(model);
    // The fallback of 0 is reached only with text that CheckSeating answers with a message.
    const Buckling b = CalcBuckling(compression.state(), compression.options().units,
                                    SeatingNu(value).value_or(0));
    const bool lengths =
        b.verdict != BucklingVerdict::NotComputable && b.verdict != BucklingVerdict::CannotBuckle;
    // The three commas are written whatever the verdict, so that later fields keep their columns:
    // a spring that is not computable adds just ",,,". The order must stay that of the names
    // BckDfl, BckLen, BckLd2 in Describe.
    out += ',';
    if (lengths) designs::AppendField(out, FormatValue(b.deflection, "##0.000"));
    out += ',';
    if (lengths) designs::AppendField(out, FormatValue(b.length, "##0.000"));
    out += ',';
    if (b.verdict != BucklingVerdict::NotComputable) out += b.beforeLoad2() ? "Yes" : "No";
}

// Each call gives a new model that is not yet bound to controls; until bind runs, its options()
// are the defaults.
std::unique_ptr<ui::CheckerModel> MakeModel() {
    return std::make_unique<CompressionModel>();
}

designs::BatchChecker Describe() {
    // EndCls and EndGnd are also the names that CompressionModel::bind looks up, so renaming one
    // means changing both places.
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
                {"SprInd", "spring index"},
                {"ModRig", "modulus of rigidity"},
                {"NatFrq", "natural frequency, c/s"},
                {"WgtThs", "weight per 1000, kg"},
                {"TngFct", "tangle factor"},
                {"SprRte", "spring rate"},
                {"SolLen", "solid length"},
                {"SolLod", "solid load"},
                {"SolStr", "solid stress"},
                {"LodLd1", "load 1"},
                {"LodSt1", "stress 1"},
                {"LodLd2", "load 2"},
                {"LodSt2", "stress 2"},
                {"SfeStr", "safe stress"},
                {"BstLt1", "BS load tolerance at load 1 (Metric)"},
                {"BstLp1", "BS load tolerance as % of load 1 (Metric)"},
                {"FltLd1", "free-length tolerance for load tolerance 1"},
                {"BstLt2", "BS load tolerance at load 2 (Metric)"},
                {"BstLp2", "BS load tolerance as % of load 2 (Metric)"},
                {"FltLd2", "free-length tolerance for load tolerance 2"},
                {"BssFln", "BS free-length tolerance, group A (Metric)"},
            },
        .example = kExample,
        .extraColumns =
            designs::ExtraColumns{
                .option = "--buckling",
                .valueName = "SEATING",
                .help = "adds the buckling deflection, the buckling length and whether it "
                        "buckles before Load 2 (BckDfl, BckLen, BckLd2) for the ends seated "
                        "so: nu, or the seating's name (\"both ends pivoted\")",
                .names = {"BckDfl", "BckLen", "BckLd2"},
                .check = CheckSeating,
                .append = AppendBuckling,
            },
    };
}

} // namespace

// The description is made on the first call and lives until the program ends, so the reference may
// be kept. C++ makes the initialization of a local static thread-safe.
const designs::BatchChecker& BatchDescription() {
    static const designs::BatchChecker checker = Describe();
    return checker;
}

} // namespace springcheck::compression
