#include "ui/headless_window.h"

#include "core/details.h"

#include <cstdint>
#include <map>
#include <optional>

namespace springcheck::ui {

namespace {

// A line edit's bound on its text, in UTF-16 code units: the rest of a longer text is cut.
constexpr std::size_t kMaxLength = 32767;

std::string ControlName(const ControlDef& def) {
    std::string name(def.name);
    if (def.index >= 0) name += "(" + std::to_string(def.index) + ")";
    return name;
}

// The length in bytes of the UTF-8 sequence that starts with this byte; 1 for a stray byte.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

const std::string kNoText;

} // namespace

struct HeadlessWindow::Impl {
    struct Box {
        std::string text;
        Mark mark = Mark::Keep;
        std::size_t input = InputSession::npos;
    };
    struct Option {
        bool selected = false;
        std::string_view frame;
    };
    struct List {
        int position = -1;
        const std::vector<std::string_view>* items = nullptr;
    };
    // Where each slot of a recalculation's output went last time, so that a keystroke
    // resolves no name while the output keeps its order.
    template <class T> struct Slot {
        std::string_view name;
        T* target = nullptr;
    };

    std::map<std::string, Box, std::less<>> boxes;
    std::map<std::string, std::string, std::less<>> labels;
    std::map<std::string, Option, std::less<>> options;
    std::map<std::string, List, std::less<>> lists;
    std::vector<Box*> inputBoxes; // by place in the definition's inputs
    std::optional<InputSession> session;
    // The input box that has the focus; npos when none has.
    std::size_t focused = InputSession::npos;
    std::vector<Slot<Box>> textSlots;
    std::vector<Slot<Box>> markSlots;
    std::vector<Slot<std::string>> captionSlots;

    template <class T, class Map>
    static T* resolve(std::vector<Slot<T>>& cache, std::size_t i, std::string_view name,
                      Map& byName) {
        if (cache.size() <= i) cache.resize(i + 1);
        Slot<T>& slot = cache[i];
        if (slot.target == nullptr || slot.name != name) {
            auto it = byName.find(name);
            slot.name = name;
            slot.target = it == byName.end() ? nullptr : &it->second;
        }
        return slot.target;
    }
};

HeadlessWindow::HeadlessWindow(const CheckerDefinition& definition,
                               std::unique_ptr<CheckerModel> model)
    : def_(definition), model_(std::move(model)), impl_(std::make_unique<Impl>()) {
    for (const ControlDef& def : def_.controls) {
        switch (def.kind) {
        case ControlKind::Label:
            impl_->labels[ControlName(def)] = std::string(def.caption);
            break;
        case ControlKind::Option:
            impl_->options[ControlName(def)] = {def.selected, def.frame};
            break;
        case ControlKind::List:
            impl_->lists[ControlName(def)] = {-1, &def.items};
            break;
        case ControlKind::TextBox:
            impl_->boxes[ControlName(def)].text = std::string(def.caption);
            break;
        case ControlKind::Frame:
        case ControlKind::Button:
        case ControlKind::Line:
            break;
        }
    }
    std::vector<std::string> texts;
    impl_->inputBoxes.assign(def_.inputs.size(), nullptr);
    for (std::size_t i = 0; i < def_.inputs.size(); ++i) {
        auto box = impl_->boxes.find(def_.inputs[i].box);
        if (box == impl_->boxes.end()) {
            texts.emplace_back();
            continue;
        }
        box->second.input = i;
        impl_->inputBoxes[i] = &box->second;
        texts.push_back(box->second.text);
    }
    impl_->session.emplace(def_, *model_, static_cast<SessionControls&>(*this), std::move(texts));
    model_->bind(*this);
    // The load step, as the window runs it: the first material chosen by the program,
    // which recalculates with every input empty, then the model's own steps.
    model_->formBackColor() = kButtonFace;
    if (auto list = impl_->lists.find(def_.materialList); list != impl_->lists.end()) {
        list->second.position = 0;
        impl_->session->recalc();
    }
    apply(model_->load());
}

HeadlessWindow::~HeadlessWindow() = default;

const bool* HeadlessWindow::optionSelected(std::string_view option) const {
    auto it = impl_->options.find(option);
    return it == impl_->options.end() ? nullptr : &it->second.selected;
}

const int* HeadlessWindow::listPosition(std::string_view list) const {
    auto it = impl_->lists.find(list);
    return it == impl_->lists.end() ? nullptr : &it->second.position;
}

const std::string* HeadlessWindow::inputText(std::string_view box) const {
    const std::size_t input = impl_->session->find(box);
    return input == InputSession::npos ? nullptr : &impl_->session->text(input);
}

std::string HeadlessWindow::text(std::size_t input) const {
    const Impl::Box* box = impl_->inputBoxes[input];
    return box == nullptr ? std::string() : box->text;
}

void HeadlessWindow::writeText(std::size_t input, std::string_view text) {
    Impl::Box* box = impl_->inputBoxes[input];
    if (box == nullptr || box->text == text) return;
    box->text.assign(text);
    impl_->session->changed(input, box->text);
}

void HeadlessWindow::apply(const RecalcOutput& output) {
    for (std::size_t i = 0; i < output.texts.size(); ++i) {
        const BoxText& text = output.texts[i];
        Impl::Box* box = Impl::resolve(impl_->textSlots, i, text.box, impl_->boxes);
        if (box == nullptr || box->text == text.text) continue;
        box->text = text.text;
        // A write into an input box runs its change handling, as the box's signal does.
        if (box->input != InputSession::npos) impl_->session->changed(box->input, box->text);
    }
    for (std::size_t i = 0; i < output.marks.size(); ++i) {
        const BoxMark& mark = output.marks[i];
        Impl::Box* box = Impl::resolve(impl_->markSlots, i, mark.box, impl_->boxes);
        if (box != nullptr && mark.mark != Mark::Keep) box->mark = mark.mark;
    }
    for (std::size_t i = 0; i < output.captions.size(); ++i) {
        const BoxText& caption = output.captions[i];
        if (std::string* label = Impl::resolve(impl_->captionSlots, i, caption.box, impl_->labels))
            *label = caption.text;
    }
    if (output.beep) ++beeps_;
}

void HeadlessWindow::leaveFocus() {
    const std::size_t input = impl_->focused;
    if (input == InputSession::npos) return;
    impl_->focused = InputSession::npos;
    impl_->session->focusOut(input);
    // A box that returns the focus to the units leaves it on an option, which does nothing
    // to the values.
}

void HeadlessWindow::click(std::string_view option) {
    auto it = impl_->options.find(option);
    if (it == impl_->options.end()) return;
    // The click moves the focus to the option first.
    leaveFocus();
    // The option buttons of a frame (or of the window, outside any frame) are one group.
    for (auto& [name, other] : impl_->options)
        if (other.frame == it->second.frame) other.selected = false;
    it->second.selected = true;
    impl_->session->clicked(option);
    if (option == def_.imperialOption || option == def_.metricOption) {
        const bool metric = option == def_.metricOption;
        for (const UnitCaption& caption : def_.unitCaptions)
            if (auto label = impl_->labels.find(caption.label); label != impl_->labels.end())
                label->second = std::string(metric ? caption.metric : caption.imperial);
    }
    impl_->session->recalc();
}

void HeadlessWindow::choose(std::string_view list, int position) {
    auto it = impl_->lists.find(list);
    if (it == impl_->lists.end()) return;
    leaveFocus();
    if (position < 0 || std::size_t(position) >= it->second.items->size()) return;
    if (it->second.position == position) return;
    it->second.position = position;
    impl_->session->recalc();
}

void HeadlessWindow::type(std::string_view box, std::string_view text) {
    const std::size_t input = impl_->session->find(box);
    if (input == InputSession::npos || impl_->inputBoxes[input] == nullptr) return;
    if (impl_->focused != input) {
        leaveFocus();
        impl_->focused = input;
        impl_->session->focusIn(input);
    }
    // The box is one line, and a line edit holds no more than its bound.
    text = FirstLine(text);
    std::size_t units = 0;
    std::string typed;
    // The focus selects the box's text, so the first key replaces it; each key after that
    // adds one character and runs the change handling.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length =
            std::min(SequenceLength(std::uint8_t(text[at])), text.size() - at);
        units += length == 4 ? 2 : 1;
        if (units > kMaxLength) break;
        typed.append(text.substr(at, length));
        at += length;
        writeText(input, typed);
    }
    leaveFocus();
}

