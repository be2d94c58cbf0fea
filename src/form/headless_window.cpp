// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/headless_window.h"

#include "core/one_line_text.h"
#include "core/utf8.h"
#include "form/details.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

namespace springcheck::form {

namespace {

constexpr std::size_t kMaxLength = kBoxMaxLength;

// A box's width in twips less its frame, the line edit's margins and the caret, in pixels
// at 15 twips each, over the mean advance of a number's characters in the smallest fitted
// face, 3.5 px: so a box of the usual 972 twips holds 15, as the window on screen shows
// "-96,072,571,105" whole and cuts "-14185479891.282".
constexpr int kTwipsPerPixel = 15;
constexpr int kBoxChrome = 2 * 2 + 2 * 2 + 1;
constexpr int kSmallestAdvanceTenths = 35;

constexpr std::string_view kElision = "\xE2\x80\xA6"; // U+2026

const std::string kNoText;

} // namespace

// Where each control of a definition sits in a window's arrays, by name: the same for every
// window of that definition, so it is made once and shared, read-only, by all of them (the
// batch checker opens a window for each design, on every core).
struct Layout {
    struct Box {
        std::string_view text; // the starting text
        std::size_t input = InputSession::npos;
        std::size_t capacity = 0; // characters shown without the focus
    };
    struct Option {
        bool selected = false;
        std::string_view frame;
        std::string name;
        // The units options: the captions their click writes, by label.
        bool units = false;
        bool metric = false;
    };
    struct UnitLabel {
        std::size_t label;
        std::string_view imperial, metric;
    };
    std::map<std::string, std::size_t, std::less<>> boxIndex, labelIndex, optionIndex, listIndex;
    std::vector<Box> boxes;
    std::vector<std::string_view> labels; // starting captions
    std::vector<Option> options;
    std::vector<const std::vector<std::string_view>*> lists;
    std::vector<std::size_t> inputBoxes; // box of each input; npos: none
    std::vector<UnitLabel> unitLabels;
    std::size_t materialList = InputSession::npos;
    // Every box, label and list in the order of their names, as a snapshot holds them.
    enum class Shown : unsigned char { Box, Label, List };
    std::vector<std::pair<Shown, std::size_t>> shownOrder;

    explicit Layout(const CheckerDefinition& def) {
        for (const ControlDef& control : def.controls) {
            const std::string name = ControlName(control);
            switch (control.kind) {
            case ControlKind::Label:
                labelIndex.emplace(name, labels.size());
                labels.push_back(control.caption);
                break;
            case ControlKind::Option:
                optionIndex.emplace(name, options.size());
                options.push_back({.selected = control.selected,
                                   .frame = control.frame,
                                   .name = name,
                                   .units = name == def.imperialOption ||
                                            name == def.metricOption,
                                   .metric = name == def.metricOption});
                break;
            case ControlKind::List:
                listIndex.emplace(name, lists.size());
                lists.push_back(&control.items);
                break;
            case ControlKind::TextBox: {
                boxIndex.emplace(name, boxes.size());
                const int pixels = control.at.width / kTwipsPerPixel - kBoxChrome;
                boxes.push_back({control.caption, InputSession::npos,
                                 std::size_t(std::max(pixels, 0) * 10 / kSmallestAdvanceTenths)});
                break;
            }
            case ControlKind::Frame:
            case ControlKind::Button:
            case ControlKind::Line:
                break;
            }
        }
        for (std::size_t i = 0; i < def.inputs.size(); ++i) {
            const std::size_t box = find(boxIndex, def.inputs[i].box);
            inputBoxes.push_back(box);
            if (box != InputSession::npos) boxes[box].input = i;
        }
        for (const UnitCaption& caption : def.unitCaptions)
            if (const std::size_t label = find(labelIndex, caption.label);
                label != InputSession::npos)
                unitLabels.push_back({label, caption.imperial, caption.metric});
        materialList = find(listIndex, def.materialList);
        std::map<std::string_view, std::pair<Shown, std::size_t>> named;
        for (const auto& [name, at] : boxIndex) named[name] = {Shown::Box, at};
        for (const auto& [name, at] : labelIndex) named[name] = {Shown::Label, at};
        for (const auto& [name, at] : listIndex) named[name] = {Shown::List, at};
        for (const auto& [name, at] : named) shownOrder.push_back(at);
    }

