// SPDX-License-Identifier: GPL-3.0-or-later
#include "designs/design.h"

#include "files/csv_writer.h"
#include "form/details.h"
#include "core/numeric_text.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace springcheck::designs {

namespace {

std::string Quoted(std::string_view text) {
    return files::QuotedText(text);
}

std::string Alternatives(const Column& column) {
    std::vector<std::string_view> names;
    for (const Choice& choice : column.choices) names.push_back(choice.spelling);
    return OneOf(names);
}

std::string CoilDiameterNames(const CheckerColumns& columns) {
    std::vector<std::string_view> names;
    for (const Column& column : columns.inputs())
        if (column.coilDiameter) names.push_back(column.name);
    return OneOf(names);
}

// The start of a text that reads as a number, for the message about the rest; empty when
// none does, or when the text is too long for a message to show it.
std::string_view NumberPrefix(std::string_view text) {
    if (text.size() > 64) return {};
    return text.substr(0, NumberLength(text));
}

} // namespace

std::string_view BoxText(std::string_view field) {
    return FirstLine(field);
}

FileLayout::FileLayout(const CheckerColumns& columns, std::span<const Field> header,
                       files::Diagnostics& errors, Spelling spelling)
    : columns_(columns), spelling_(std::move(spelling)) {
    for (const Field& name : header) {
        names_.push_back(name.text);
        const Column* column = columns.find(name.text);
        const bool kept = std::any_of(spelling_.keep.begin(), spelling_.keep.end(),
                                      [&](const std::string& k) { return SameName(k, name.text); });
        if (column == nullptr && kept) {
            // A column of the user's own: carried through as it is.
        } else if (column == nullptr && header.size() == 1 && spelling_.delimiter == ',' &&
                   name.text.find_first_of(";\t|") != std::string::npos) {
            const char d = name.text[name.text.find_first_of(";\t|")];
            const std::string what = d == ';' ? "semicolons" : d == '|' ? "bars" : "tabs";
            const std::string option = d == ';' ? "-d ';'" : d == '|' ? "-d '|'" : "-d tab";
            errors.error(name.at, "the header holds " + what + " but no comma: " + option +
                                      " reads fields separated by " + what);
        } else if (const std::string_view like = column == nullptr ? columns.resembled(name.text)
                                                                    : std::string_view();
                   !like.empty()) {
            errors.error(name.at, MisspeltColumn(name.text, like));
        } else if (column == nullptr) {
            std::string known;
            for (const Column& c : columns.inputs())
                if (c.kind != ColumnKind::Checker) // the design files' own column
                    known += (known.empty() ? "" : ", ") + std::string(c.name);
            errors.error(name.at, "unknown column " + Quoted(name.text) + ": the " +
                                      std::string(columns.checker().id) +
                                      " checker's columns are " + known +
                                      "; --keep NAME carries a column of your own through");
        } else {
            for (std::size_t k = 0; k < columnOf_.size(); ++k)
                if (columnOf_[k] == column) {
                    errors.error(name.at, "column " + std::string(column->name) +
                                              " given twice (first as field " +
                                              std::to_string(k + 1) + ")");
                    column = nullptr;
                    break;
                }
        }
        columnOf_.push_back(column);
    }
}