void HeadlessWindow::fill(const std::vector<Entry>& entries) {
    for (std::string_view control : def_.tabOrder) {
        for (const Entry& entry : entries) {
            if (entry.control != control) continue;
            if (impl_->options.count(control) != 0) {
                if (!selected(control)) click(control);
            } else if (impl_->lists.count(control) != 0) {
                choose(control, entry.position);
            } else {
                type(control, entry.text);
            }
        }
    }
    leaveFocus();
}

const std::string& HeadlessWindow::text(std::string_view box) const {
    auto it = impl_->boxes.find(box);
    return it == impl_->boxes.end() ? kNoText : it->second.text;
}

Mark HeadlessWindow::mark(std::string_view box) const {
    auto it = impl_->boxes.find(box);
    return it == impl_->boxes.end() ? Mark::Keep : it->second.mark;
}

const std::string& HeadlessWindow::caption(std::string_view label) const {
    auto it = impl_->labels.find(label);
    return it == impl_->labels.end() ? kNoText : it->second;
}

bool HeadlessWindow::selected(std::string_view option) const {
    auto it = impl_->options.find(option);
    return it != impl_->options.end() && it->second.selected;
}

WindowSnapshot HeadlessWindow::snapshot() const {
    WindowSnapshot shown;
    for (const auto& [name, box] : impl_->boxes) shown.texts[name] = box.text;
    for (const auto& [name, label] : impl_->labels) shown.texts[name] = label;
    for (const auto& [name, list] : impl_->lists) {
        const bool chosen = list.position >= 0 && std::size_t(list.position) < list.items->size();
        shown.texts[name] = chosen ? std::string((*list.items)[std::size_t(list.position)]) : "";
    }
    return shown;
}

} // namespace springcheck::ui