    static std::size_t find(const std::map<std::string, std::size_t, std::less<>>& index,
                            std::string_view name) {
        auto it = index.find(name);
        return it == index.end() ? InputSession::npos : it->second;
    }

    static std::shared_ptr<const Layout> of(const CheckerDefinition& def) {
        static std::mutex mutex;
        static std::map<const CheckerDefinition*, std::shared_ptr<const Layout>> made;
        const std::lock_guard lock(mutex);
        std::shared_ptr<const Layout>& layout = made[&def];
        if (layout == nullptr) layout = std::make_shared<const Layout>(def);
        return layout;
    }
};

struct HeadlessWindow::Impl {
    struct Box {
        std::string text;
        Mark mark = Mark::Keep;
    };
    // Where each slot of a recalculation's output went last time, so that a keystroke
    // resolves no name while the output keeps its order.
    struct Slot {
        std::string_view name;
        std::size_t target = InputSession::npos;
    };

    std::shared_ptr<const Layout> layout;
    std::vector<Box> boxes;
    std::vector<std::string> labels;
    std::vector<int> positions; // of the lists; -1 while none is chosen
    // Kept for the model, which reads the options by pointer.
    std::unique_ptr<bool[]> optionFlags;
    std::optional<InputSession> session;
    // The input box that has the focus; npos when none has.
    std::size_t focused = InputSession::npos;
    std::vector<Slot> textSlots;
    std::vector<Slot> markSlots;
    std::vector<Slot> captionSlots;
    // The boxes and labels written since the window started, once each: only they need
    // their starting texts again when it starts again.
    std::vector<std::size_t> touchedBoxes, touchedLabels;
    std::vector<char> boxTouched, labelTouched;
    // What the window held after its load step, which it starts again with.
    std::vector<Box> startBoxes;
    std::vector<std::string> startLabels;
    std::vector<int> startPositions;
    int startBeeps = 0;

    Box& writeBox(std::size_t i) {
        if (!boxTouched[i]) {
            boxTouched[i] = 1;
            touchedBoxes.push_back(i);
        }
        return boxes[i];
    }
    std::string& writeLabel(std::size_t i) {
        if (!labelTouched[i]) {
            labelTouched[i] = 1;
            touchedLabels.push_back(i);
        }
        return labels[i];
    }

