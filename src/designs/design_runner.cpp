// SPDX-License-Identifier: GPL-3.0-or-later
#include "designs/design_runner.h"

#include "core/numeric_text.h"
#include "files/csv_writer.h"
#include "form/design_typing.h"
#include "form/details.h"

#include <algorithm>
#include <optional>

namespace springcheck::designs {

// The model of a window whose recalculations wait: while `waiting`, a change runs its own
// handling (values parsed, diameters derived, texts rewritten on leaving a box) but no
// recalculation. Then one recalculation gives the results, kept here rather than written
// back. That is the replay's end state when nothing of the skipped recalculations survives
// the last one: it writes every result box and the error label, sets every mark it names,
// and writes no input box. The runner checks that on the output and replays the design key
// by key where it does not hold.
class WaitingModel final : public form::CheckerModel {
public:
    explicit WaitingModel(std::unique_ptr<form::CheckerModel> model) : model_(std::move(model)) {}

    void bind(const form::ControlStates& controls) override { model_->bind(controls); }
    void keepStart() override { model_->keepStart(); }
    void restart() override {
        model_->restart();
        waiting = true;
    }
    double* value(std::string_view box) override { return model_->value(box); }
    bool* editingFlag(std::string_view box) override { return model_->editingFlag(box); }
    std::uint32_t& formBackColor() override { return model_->formBackColor(); }
    RecalcOutput recalc() override {
        if (!waiting) last = model_->recalc();
        return {};
    }
    bool holdsRecalculations() const override { return waiting; }
    RecalcOutput load() override { return model_->load(); }
    void buildDetails(const CaptionPrompt& prompt, const WindowSnapshot& shown) override {
        model_->buildDetails(prompt, shown);
    }
    bool& detailsCancelled() override { return model_->detailsCancelled(); }
    const std::string& detailsText() const override { return model_->detailsText(); }

