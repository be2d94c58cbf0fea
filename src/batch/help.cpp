// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/help.h"

#include "files/csv_reader.h"
#include "files/diagnostics.h"
#include "core/install_paths.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace springcheck::batch {

using namespace designs;

namespace {

// Builds the help texts as strings and prints nothing itself. GeneralHelp passes one long text
// through Reflowed, while ColumnsHelp lays out a checker's columns through AddRow; both end in
// AppendWrapped, which keeps the line width and the rule for breaks. Its callers give it a line
// already begun and the indent of the lines that follow. ColumnsHelp also turns the checker's
// example CSV around through Transposed, so that each column of the file prints as a line. Text is
// appended as it is made, so the order of the calls is the order on the screen.
constexpr std::size_t kWidth = 80;
// Text starts at column 4 + 11 = 15, counted from 0, so a name of up to 10 characters keeps a
// blank after it.
constexpr std::size_t kNameWidth = 11;

// The first entry of that name wins; a name without one gives an empty text, which AddRow prints
// as the name alone.
std::string_view Meaning(const std::vector<ColumnMeaning>& meanings, std::string_view name) {
    for (const ColumnMeaning& m : meanings)
        if (m.name == name) return m.meaning;
    return {};
}

// "    Name       text", the text wrapped at blanks under itself.
void AddRow(std::string& out, std::string_view name, std::string_view text) {
    std::string line = "    " + std::string(name);
    // A longer name shifts only its first line: 12 characters make 16, so the text starts at 17
    // and wraps back to 15.
    line.resize(std::max(line.size() + 1, 4 + kNameWidth), ' ');
    // AppendWrapped writes nothing for an empty text, so the name has to go out here.
    if (text.empty()) out += line + "\n";
    AppendWrapped(out, std::move(line), text, 4 + kNameWidth);
}

// A CSV text's fields, one vector a column: its name, then its value in each row.
std::vector<std::vector<std::string>> Transposed(std::string_view csv) {
    struct Rows final : files::CsvRecords {
        std::vector<std::vector<std::string>> columns;
        std::size_t at = 0;
        void field(std::string_view text, files::TextPosition) override {
            // The first row makes the columns and later rows add to them: "A,B" then "1,2" gives
            // {A, 1} and {B, 2}.
            if (columns.size() <= at) columns.resize(at + 1);
            columns[at++].emplace_back(text);
        }
        void endRecord(files::TextPosition) override { at = 0; }
    } rows;
    files::CsvReader reader(rows, false);
    // A CSV error gives no columns at all, so the example's heading then stands without lines
    // under it.
    if (!reader.read(csv) || !reader.finish()) return {};
    return std::move(rows.columns);
}

} // namespace

void AppendWrapped(std::string& out, std::string line, std::string_view text, std::size_t indent) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.size();
        if (line.size() + (end - start) > kWidth) {
            // The search may land on the blank just past the last column: after a line of 24, one
            // at start + 56 leaves 56 characters, which fill the 80 exactly.
            end = text.rfind(' ', start + (kWidth - line.size()));
            // With no blank inside this stretch the word is wider than the room: it runs on,
            // uncut, to the next blank.
            if (end == std::string_view::npos || end <= start) end = text.find(' ', start);
            if (end == std::string_view::npos) end = text.size();
        }
        out += line;
        out += text.substr(start, end - start);
        out += '\n';
        line.assign(indent, ' ');
        // The blank at the break is dropped, since the next line's indent takes its place.
        start = end < text.size() ? end + 1 : end;
    }
}

void AppendOptionRow(std::string& out, std::string head, std::string_view text) {
    constexpr std::size_t kIndent = 24;
    std::string line = "  " + head;
    // A head of 21 characters makes a line of 23 and still has its blank before column 24; one of
    // 22 gets a line of its own, and the text starts on the next.
    if (line.size() + 1 > kIndent) {
        out += line + "\n";
        line.clear();
    }
    line.resize(kIndent, ' ');
    AppendWrapped(out, std::move(line), text, kIndent);
}

std::string Reflowed(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        std::size_t end = text.find("\n\n");
        std::string_view paragraph = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 2);
        std::string words;
        for (char c : paragraph) words += c == '\n' ? ' ' : c;
        std::size_t indent = 0;
        std::string head;
        // The marker goes out as the line already begun, so it is cut from the words. An item gets
        // no empty line before it, even where the source text has one.
        if (words.starts_with("  - ")) {
            indent = 4;
            head = "  - ";
            words.erase(0, 4);
        } else if (!out.empty()) {
            out += '\n';
        }
        AppendWrapped(out, std::move(head), words, indent);
    }
    return out;
}

std::string UnrecognizedOption(std::string_view word) {
    const std::string quoted = files::QuotedText(word);
    // Single quotes replace the first and last characters of QuotedText's result, which must
    // therefore have at least two.
    return "unrecognized option '" + quoted.substr(1, quoted.size() - 2) + "'";
}

