// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/wire_table.h"

#include "core/numeric_text.h"
#include "designs/catalogue.h"
#include "designs/checker_columns.h"
#include "files/csv_reader.h"
#include "files/diagnostics.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace springcheck::solver {

namespace {

// Supplies wire diameters as texts in rising order, either generated here or read from CSV. The
// shipped tables count in whole thousandths, which Thousandths turns into text, so no rounding of
// a double enters them. A user's file goes from ReadWires to ParseWires, where the CSV reader
// hands each field to FirstFields and the collected records are then checked and sorted by value.
// The first bad record ends the parse with no table and a message giving its place.
WireTable Metric() {
    // R20 (ISO 3): twenty steps a decade, each 10^(1/20) times the one before, rounded.
    static constexpr long kR20[] = {100, 112, 125, 140, 160, 180, 200, 224, 250, 280,
                                    315, 355, 400, 450, 500, 560, 630, 710, 800, 900};
    WireTable table{.source = "R20 preferred numbers (ISO 3), 0.1 to 16 mm", .texts = {}, .shipped = true};
    // The three scales are three decades: step 112 gives 0.112, 1.12 and 11.2. The last step of a
    // decade, 900, stays below the first of the next, 1000, so the table rises without sorting.
    for (const long scale : {1L, 10L, 100L})
        for (const long step : kR20)
            if (step * scale <= 16000) table.texts.push_back(Thousandths(step * scale));
    return table;
}

WireTable Imperial() {
    WireTable table{.source = "0.004 to 0.250 in: every 0.001 to 0.020, 0.002 to 0.060, "
                              "0.005 to 0.250",
                    .texts = {},
                    .shipped = true};
    // Each run starts one of its own steps past the end of the run before, 22 after 20 and 65
    // after 60, so no size comes twice.
    for (long milli = 4; milli <= 20; milli += 1) table.texts.push_back(Thousandths(milli));
    for (long milli = 22; milli <= 60; milli += 2) table.texts.push_back(Thousandths(milli));
    for (long milli = 65; milli <= 250; milli += 5) table.texts.push_back(Thousandths(milli));
    return table;
}

// Each record's first field, with where it starts.
class FirstFields final : public files::CsvRecords {
public:
    void field(std::string_view text, files::TextPosition at) override {
        if (count_++ == 0) {
            first_.assign(text);
            at_ = at;
        } else if (!designs::Trimmed(text).empty()) {
            // A blank field after the first is let through, so a trailing comma does no harm.
            extra_ = true;
        }
    }
    void endRecord(files::TextPosition) override {
        records.push_back({first_, at_, extra_});
        count_ = 0;
        extra_ = false;
        first_.clear();
    }
    struct Record {
        std::string text;
        files::TextPosition at;
        bool extra;
    };
    std::vector<Record> records;

private:
    std::size_t count_ = 0;
    std::string first_;
    files::TextPosition at_;
    bool extra_ = false;
};

} // namespace

std::string Thousandths(long milli) {
    const bool negative = milli < 0;
    // Negating as unsigned gives the right magnitude even for the lowest long, whose negation
    // would overflow.
    const unsigned long magnitude = negative ? 0UL - static_cast<unsigned long>(milli)
                                             : static_cast<unsigned long>(milli);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 1000);
    if (const unsigned long part = magnitude % 1000; part != 0) {
        // Adding 1000 keeps the leading zeros: 4 becomes "1004", then "004", and the text is
        // "0.004".
        std::string decimals = std::to_string(1000 + part).substr(1);
        while (decimals.back() == '0') decimals.pop_back();
        text += "." + decimals;
    }
    return text;
}

const WireTable& ShippedWires(Units units) {
    static const WireTable metric = Metric();
    static const WireTable imperial = Imperial();
    return units == Units::Metric ? metric : imperial;
}

std::optional<WireTable> ParseWires(std::string_view bytes, const std::string& name,
                                    std::string& error) {
    FirstFields records;
    files::CsvReader reader(records, true);
    if (!reader.read(bytes) || !reader.finish()) {
        const files::CsvError& e = *reader.error();
        error = name + ":" + std::to_string(e.at.line) + ":" + std::to_string(e.at.column) +
                ": " + e.message;
        return std::nullopt;
    }
    const auto place = [&](const files::TextPosition& at) {
        return name + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": ";
    };
    // By value, so that two spellings of one diameter count once.
    std::map<double, std::string> rising;
    for (const FirstFields::Record& record : records.records) {
        const std::string_view text = designs::Trimmed(record.text);
        // An empty first field with something after it is no blank line, and goes on to the
        // message below.
        if (text.empty() && !record.extra) continue;
        if (record.extra) {
            error = place(record.at) + "one diameter a line, and nothing after it";
            return std::nullopt;
        }
        // Written as a negated comparison so that a NaN is turned away too.
        if (!IsNumberText(text) || !(ParseNumber(text) > 0)) {
            error = place(record.at) + files::QuotedText(text) +
                    " is no wire diameter: each line holds one number above 0";
            return std::nullopt;
        }
        // emplace keeps the entry already there: of "1.6" and a later "1.60", the first spelling
        // stays.
        rising.emplace(ParseNumber(text), std::string(text));
    }
    if (rising.empty()) {
        error = name + ": no wire diameter: each line holds one number above 0";
        return std::nullopt;
    }
    WireTable table{.source = name, .texts = {}};
    for (auto& [value, text] : rising) table.texts.push_back(std::move(text));
    return table;
}

std::optional<WireTable> ReadWires(const std::string& path, std::string& error) {
    std::string bytes;
    if (!designs::ReadDesignFile(path, bytes, error)) return std::nullopt;
    return ParseWires(bytes, path, error);
}

std::string OwnWiresPath(Units units) {
    std::string folder;
    // A relative XDG_CONFIG_HOME is passed over, and HOME is tried instead.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/')
        folder = config;
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        folder = std::string(home) + "/.config";
    else
        return {};
    return folder + "/SpringCheck/" + (units == Units::Metric ? "wires-mm.csv" : "wires-in.csv");
}

} // namespace springcheck::solver