    static std::size_t resolve(std::vector<Slot>& cache, std::size_t i, std::string_view name,
                               const std::map<std::string, std::size_t, std::less<>>& index) {
        if (cache.size() <= i) cache.resize(i + 1);
        Slot& slot = cache[i];
        if (slot.target == InputSession::npos || slot.name != name) {
            slot.name = name;
            slot.target = Layout::find(index, name);
        }
        return slot.target;
    }
    Box* box(std::string_view name) {
        const std::size_t i = Layout::find(layout->boxIndex, name);
        return i == InputSession::npos ? nullptr : &boxes[i];
    }
    Box* inputBox(std::size_t input) {
        const std::size_t i = layout->inputBoxes[input];
        return i == InputSession::npos ? nullptr : &boxes[i];
    }
};

HeadlessWindow::HeadlessWindow(const CheckerDefinition& definition,
                               std::unique_ptr<CheckerModel> model)
    : def_(definition), model_(std::move(model)), impl_(std::make_unique<Impl>()) {
    Impl& impl = *impl_;
    impl.layout = Layout::of(def_);
    const Layout& layout = *impl.layout;
    impl.boxes.resize(layout.boxes.size());
    for (std::size_t i = 0; i < layout.boxes.size(); ++i) impl.boxes[i].text = layout.boxes[i].text;
    impl.labels.assign(layout.labels.begin(), layout.labels.end());
    impl.boxTouched.assign(layout.boxes.size(), 0);
    impl.labelTouched.assign(layout.labels.size(), 0);
    impl.optionFlags = std::make_unique<bool[]>(layout.options.size());
    for (std::size_t i = 0; i < layout.options.size(); ++i)
        impl.optionFlags[i] = layout.options[i].selected;
    impl.positions.assign(layout.lists.size(), -1);
    std::vector<std::string> texts;
    texts.reserve(def_.inputs.size());
    for (std::size_t i = 0; i < def_.inputs.size(); ++i) {
        const Impl::Box* box = impl.inputBox(i);
        texts.push_back(box == nullptr ? std::string() : box->text);
    }
    impl.session.emplace(def_, *model_, static_cast<SessionControls&>(*this), std::move(texts));
    model_->bind(*this);
    load();
    impl.startBoxes = impl.boxes;
    impl.startLabels = impl.labels;
    impl.startPositions = impl.positions;
    impl.startBeeps = beeps_;
    for (const std::size_t i : impl.touchedBoxes) impl.boxTouched[i] = 0;
    for (const std::size_t i : impl.touchedLabels) impl.labelTouched[i] = 0;
    impl.touchedBoxes.clear();
    impl.touchedLabels.clear();
    model_->keepStart();
}

void HeadlessWindow::load() {
    Impl& impl = *impl_;
    impl.session->load([&] {
        if (const std::size_t list = impl.layout->materialList; list != InputSession::npos) {
            impl.positions[list] = 0;
            impl.session->recalc();
        }
    });
}

void HeadlessWindow::restart() {
    Impl& impl = *impl_;
    const Layout& layout = *impl.layout;
    // Assigned in place: the texts keep their buffers, and the model its pointers into them.
    // A box's change handling is all that writes an input's own copy of its text.
    for (const std::size_t i : impl.touchedBoxes) {
        impl.boxes[i].text.assign(impl.startBoxes[i].text);
        impl.boxes[i].mark = impl.startBoxes[i].mark;
        impl.boxTouched[i] = 0;
        if (const std::size_t input = layout.boxes[i].input; input != InputSession::npos)
            impl.session->restart(input, impl.startBoxes[i].text);
    }
    impl.touchedBoxes.clear();
    for (const std::size_t i : impl.touchedLabels) {
        impl.labels[i].assign(impl.startLabels[i]);
        impl.labelTouched[i] = 0;
    }
    impl.touchedLabels.clear();
    for (std::size_t i = 0; i < layout.options.size(); ++i)
        impl.optionFlags[i] = layout.options[i].selected;
    std::copy(impl.startPositions.begin(), impl.startPositions.end(), impl.positions.begin());
    impl.focused = InputSession::npos;
    beeps_ = impl.startBeeps;
    model_->restart();
}

HeadlessWindow::~HeadlessWindow() = default;

const bool* HeadlessWindow::optionSelected(std::string_view option) const {
    const std::size_t i = Layout::find(impl_->layout->optionIndex, option);
    return i == InputSession::npos ? nullptr : &impl_->optionFlags[i];
}

const int* HeadlessWindow::listPosition(std::string_view list) const {
    const std::size_t i = Layout::find(impl_->layout->listIndex, list);
    return i == InputSession::npos ? nullptr : &impl_->positions[i];
}

const std::string* HeadlessWindow::inputText(std::string_view box) const {
    const std::size_t input = impl_->session->find(box);
    return input == InputSession::npos ? nullptr : &impl_->session->text(input);
}

std::string HeadlessWindow::text(std::size_t input) const {
    const Impl::Box* box = impl_->inputBox(input);
    return box == nullptr ? std::string() : box->text;
}

void HeadlessWindow::writeText(std::size_t input, std::string_view text) {
    const std::size_t at = impl_->layout->inputBoxes[input];
    if (at == InputSession::npos || impl_->boxes[at].text == text) return;
    Impl::Box& box = impl_->writeBox(at);
    box.text.assign(text);
    impl_->session->changed(input, box.text);
}

void HeadlessWindow::apply(const RecalcOutput& output) {
    Impl& impl = *impl_;
    const Layout& layout = *impl.layout;
    for (std::size_t i = 0; i < output.texts.size(); ++i) {
        const BoxText& text = output.texts[i];
        const std::size_t at = Impl::resolve(impl.textSlots, i, text.box, layout.boxIndex);
        if (at == InputSession::npos || impl.boxes[at].text == text.text) continue;
        impl.writeBox(at).text = text.text;
        // A write into an input box runs its change handling, as the box's signal does.
        if (const std::size_t input = layout.boxes[at].input; input != InputSession::npos)
            impl.session->changed(input, impl.boxes[at].text);
    }
    for (std::size_t i = 0; i < output.marks.size(); ++i) {
        const BoxMark& mark = output.marks[i];
        const std::size_t at = Impl::resolve(impl.markSlots, i, mark.box, layout.boxIndex);
        if (at != InputSession::npos && mark.mark != Mark::Keep && impl.boxes[at].mark != mark.mark)
            impl.writeBox(at).mark = mark.mark;
    }
    for (std::size_t i = 0; i < output.captions.size(); ++i) {
        const BoxText& caption = output.captions[i];
        const std::size_t at = Impl::resolve(impl.captionSlots, i, caption.box, layout.labelIndex);
        if (at != InputSession::npos && impl.labels[at] != caption.text)
            impl.writeLabel(at) = caption.text;
    }
    if (output.beep) ++beeps_;
}

void HeadlessWindow::leaveFocus() {
    const std::size_t input = impl_->focused;
    if (input == InputSession::npos) return;
    impl_->focused = InputSession::npos;
    // A box that returns the focus to the units leaves it on an option, which does nothing
    // to the values.
    impl_->session->focusOut(input);
}

void HeadlessWindow::focus(std::size_t input) {
    if (impl_->focused == input) return;
    leaveFocus();
    impl_->focused = input;
    impl_->session->focusIn(input);
}

void HeadlessWindow::leave() {
    leaveFocus();
}

HeadlessWindow::Place HeadlessWindow::place(std::string_view control) const {
    const Layout& layout = *impl_->layout;
    Place at;
    at.box = Layout::find(layout.boxIndex, control);
    if (at.box != InputSession::npos) at.input = layout.boxes[at.box].input;
    at.option = Layout::find(layout.optionIndex, control);
    at.list = Layout::find(layout.listIndex, control);
    return at;
}

void HeadlessWindow::click(const Place& option) {
    const Layout& layout = *impl_->layout;
    const std::size_t at = option.option;
    if (at == InputSession::npos) return;
    // The click moves the focus to the option first.
    leaveFocus();
    // The option buttons of a frame (or of the window, outside any frame) are one group.
    for (std::size_t i = 0; i < layout.options.size(); ++i)
        if (layout.options[i].frame == layout.options[at].frame) impl_->optionFlags[i] = false;
    impl_->optionFlags[at] = true;
    impl_->session->clicked(layout.options[at].name);
    if (layout.options[at].units) {
        const bool metric = layout.options[at].metric;
        for (const Layout::UnitLabel& caption : layout.unitLabels)
            impl_->writeLabel(caption.label) = metric ? caption.metric : caption.imperial;
    }
    impl_->session->recalc();
}

void HeadlessWindow::choose(const Place& list, int position) {
    const std::size_t at = list.list;
    if (at == InputSession::npos) return;
    leaveFocus();
    if (position < 0 || std::size_t(position) >= impl_->layout->lists[at]->size()) return;
    if (impl_->positions[at] == position) return;
    impl_->positions[at] = position;
    impl_->session->recalc();
}

void HeadlessWindow::type(const Place& box, std::string_view text) {
    const std::size_t input = box.input;
    if (input == InputSession::npos) return;
    focus(input);
    // The box is one line with no control character, and holds no more than its bound.
    const std::string line = OneLineText(text);
    text = line;
    std::size_t units = 0;
    std::string typed;
    // The focus selects the box's text, so the first key replaces it; each key after that
    // adds one character and runs the change handling.
    for (std::size_t at = 0; at < text.size();) {
        const utf8::Character key = utf8::Decode(text, at);
        units += key.units();
        if (units > kMaxLength) break;
        typed.append(text.substr(at, key.length));
        at += key.length;
        writeText(input, typed);
    }
    leaveFocus();
}

void HeadlessWindow::paste(const Place& box, std::string_view text) {
    const std::size_t input = box.input;
    if (input == InputSession::npos) return;
    focus(input);
    // The line edit cuts the paste to its bound before its validator sees it. No character
    // takes more UTF-16 units than UTF-8 bytes, so a text of no more bytes than the bound
    // fits.
    std::size_t units = 0;
    std::size_t end = text.size() <= kMaxLength ? text.size() : 0;
    while (end < text.size()) {
        const utf8::Character c = utf8::Decode(text, end);
        units += c.units();
        if (units > kMaxLength) break;
        end += c.length;
    }
    const std::string_view cut = text.substr(0, end);
    if (IsOneLineText(cut))
        writeText(input, cut);
    else
        writeText(input, OneLineText(cut));
}

void HeadlessWindow::redo() {
    leaveFocus();
    for (std::string_view name : def_.clearOrder) {
        const std::size_t at = Layout::find(impl_->layout->boxIndex, name);
        if (at == InputSession::npos) continue;
        Impl::Box* box = &impl_->boxes[at];
        if (!box->text.empty()) {
            impl_->writeBox(at).text.clear();
            if (const std::size_t input = impl_->layout->boxes[at].input;
                input != InputSession::npos)
                impl_->session->changed(input, box->text);
        }
        if (double* value = model_->value(name); value != nullptr) *value = 0;
    }
    impl_->session->recalc();
}

void HeadlessWindow::recalc() {
    impl_->session->recalc();
}

void HeadlessWindow::fill(const std::vector<DesignEntry>& entries) {
    TypeDesign(def_, entries, *this, *this);
}

const std::string& HeadlessWindow::text(const Place& box) const {
    return box.box == InputSession::npos ? kNoText : impl_->boxes[box.box].text;
}

std::size_t HeadlessWindow::capacity(const Place& box) const {
    return box.box == InputSession::npos ? 0 : impl_->layout->boxes[box.box].capacity;
}

std::string HeadlessWindow::shown(const Place& box) const {
    const std::string& whole = text(box);
    const std::size_t room = capacity(box);
    // Characters, not bytes: each UTF-8 sequence is one, and so is each byte that is none.
    std::size_t characters = 0;
    std::size_t fits = 0; // bytes of the start that leaves room for the mark
    for (std::size_t at = 0; at < whole.size();) {
        at += utf8::Decode(whole, at).length;
        ++characters;
        if (characters + 1 <= room) fits = at;
    }
    if (characters <= room) return whole;
    return whole.substr(0, fits) + std::string(kElision);
}

Mark HeadlessWindow::mark(std::string_view box) const {
    const Impl::Box* found = impl_->box(box);
    return found == nullptr ? Mark::Keep : found->mark;
}

const std::string& HeadlessWindow::caption(std::string_view label) const {
    const std::size_t at = Layout::find(impl_->layout->labelIndex, label);
    return at == InputSession::npos ? kNoText : impl_->labels[at];
}

bool HeadlessWindow::selected(const Place& option) const {
    return option.option != InputSession::npos && impl_->optionFlags[option.option];
}

WindowSnapshot HeadlessWindow::snapshot() const {
    WindowSnapshot shown;
    snapshot(shown);
    return shown;
}

void HeadlessWindow::snapshot(WindowSnapshot& shown) const {
    const Layout& layout = *impl_->layout;
    const auto text = [&](const std::pair<Layout::Shown, std::size_t>& control) -> std::string_view {
        const std::size_t at = control.second;
        switch (control.first) {
        case Layout::Shown::Box:
            return impl_->boxes[at].text;
        case Layout::Shown::Label:
            return impl_->labels[at];
        case Layout::Shown::List:
            break;
        }
        const int position = impl_->positions[at];
        const auto& items = *layout.lists[at];
        const bool chosen = position >= 0 && std::size_t(position) < items.size();
        return chosen ? items[std::size_t(position)] : std::string_view();
    };
    if (shown.texts.size() != layout.shownOrder.size()) {
        shown.texts.clear();
        for (const auto& [name, at] : layout.boxIndex) shown.texts[name];
        for (const auto& [name, at] : layout.labelIndex) shown.texts[name];
        for (const auto& [name, at] : layout.listIndex) shown.texts[name];
    }
    // Both in the order of the names: each text assigned in place, by no look-up, so a
    // snapshot taken again keeps its entries and their buffers.
    auto entry = shown.texts.begin();
    for (const auto& control : layout.shownOrder) (entry++)->second.assign(text(control));
}

} // namespace springcheck::form