void FileLayout::check(std::span<const Field> row, std::size_t fieldCount, files::TextPosition end,
                       files::Diagnostics& errors) const {
    const Field* diameter = nullptr;
    for (std::size_t k = 0; k < row.size() && k < size(); ++k) {
        const Column* column = columnOf_[k];
        if (column == nullptr) continue;
        const Field& field = row[k];
        if (column->kind != ColumnKind::Box) {
            if (Trimmed(field.text).empty() || CheckerColumns::choose(*column, field.text))
                continue;
            if (column->kind == ColumnKind::Checker) {
                const std::string id(columns_.checker().id);
                errors.error(field.at, std::string(kCheckerColumn) + " " + Quoted(field.text) +
                                           " is not " + id + ": the " + id +
                                           " checker takes only rows whose " +
                                           std::string(kCheckerColumn) + " is " + id +
                                           " or empty");
                continue;
            }
            errors.error(field.at, "unknown " + std::string(column->name) + " " +
                                       Quoted(field.text) + ": " + std::string(column->name) +
                                       (column->choices.size() > 2 ? " is one of " : " is ") +
                                       Alternatives(*column));
            continue;
        }
        std::string scratch;
        const std::string_view text = boxText(field.text, scratch);
        if (text.empty()) continue;
        if (!IsNumberText(text)) {
            std::string what = std::string(column->name) + " " + Quoted(text) + " is not a number";
            if (const std::string_view number = NumberPrefix(text); !number.empty())
                what += ": only " + Quoted(number) + " reads as one, and " +
                        Quoted(text.substr(number.size())) + " would be ignored";
            std::string point(text);
            std::replace(point.begin(), point.end(), ',', '.');
            if (!spelling_.decimalComma && point != text && IsNumberText(point))
                what += "; --decimal-comma reads it as " + point +
                        (spelling_.delimiter == ',' ? ", with a delimiter other than the comma (-d)"
                                                    : "");
            errors.error(field.at, what);
        }
        if (column->coilDiameter) {
            if (diameter != nullptr) {
                const Column* first = columnOf_[static_cast<std::size_t>(diameter - row.data())];
                errors.error(field.at, "two coil diameters, " + std::string(first->name) + " and " +
                                           std::string(column->name) + ": a design gives one of " +
                                           CoilDiameterNames(columns_) +
                                           ", and the window derives the other two from it");
            } else {
                diameter = &field;
            }
        }
    }
    // Last, since it stands at the end of the row.
    if (fieldCount > size()) {
        errors.error(row.size() > size() ? row[size()].at : end,
                     "too many fields: " + std::to_string(fieldCount) + ", but the header names " +
                         std::to_string(size()) + " columns");
    } else if (fieldCount < size()) {
        std::string missing;
        for (std::size_t k = fieldCount; k < size(); ++k)
            missing +=
                (missing.empty() ? "" : ", ") +
                (columnOf_[k] != nullptr ? std::string(columnOf_[k]->name) : Quoted(names_[k]));
        errors.error(end, "too few fields: " + std::to_string(fieldCount) +
                              ", but the header names " + std::to_string(size()) +
                              " columns (missing: " + missing + ")");
    }
}

std::string_view FileLayout::boxText(std::string_view field, std::string& scratch) const {
    const std::string_view text = BoxText(field);
    if (!spelling_.decimalComma || text.find(',') == std::string_view::npos) return text;
    scratch.assign(text);
    std::replace(scratch.begin(), scratch.end(), ',', '.');
    return scratch;
}

namespace {

// The check of a row's fields that passes() makes: `choose` gives an option field's choice,
// nullptr for none, and `text` a box field's text in the file's spelling.
template <class Choose, class Text>
bool RowPasses(const FileLayout& layout, std::span<const std::string_view> row, Choose choose,
               Text text) {
    bool diameter = false;
    for (std::size_t k = 0; k < row.size() && k < layout.size(); ++k) {
        const Column* column = layout.column(k);
        if (column == nullptr) continue;
        if (column->kind != ColumnKind::Box) {
            if (!Trimmed(row[k]).empty() && choose(k) == nullptr) return false;
            continue;
        }
        const std::string_view box = text(k);
        if (box.empty()) continue;
        if (!IsNumberText(box)) return false;
        if (column->coilDiameter) {
            if (diameter) return false;
            diameter = true;
        }
    }
    return true;
}

} // namespace

bool FileLayout::passes(std::span<const std::string_view> row) const {
    std::string scratch;
    return RowPasses(
        *this, row, [&](std::size_t k) { return CheckerColumns::choose(*columnOf_[k], row[k]); },
        [&](std::size_t k) { return boxText(row[k], scratch); });
}

