// SPDX-License-Identifier: GPL-3.0-or-later
// Each design of a file run through a window without a display as a user would type it, and
// its result fields or its report written.
#pragma once

#include "designs/file_layout.h"
#include "designs/result_fields.h"
#include "form/headless_window.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::designs {

class WaitingModel;
class DesignRunner;

// What the window shows once a design is typed in: the checker's own texts, marks and
// values, for a reader of them (the search for springs). Valid until the runner's next
// design.
class ShownDesign {
public:
    // The text the box shows; the empty text for a box the window does not have.
    const std::string& text(std::string_view box) const;
    // The number behind the box: a result's value before its mask rounds it, or the value an
    // input box's change handling stored; none for a box that has neither.
    std::optional<double> value(std::string_view box) const;
    // Shows white on red.
    bool marked(std::string_view box) const;
    // The Flags column's text: the boxes that show white on red, then ERROR.
    const std::string& flags() const { return flags_; }
    form::CheckerModel& model() const;

private:
    friend class DesignRunner;
    const DesignRunner* runner_ = nullptr;
    bool replayed_ = false;
    std::string flags_;
};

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

    // Runs the design as appendResults() does and gives what the window then shows; with
    // `replay`, typed key by key into a new window, as appendReplayedResults() does.
    const ShownDesign& show(std::span<const std::string_view> row, bool replay = false) const;

private:
    friend class ShownDesign;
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
    // By field: its box's change handling; none where the field fills no input box.
    std::vector<std::optional<form::ChangeKind>> change_;
    std::vector<std::string> startText_; // by field: its box's text in a fresh window
    std::string_view wireBox_, meanBox_;
    bool pastes(std::size_t field, std::string_view text, const form::HeadlessWindow& window) const;
    // By field: where its box, or each of its choices, sits in the window.
    std::vector<std::vector<form::HeadlessWindow::Place>> places_;
    mutable std::vector<std::string> scratch_;
    // By option field: the texts met and the choice each named, as catalogues repeat them.
    static constexpr std::size_t kChosenBound = 32;
    mutable std::vector<std::vector<std::pair<std::string, const Choice*>>> chosen_;
    const Choice* choose(std::size_t field, std::string_view text) const;
    mutable std::vector<Slot> textSlots_, markSlots_, inputSlots_;
    mutable std::vector<std::string_view> inputNames_;
    mutable std::vector<const std::string*> texts_; // by result box
    mutable std::vector<unsigned char> marked_;     // by markable box: shows white on red
    mutable std::size_t replays_ = 0;
    // The window of the one-recalculation path, started again for each design.
    mutable std::unique_ptr<form::HeadlessWindow> window_;
    mutable WaitingModel* waiting_ = nullptr;
    // The window of the last replay, and what show() gives.
    mutable std::unique_ptr<form::HeadlessWindow> replayed_;
    mutable ShownDesign shown_;
    mutable std::string discarded_;
    mutable const double* wireValue_ = nullptr; // the diameters' values in its state
    mutable const double* meanValue_ = nullptr;
};

} // namespace springcheck::designs