    form::CheckerModel& model() { return *model_; }
    bool waiting = true;
    RecalcOutput last;

private:
    std::unique_ptr<form::CheckerModel> model_;
};

DesignRunner::DesignRunner(const FileLayout& layout, ResultForm form)
    : layout_(layout), form_(form) {
    const CheckerColumns& columns = layout.columns();
    const auto rank = [&](std::string_view control) {
        const auto& order = columns.definition().tabOrder;
        const auto at = std::find(order.begin(), order.end(), control);
        return at == order.end() ? kNoRank : std::size_t(at - order.begin());
    };
    for (std::size_t k = 0; k < layout.size(); ++k) {
        std::vector<std::size_t>& ranks = ranks_.emplace_back();
        if (const Column* column = layout.column(k); column != nullptr) {
            if (column->kind == ColumnKind::Box)
                ranks.push_back(rank(column->name));
            else
                for (const Choice& choice : column->choices) ranks.push_back(rank(choice.control));
        }
    }
    texts_.resize(columns.results().size());
    marked_.resize(columns.markable().size());
    wireBox_ = form::BesideBox(columns.definition(), form::ChangeKind::MeanDia);
    meanBox_ = form::BesideBox(columns.definition(), form::ChangeKind::WireDia);
    for (std::size_t k = 0; k < layout.size(); ++k) {
        std::optional<form::ChangeKind> change;
        if (const Column* column = layout.column(k); column != nullptr)
            for (const form::InputDef& input : columns.definition().inputs)
                if (input.box == column->name) change = input.change;
        change_.push_back(change);
    }
    // Which field's emptiness keeps each mark as it started.
    keptBy_.assign(columns.markable().size(), kNoGate);
    for (const auto& [mark, box] : columns.checker().marksKeptWhileEmpty) {
        const auto at = std::find(columns.markable().begin(), columns.markable().end(), mark);
        if (at == columns.markable().end()) continue;
        std::size_t gate = kAbsent;
        for (std::size_t k = 0; k < layout.size(); ++k)
            if (layout.column(k) != nullptr && layout.column(k)->name == box) gate = k;
        keptBy_[std::size_t(at - columns.markable().begin())] = gate;
    }
    // Each box's text in a fresh window, its load step done; where each control sits.
    const form::HeadlessWindow fresh = newWindow();
    for (std::size_t k = 0; k < layout.size(); ++k) {
        const Column* column = layout.column(k);
        startText_.push_back(column != nullptr ? fresh.text(column->name) : std::string());
        std::vector<form::HeadlessWindow::Place>& places = places_.emplace_back();
        if (column == nullptr) continue;
        if (column->kind == ColumnKind::Box)
            places.push_back(fresh.place(column->name));
        else
            for (const Choice& choice : column->choices) places.push_back(fresh.place(choice.control));
    }
}

DesignRunner::~DesignRunner() = default;
DesignRunner::DesignRunner(DesignRunner&&) noexcept = default;

bool DesignRunner::pastes(std::size_t field, std::string_view text,
                          const form::HeadlessWindow& window) const {
    if (!change_[field]) return false;
    const form::ChangeKind change = *change_[field];
    const bool plain = change == form::ChangeKind::Plain || change == form::ChangeKind::RecalcOnly;
    // While the recalculations are held, nothing but its own typing writes a box that stores
    // its number, so it still shows its starting text.
    const std::string_view shown = plain ? std::string_view(startText_[field])
                                         : std::string_view(window.text(places_[field][0]));
    const double* other = change == form::ChangeKind::WireDia ? meanValue_ : wireValue_;
    return form::TypesAtOnce(change, shown, text, other);
}

form::HeadlessWindow DesignRunner::newWindow() const {
    return form::HeadlessWindow(layout_.columns().definition(),
                              layout_.columns().checker().makeModel());
}

void DesignRunner::appendResult(std::string_view box, const std::string& text,
                                form::CheckerModel& model, std::string& out) const {
    // The window's text as it stands, as most runs write it: without asking for a value.
    if (!form_.values && !form_.decimalComma) {
        files::AppendField(out, text, form_.delimiter);
        out += form_.delimiter;
        return;
    }
    const auto value = layout_.columns().checker().results.value;
    AppendResultField(out, text,
                      form_.values && value != nullptr ? value(model, box) : std::nullopt,
                      form_.numbers());
    out += form_.delimiter;
}

bool DesignRunner::appendReplayedResults(std::span<const std::string_view> row,
                                         std::string& out) const {
    replayed_ = std::make_unique<form::HeadlessWindow>(layout_.columns().definition(),
                                                     layout_.columns().checker().makeModel());
    form::HeadlessWindow& window = *replayed_;
    window.fill(layout_.entries(row, scratch_));
    for (std::string_view box : layout_.columns().results())
        appendResult(box, window.text(box), window.model(), out);
    shown_.replayed_ = true;
    shown_.flags_ = Flags(layout_.columns(), window);
    files::AppendField(out, shown_.flags_, form_.delimiter);
    appendExtra(window.model(), out);
    return !shown_.flags_.empty();
}

const ShownDesign& DesignRunner::show(std::span<const std::string_view> row, bool replay) const {
    shown_.runner_ = this;
    discarded_.clear();
    if (replay)
        appendReplayedResults(row, discarded_);
    else
        calculate(row, discarded_, nullptr);
    return shown_;
}

const std::string& ShownDesign::text(std::string_view box) const {
    const DesignRunner& r = *runner_;
    if (replayed_) return r.replayed_->text(box);
    const auto& results = r.layout_.columns().results();
    if (const auto at = std::find(results.begin(), results.end(), box); at != results.end())
        if (const std::string* text = r.texts_[std::size_t(at - results.begin())]) return *text;
    return r.window_->text(box);
}

bool ShownDesign::marked(std::string_view box) const {
    const DesignRunner& r = *runner_;
    if (replayed_) return r.replayed_->mark(box) == Mark::Error;
    const auto& markable = r.layout_.columns().markable();
    const auto at = std::find(markable.begin(), markable.end(), box);
    return at != markable.end() && r.marked_[std::size_t(at - markable.begin())];
}

form::CheckerModel& ShownDesign::model() const {
    return replayed_ ? runner_->replayed_->model() : runner_->waiting_->model();
}

std::optional<double> ShownDesign::value(std::string_view box) const {
    form::CheckerModel& m = model();
    if (const auto result = runner_->layout_.columns().checker().results.value; result != nullptr)
        if (const std::optional<double> v = result(m, box)) return v;
    if (const double* v = m.value(box); v != nullptr) return *v;
    return std::nullopt;
}

void DesignRunner::appendExtra(form::CheckerModel& model, std::string& out) const {
    const auto& extra = layout_.columns().checker().extraColumns;
    if (extra && form_.extraColumns) extra->append(*form_.extraColumns, model, form_.numbers(), out);
}

bool DesignRunner::appendResults(std::span<const std::string_view> row, std::string& out) const {
    return calculate(row, out, nullptr);
}

bool DesignRunner::appendCheckedResults(std::span<const std::string_view> row, std::string& out,
                                        bool& passed) const {
    passed = true;
    return calculate(row, out, &passed);
}

bool DesignRunner::calculate(std::span<const std::string_view> row, std::string& out,
                             bool* passed) const {
    const CheckerColumns& columns = layout_.columns();
    // One window for every design, started again: as a new one, without building it.
    if (window_ == nullptr) {
        auto waiting = std::make_unique<WaitingModel>(columns.checker().makeModel());
        waiting_ = waiting.get();
        window_ = std::make_unique<form::HeadlessWindow>(columns.definition(), std::move(waiting));
        // The state keeps its place when the window starts again.
        wireValue_ = waiting_->value(wireBox_);
        meanValue_ = waiting_->value(meanBox_);
    } else {
        window_->restart();
    }
    WaitingModel& model = *waiting_;
    form::HeadlessWindow& window = *window_;

    // The controls the row sets, in tab order, as fill() visits them.
    struct Step {
        std::size_t rank;
        std::size_t field;
        const Choice* choice;
        const form::HeadlessWindow::Place* place;
        std::string_view text; // a box's, in the file's spelling
    };
    // Each of the checker's columns comes once in a file that passes, so they fit; a layout
    // that names more is replayed.
    Step steps[64];
    std::size_t count = 0;
    bool full = false;
    bool diameter = false;
    if (scratch_.size() < row.size()) scratch_.resize(row.size());
    for (std::size_t k = 0; k < row.size() && k < layout_.size(); ++k) {
        const Column* column = layout_.column(k);
        if (column == nullptr) continue;
        full = full || count == std::size(steps);
        if (column->kind == ColumnKind::Box) {
            const std::string_view text = layout_.boxText(row[k], scratch_[k]);
            if (text.empty()) continue;
            // Where the row is checked on the way, as passes() checks it, a fault ends it.
            if (passed != nullptr) {
                if (!IsNumberText(text) || (column->coilDiameter && diameter) ||
                    form::LongerThanABox(text)) {
                    *passed = false;
                    return false;
                }
                diameter = diameter || column->coilDiameter;
            }
            if (!full && ranks_[k][0] != kNoRank)
                steps[count++] = {ranks_[k][0], k, nullptr, &places_[k][0], text};
            continue;
        }
        const Choice* choice = choose(k, row[k]);
        if (choice == nullptr && passed != nullptr && !Trimmed(row[k]).empty()) {
            *passed = false;
            return false;
        }
        if (choice == nullptr || choice == &column->choices[std::size_t(column->startup)]) continue;
        const std::size_t at = std::size_t(choice - column->choices.data());
        if (!full && ranks_[k][at] != kNoRank)
            steps[count++] = {ranks_[k][at], k, choice, &places_[k][at], {}};
    }
    if (full) {
        ++replays_;
        return appendReplayedResults(row, out);
    }
    std::sort(steps, steps + count, [](const Step& a, const Step& b) { return a.rank < b.rank; });
    for (std::size_t s = 0; s < count; ++s) {
        const Step& step = steps[s];
        const Column& column = *layout_.column(step.field);
        if (column.kind == ColumnKind::Box) {
            // With the recalculations held, a paste leaves what typing key by key leaves
            // where each key's change handling only overwrites the one before. Not so for a
            // diameter whose last key writes nothing and an earlier one did ("1e-99" does
            // where "1e-999" does not): that one is typed key by key.
            const std::string_view text = step.text;
            if (pastes(step.field, text, window)) {
                window.paste(*step.place, text);
                window.leave();
            } else
                window.type(*step.place, text);
        }
        else if (column.kind == ColumnKind::List)
            window.choose(*step.place, step.choice->position);
        else if (!window.selected(*step.place))
            window.click(*step.place);
    }
    model.waiting = false;
    window.recalc();
    if (!collect(model.last, row)) {
        ++replays_;
        return appendReplayedResults(row, out);
    }
    const auto& results = columns.results();
    for (std::size_t r = 0; r < results.size(); ++r)
        appendResult(results[r], *texts_[r], model.model(), out);
    std::string& flags = shown_.flags_;
    shown_.replayed_ = false;
    flags.clear();
    const auto& markable = columns.markable();
    for (std::size_t m = 0; m < markable.size(); ++m)
        if (marked_[m]) {
            if (!flags.empty()) flags += ' ';
            flags += markable[m];
        }
    for (const springcheck::BoxText& caption : model.last.captions)
        if (caption.box == columns.checker().errorLabel && !Trimmed(caption.text).empty()) {
            if (!flags.empty()) flags += ' ';
            flags += caption.text;
        }
    files::AppendField(out, flags, form_.delimiter);
    appendExtra(model.model(), out);
    return !flags.empty();
}

const Choice* DesignRunner::choose(std::size_t field, std::string_view text) const {
    if (chosen_.size() <= field) chosen_.resize(layout_.size());
    auto& known = chosen_[field];
    for (const auto& [spelt, choice] : known)
        if (spelt == text) return choice;
    const Choice* choice = CheckerColumns::choose(*layout_.column(field), text);
    // A column's texts are few (a catalogue spells each choice its own way, or a few ways):
    // each is kept with its choice. Texts that name none are not, nor any past the bound.
    if (choice != nullptr && known.size() < kChosenBound) known.emplace_back(text, choice);
    return choice;
}

bool DesignRunner::passes(std::span<const std::string_view> row) const {
    if (scratch_.size() < layout_.size()) scratch_.resize(layout_.size());
    return CheckFields(
        layout_, row.size(), [&](std::size_t k) { return row[k]; },
        [&](std::size_t k) { return choose(k, row[k]); },
        [&](std::size_t k) { return layout_.boxText(row[k], scratch_[k]); },
        [](const FieldFault&) { return false; });
}

std::size_t DesignRunner::Resolve(std::vector<Slot>& cache, std::size_t i, std::string_view box,
                                  const std::vector<std::string_view>& names) {
    if (cache.size() <= i) cache.resize(i + 1);
    Slot& slot = cache[i];
    // The output names its boxes by the same texts each time: the same view is the same name.
    if (slot.name.data() == box.data() && slot.name.size() == box.size()) return slot.index;
    if (slot.name.data() == nullptr || slot.name != box) {
        slot.name = box;
        const auto at = std::find(names.begin(), names.end(), box);
        slot.index = at == names.end() ? kNoRank : std::size_t(at - names.begin());
    }
    return slot.index;
}

bool DesignRunner::collect(const RecalcOutput& output,
                           std::span<const std::string_view> row) const {
    const CheckerColumns& columns = layout_.columns();
    std::fill(texts_.begin(), texts_.end(), nullptr);
    std::fill(marked_.begin(), marked_.end(), false);
    for (std::size_t i = 0; i < output.marks.size(); ++i) {
        const BoxMark& mark = output.marks[i];
        const std::size_t m = Resolve(markSlots_, i, mark.box, columns.markable());
        if (mark.mark == Mark::Keep) {
            // Left as it was: as it started only where no recalculation could set it.
            if (m == kNoRank || keptBy_[m] == kNoGate) return false;
            if (keptBy_[m] != kAbsent && !BoxText(row[keptBy_[m]]).empty()) return false;
            continue;
        }
        if (m != kNoRank) marked_[m] = mark.mark == Mark::Error;
    }
    if (inputNames_.empty())
        for (const Column& column : columns.inputs())
            if (column.kind == ColumnKind::Box) inputNames_.push_back(column.name);
    for (std::size_t i = 0; i < output.texts.size(); ++i) {
        const springcheck::BoxText& text = output.texts[i];
        if (Resolve(inputSlots_, i, text.box, inputNames_) != kNoRank) return false;
        const std::size_t r = Resolve(textSlots_, i, text.box, columns.results());
        if (r != kNoRank) texts_[r] = &text.text;
    }
    for (const std::string* text : texts_)
        if (text == nullptr) return false;
    return std::any_of(output.captions.begin(), output.captions.end(),
                       [&](const springcheck::BoxText& c) { return c.box == columns.checker().errorLabel; });
}

bool DesignRunner::appendReport(std::span<const std::string_view> row, std::string& out) const {
    form::HeadlessWindow window = newWindow();
    window.fill(layout_.entries(row, scratch_));
    // Copy to Clipboard with the caption prompt answered by its preset.
    const CaptionPrompt preset = [](std::string_view, std::string_view, std::string_view answer) {
        return std::string(answer);
    };
    window.model().buildDetails(preset, window.snapshot());
    out += window.model().detailsText();
    return !Flags(layout_.columns(), window).empty();
}

} // namespace springcheck::designs