std::vector<form::HeadlessWindow::Entry>
FileLayout::entries(std::span<const std::string_view> row, std::vector<std::string>& scratch) const {
    std::vector<form::HeadlessWindow::Entry> out;
    out.reserve(row.size());
    if (scratch.size() < row.size()) scratch.resize(row.size());
    for (std::size_t k = 0; k < row.size() && k < size(); ++k) {
        const Column* column = columnOf_[k];
        if (column == nullptr) continue;
        if (column->kind == ColumnKind::Box) {
            const std::string_view text = boxText(row[k], scratch[k]);
            if (!text.empty()) out.push_back({.control = column->name, .text = text});
            continue;
        }
        const Choice* choice = CheckerColumns::choose(*column, row[k]);
        // An empty field, like a missing column, leaves the window's start-up choice.
        if (choice == nullptr || choice == &column->choices[column->startup]) continue;
        out.push_back({.control = choice->control, .position = choice->position});
    }
    return out;
}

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
    for (const form::InputDef& input : columns.definition().inputs) {
        if (input.change == form::ChangeKind::WireDia) wireBox_ = input.box;
        if (input.change == form::ChangeKind::MeanDia) meanBox_ = input.box;
    }
    for (std::size_t k = 0; k < layout.size(); ++k) {
        Typing typing = Typing::KeyByKey;
        if (const Column* column = layout.column(k); column != nullptr)
            for (const form::InputDef& input : columns.definition().inputs) {
                if (input.box != column->name) continue;
                switch (input.change) {
                case form::ChangeKind::Plain:
                case form::ChangeKind::RecalcOnly:
                    typing = Typing::Paste;
                    break;
                case form::ChangeKind::WireDia:
                    typing = Typing::Wire;
                    break;
                case form::ChangeKind::OutsideDia:
                case form::ChangeKind::MeanDia:
                case form::ChangeKind::InsideDia:
                    typing = Typing::Diameter;
                    break;
                }
            }
        typing_.push_back(typing);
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
    const std::string_view line = text; // a box text: its first line already
    // Where the box shows the text already, a paste changes nothing; typing does. While the
    // recalculations are held, nothing but its own typing writes a box that stores its
    // number, so it still shows its starting text.
    if (typing_[field] == Typing::Paste) return line != startText_[field];
    if (window.text(places_[field][0]) == line) return false;
    switch (typing_[field]) {
    case Typing::Paste:
        return true;
    case Typing::KeyByKey:
        return false;
    case Typing::Wire:
    case Typing::Diameter: {
        // Each key writes the other diameters where its number and the other value are not
        // 0; the last such key's writes stand. A paste gives the same where the whole text's
        // number is not 0 (the last key writes), or where the other value is 0 (no key does).
        if (line.size() > 30000) return false; // beyond a box's bound: typing cuts it
        const double* other = typing_[field] == Typing::Wire ? meanValue_ : wireValue_;
        return other == nullptr || *other == 0 || ParseNumber(line) != 0;
    }
    }
    return false;
}

form::HeadlessWindow DesignRunner::newWindow() const {
    return form::HeadlessWindow(layout_.columns().definition(),
                              layout_.columns().checker().makeModel());
}

void AppendValue(std::string& out, double value, bool decimalComma) {
    if (value == 0) {
        out += '0';
        return;
    }
    char text[400];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (ec != std::errc()) {
        out += '0';
        return;
    }
    const std::size_t at = out.size();
    out.append(text, end);
    if (decimalComma)
        for (std::size_t k = at; k < out.size(); ++k)
            if (out[k] == '.') out[k] = ',';
}

void DesignRunner::appendResult(std::string_view box, const std::string& text,
                                form::CheckerModel& model, std::string& out) const {
    const auto value = layout_.columns().checker().resultValue;
    // A box may show nothing for a value its mask rounds away ("###,###" for 0.3) or while
    // it is not computed (0): its value is written all the same.
    const std::optional<double> v =
        form_.values && value != nullptr ? value(model, box) : std::nullopt;
    if (v) {
        std::string field;
        AppendValue(field, *v, form_.decimalComma);
        files::AppendField(out, field, form_.delimiter);
    } else {
        files::AppendField(out, text, form_.delimiter);
    }
    out += form_.delimiter;
}

bool DesignRunner::appendReplayedResults(std::span<const std::string_view> row,
                                         std::string& out) const {
    form::HeadlessWindow window = newWindow();
    window.fill(layout_.entries(row, scratch_));
    for (std::string_view box : layout_.columns().results())
        appendResult(box, window.text(box), window.model(), out);
    const std::string flags = Flags(layout_.columns(), window);
    files::AppendField(out, flags, form_.delimiter);
    appendExtra(window.model(), out);
    return !flags.empty();
}

void DesignRunner::appendExtra(form::CheckerModel& model, std::string& out) const {
    const auto& extra = layout_.columns().checker().extraColumns;
    if (extra && form_.extraColumns) extra->append(*form_.extraColumns, model, form_.delimiter, out);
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
                if (!IsNumberText(text) || (column->coilDiameter && diameter)) {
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
    std::string flags;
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
    auto& [last, choice] = chosen_[field];
    if (choice == nullptr || last != text) {
        last.assign(text);
        choice = CheckerColumns::choose(*layout_.column(field), text);
    }
    return choice;
}

bool DesignRunner::passes(std::span<const std::string_view> row) const {
    if (scratch_.size() < layout_.size()) scratch_.resize(layout_.size());
    return RowPasses(
        layout_, row, [&](std::size_t k) { return choose(k, row[k]); },
        [&](std::size_t k) { return layout_.boxText(row[k], scratch_[k]); });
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

std::string Flags(const CheckerColumns& columns, const form::HeadlessWindow& window) {
    std::string out;
    for (std::string_view box : columns.markable())
        if (window.mark(box) == Mark::Error) {
            if (!out.empty()) out += ' ';
            out += box;
        }
    const std::string& error = window.caption(columns.checker().errorLabel);
    if (!Trimmed(error).empty()) {
        if (!out.empty()) out += ' ';
        out += error;
    }
    return out;
}

} // namespace springcheck::designs
