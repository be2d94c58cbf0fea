// SPDX-License-Identifier: GPL-3.0-or-later
// One file of designs: its header read against the checker's columns, each row checked, and
// each design run through a window without a display as a user would type it.
#pragma once

#include "designs/checker_columns.h"
#include "files/csv_reader.h"
#include "files/diagnostics.h"
#include "form/headless_window.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::designs {

struct Field {
    std::string text;
    files::TextPosition at;
};

// How a file is spelt beyond RFC 4180, from the command line.
struct Spelling {
    // Columns of the user's own (a part number, notes): carried through, unchanged.
    std::vector<std::string> keep{};
    // The fields' delimiter, for the hints of the messages.
    char delimiter = ',';
    // A box column reads "1,8" as 1.8.
    bool decimalComma = false;
    // The checker's own columns after Flags are asked for (--buckling): a file that names
    // them has them written anew too.
    bool extraColumns = false;
};

// The columns of a file, as its header names them.
class FileLayout {
public:
    // Unknown and repeated names are told to the diagnostics; their fields are read past.
    FileLayout(const CheckerColumns& columns, std::span<const Field> header, files::Diagnostics& errors,
               Spelling spelling = {});

    const CheckerColumns& columns() const { return columns_; }
    std::size_t size() const { return columnOf_.size(); }
    // The column of each field; nullptr where the header named none.
    const Column* column(std::size_t field) const { return columnOf_[field]; }
    // The header's names as the file gave them.
    const std::vector<std::string>& names() const { return names_; }
    // The columns that every run writes (the results, Flags, the checker's own after them),
    // in the order it writes them.
    std::vector<std::string_view> written() const;
    // Where the field is one of them, as a results file fed back in has them: its place in
    // written(), so its field is written anew in place; else none.
    std::optional<std::size_t> writtenAt(std::size_t field) const { return writtenAt_[field]; }
    // Whether the file names any of them.
    bool namesWritten() const { return namesWritten_; }

    // Checks one row: its field count, option values, numbers and coil diameters.
    void check(std::span<const Field> row, std::size_t fieldCount, files::TextPosition end,
               files::Diagnostics& errors) const;

    // The same check, without messages, of a row already read whole: false where check()
    // would tell a fault of its fields (the count is the caller's).
    bool passes(std::span<const std::string_view> row) const;

    // What a design sets, in the window's terms; the views point into the row, or into
    // `scratch` where the spelling changes a box text.
    std::vector<form::HeadlessWindow::Entry> entries(std::span<const std::string_view> row,
                                                   std::vector<std::string>& scratch) const;
    std::vector<form::HeadlessWindow::Entry> entries(std::span<const std::string_view> row) const {
        std::vector<std::string> scratch;
        return entries(row, scratch);
    }
    const Spelling& spelling() const { return spelling_; }

    // The box text of a field in this file's spelling: with a decimal comma, "," becomes the
    // point, and a text that holds "." (a group mark there) gives ".", which no check passes.
    std::string_view boxText(std::string_view field, std::string& scratch) const;

private:
    const CheckerColumns& columns_;
    Spelling spelling_;
    std::vector<const Column*> columnOf_;
    std::vector<std::string> names_;
    std::vector<std::optional<std::size_t>> writtenAt_;
    bool namesWritten_ = false;
};

// A row whose fields are all empty or blank, as spreadsheets leave them at the end of a
// sheet: no design.
template <class Fields> bool IsBlankRow(const Fields& fields) {
    for (const auto& f : fields)
        if (!Trimmed(std::string_view(f)).empty()) return false;
    return true;
}

// The text a box is given for a field: a box is a single line and keeps the text before the
// first line break, as it keeps a pasted one.
std::string_view BoxText(std::string_view field);

// How the results are written.
struct ResultForm {
    char delimiter = ',';
    // Each result as its number, in place of the window's text: the shortest plain decimal
    // that reads back as the value the window holds.
    bool values = false;
    bool decimalComma = false; // with values: "," as the decimal point
    // The value of the checker's own option that adds columns after Flags; none: not given.
    std::optional<std::string> extraColumns{};

    NumberForm numbers() const { return {delimiter, values, decimalComma}; }
};

class WaitingModel;

// Runs designs on a window without a display, started again for each design; the replay
// types each into a new one. One per thread.
class DesignRunner {
public:
    explicit DesignRunner(const FileLayout& layout, ResultForm form = {});
    ~DesignRunner();
    DesignRunner(DesignRunner&&) noexcept;