std::string GeneralHelp() {
    // Line breaks in this text can move freely, as Reflowed joins the lines and wraps them anew;
    // the empty lines and the "  - " that starts an item do count. In a raw string \f stays a
    // backslash and an f.
    return Reflowed(R"(FILE is CSV (RFC 4180): LF or CR LF line ends, with or without a byte-order mark,
fields quoted where they hold the delimiter, a quote (doubled) or a line break. Without
FILE, or with -, standard input is read. Each row is one design; the first row names the
columns. A row whose fields are all empty, as spreadsheets leave at the end, is skipped,
and standard error says how many were. -d takes the delimiter of spreadsheets of other
locales (; or tab); --decimal-comma then reads "1,8" in a box column as 1.8. A file in
UTF-16 or UTF-32 is refused with one message: save it as UTF-8.

Columns come in any order, each at most once, and any may be left out. Names and option
values match whatever their case, with blanks around them ignored. A column of your own
(a part number, notes) is given to --keep and carried through unchanged; any other
unknown column is an error, so a misspelt name is caught. A file that springcheck-batch
wrote may be checked again, edited or not: its result columns, Flags and the columns of
--buckling are written anew where they stand, and those it lacks follow.

  - An option column takes one of the captions that the window shows for it. A missing
column, or an empty field, keeps the window's start-up choice (marked * below).

  - A box column takes a number as the window reads one: "." is the decimal point, there
is no thousands separator, blanks within it are dropped, 1.5E3 is 1500. An empty field
leaves the box empty. A box is one line: a field keeps its text up to its first line
break, as the box keeps a pasted text. With --decimal-comma "," is the decimal point, and
a "." is refused: there it is a group mark, which cannot be read safely.

  - A design gives at most one coil diameter (OutDia, MenDia or InsDia); the window derives
the other two.

Each design gives what a fresh window gives when a user fills it from its top: the options
chosen, then the boxes that the row gives, in the window's tab order, each typed key by
key and left before the next. So each box's rewrite on leaving it rounds as in the window,
and the results come from the rounded values.

The output is CSV with CR LF line ends and the input's delimiter: the input columns as
given, then one column per result box in the window's tab order, each holding the text
that the window shows (with --values, the number the window holds: the shortest plain
decimal that reads back as it; empty where the box shows nothing; a modulus as the number
it stands for, 11500000 lbs/sq.in. for 11.5 x 10M, 79304 N/sq.mm. for 79.304 x 10K), then
Flags: the boxes that show white on red, separated by blanks, and ERROR when the window
shows "ERROR". With --decimal-comma every number, --buckling's too, is written as the file
writes numbers: the window's texts with "," as the decimal mark and "." as the group mark
(1.234,500), --values with "," (1234,5). With --report it is each design's details
report instead, as Copy to Clipboard gives it under the preset caption; a form feed (\f)
separates two reports.

Nothing is written before the whole file is checked: each row is checked as it is
calculated, and the results wait in a file that no one sees (the output's own new file, or
a temporary one) until every row has passed. A file with faults is read again, and each
fault goes to standard error as FILE:LINE:COLUMN: what is wrong (COLUMN counts
characters); past 1000 faults the check stops. Then nothing is written and the exit status
is 1.
)");
}

std::string ColumnsHelp(const CheckerDescription& checker) {
    const CheckerColumns columns(checker);
    std::string out = std::string(checker.id) + " (" + std::string(columns.definition().caption) +
                      ")\n  Option columns:\n";
    for (const Column& column : columns.inputs()) {
        if (column.kind == ColumnKind::Box) continue;
        std::string values;
        for (std::size_t k = 0; k < column.choices.size(); ++k) {
            if (k > 0) values += ", ";
            values += column.choices[k].spelling;
            // Choices A, B and C with a startup of 1 read "A, B*, C".
            if (static_cast<int>(k) == column.startup) values += '*';
        }
        AddRow(out, column.name, values);
    }
    out += "  Box columns:\n";
    for (const Column& column : columns.inputs())
        if (column.kind == ColumnKind::Box)
            AddRow(out, column.name, Meaning(checker.meanings, column.name));
    out += "  Result columns, after the input columns:\n";
    for (std::string_view box : columns.results())
        AddRow(out, box, Meaning(checker.results.meanings, box));
    AddRow(out, kFlagsColumn, "the boxes that show white on red, and ERROR");
    if (const auto& extra = checker.extraColumns) {
        out += "  With " + std::string(extra->option) + " " + std::string(extra->valueName) +
               ", after Flags:\n";
        for (std::string_view name : extra->names) AddRow(out, name, Meaning(extra->meanings, name));
    }
    // One design a column, so that a row of many columns fits the width; the file holds
    // them as rows.
    out += "  Example file, its designs one to a column:\n    " + ExamplesFolder() + "/" +
           std::string(checker.id) + ".csv\n";
    // These lines come from the description's own example, not from the file whose path was just
    // printed.
    for (const std::vector<std::string>& column : Transposed(checker.example)) {
        // Three blanks, because the loop adds at least one: the name then starts at column 4.
        std::string line = "   ";
        for (std::size_t k = 0; k < column.size(); ++k) {
            // The name stands at 4 and the values at 15, 30, 45: for k = 2, 4 + 11 + 15. A field
            // that overruns the next stop is followed by one blank instead, so two never touch.
            line.resize(std::max(line.size() + 1, 4 + (k == 0 ? 0 : kNameWidth + (k - 1) * 15)),
                        ' ');
            line += column[k];
        }
        out += line + "\n";
    }
    return out;
}

} // namespace springcheck::batch