    // Appends the design's result fields as CSV, each result box then Flags, no line end.
    // True when the design has a flag.
    bool appendResults(std::span<const std::string_view> row, std::string& out) const;
    // Appends the design's details report under the preset caption. True when the design
    // has a flag.
    bool appendReport(std::span<const std::string_view> row, std::string& out) const;

    // FileLayout::passes, quicker where a field repeats the one above it.
    bool passes(std::span<const std::string_view> row) const;
    // appendResults of a row checked again on the way, as passes() checks it: a row that no
    // longer passes is given no results, and `passed` is false.
    bool appendCheckedResults(std::span<const std::string_view> row, std::string& out,
                              bool& passed) const;
    // The key-by-key replay alone, for the check of the one-recalculation path against it.
    bool appendReplayedResults(std::span<const std::string_view> row, std::string& out) const;
    // How many designs took the replay since the runner was made.
    std::size_t replays() const { return replays_; }

private:
    static constexpr std::size_t kNoRank = static_cast<std::size_t>(-1);
    // Where each place of a recalculation's output goes, found once: the output keeps its
    // order from one design to the next.
    struct Slot {
        std::string_view name{};
        std::size_t index = kNoRank;
    };
    static std::size_t Resolve(std::vector<Slot>& cache, std::size_t i, std::string_view box,
                               const std::vector<std::string_view>& names);

    form::HeadlessWindow newWindow() const;
    // appendResults, with the check where `passed` is given.
    bool calculate(std::span<const std::string_view> row, std::string& out, bool* passed) const;
    void appendResult(std::string_view box, const std::string& text, form::CheckerModel& model,
                      std::string& out) const;
    // The checker's own columns after Flags, where its option asks for them.
    void appendExtra(form::CheckerModel& model, std::string& out) const;
    // Takes the one recalculation's output for the results; false when it leaves something
    // of the recalculations before it in the window (then the design is replayed).
    bool collect(const RecalcOutput& output, std::span<const std::string_view> row) const;
    // By markable box: the field whose emptiness keeps it as it started; kAbsent where the
    // file has no such column (always empty), kNoGate where the checker names none.
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-2);
    static constexpr std::size_t kNoGate = static_cast<std::size_t>(-3);
    std::vector<std::size_t> keptBy_;

    const FileLayout& layout_;
    ResultForm form_;
    // By field: the tab-order place of its box, or of each of its choices.
    std::vector<std::vector<std::size_t>> ranks_;
    // By field: how its box may be filled while the recalculations are held.
    enum class Typing : unsigned char { KeyByKey, Paste, Wire, Diameter };
    std::vector<Typing> typing_;
    std::vector<std::string> startText_; // by field: its box's text in a fresh window
    std::string_view wireBox_, meanBox_;
    bool pastes(std::size_t field, std::string_view text, const form::HeadlessWindow& window) const;
    // By field: where its box, or each of its choices, sits in the window.
    std::vector<std::vector<form::HeadlessWindow::Place>> places_;
    mutable std::vector<std::string> scratch_;
    // By option field: its last text and the choice it named, as catalogues repeat them.
    mutable std::vector<std::pair<std::string, const Choice*>> chosen_;
    const Choice* choose(std::size_t field, std::string_view text) const;
    mutable std::vector<Slot> textSlots_, markSlots_, inputSlots_;
    mutable std::vector<std::string_view> inputNames_;
    mutable std::vector<const std::string*> texts_; // by result box
    mutable std::vector<bool> marked_;              // by markable box: shows white on red
    mutable std::size_t replays_ = 0;
    // The window of the one-recalculation path, started again for each design.
    mutable std::unique_ptr<form::HeadlessWindow> window_;
    mutable WaitingModel* waiting_ = nullptr;
    mutable const double* wireValue_ = nullptr; // the diameters' values in its state
    mutable const double* meanValue_ = nullptr;
};

// The shortest plain decimal that reads back as the value: no exponent, "." (or ",") as
// the point, "0" for zero of either sign.
void AppendValue(std::string& out, double value, bool decimalComma);

// Appends a result field, quoted where the delimiter needs it: the window's text or, with
// form.values and a value, the value (AppendValue); empty where the text is, since a box
// that shows nothing has no number to compute with. With a decimal comma the text keeps
// its digits, "," its decimal mark and "." its group mark, as the file writes numbers.
void AppendResultField(std::string& out, std::string_view text, std::optional<double> value,
                       const NumberForm& form);

// The Flags of a window: the boxes that show white on red in tab order, then the error
// label's caption ("ERROR") when it shows one; separated by blanks.
std::string Flags(const CheckerColumns& columns, const form::HeadlessWindow& window);

} // namespace springcheck::designs
