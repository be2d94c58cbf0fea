// SPDX-License-Identifier: GPL-3.0-or-later
// Any sequence of what a user does in a checker window, run through the window without a
// display, so the change handling, the diameter interlock and the rewrite on leaving a box
// are those of the window on screen. After every step:
// - every number of the state record is finite;
// - every result text reads back (ParseNumber, group separators left out) as its value
//   rounded by its mask; a trapped result holds 0 and shows the mask's text for 0;
// - every box shows its whole text where it fits, else its start and the elision mark;
// - with no negative input the rate, the weight and the frequency are not negative;
// - no control character is in a box.
// After the last step (each step's window is the last one of a shorter input, which the
// fuzzer makes as often as any other), the details report, which the clipboard gets:
// - every number in it is the text of a box;
// - no control character but TAB, CR and LF is in it.
//
// Input: the first byte picks the checker ("c", "t", "s" or any byte modulo 3); then lines,
// each one step by its first byte: "T" types and "P" pastes the rest of the line after a
// box byte ("0" to "9", "a", "b": the place among the inputs), "L" leaves the box, "O"
// clicks the option of the next byte's place, "M" chooses the material of the next byte
// ("-", "0" to "9", "a", "b"), "R" runs Redo.
#include "checkers/compression/definition.h"
#include "checkers/compression/model.h"
#include "checkers/compression/results.h"
#include "checkers/tension/definition.h"
#include "checkers/tension/model.h"
#include "checkers/tension/results.h"
#include "checkers/torsion/definition.h"
#include "checkers/torsion/model.h"
#include "checkers/torsion/results.h"

#include "core/numeric_text.h"
#include "core/one_line_text.h"
#include "core/utf8.h"
#include "form/details.h"
#include "form/headless_window.h"

#include "fuzz_support.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace springcheck;
using springcheck::fuzz::Fail;
using springcheck::fuzz::Require;

constexpr std::size_t kMostSteps = 32;
constexpr std::string_view kElision = "\xE2\x80\xA6";

struct Compression {
    using State = compression::CompState;
    using Model = compression::CompressionModel;
    static const form::CheckerDefinition& Definition() { return compression::WindowDefinition(); }
    // The checker's table of result boxes.
    static const auto& Results() { return compression::kResults; }
    static auto Numbers(const State& s) {
        return std::array{s.WirDia, s.OutDia, s.MenDia, s.InsDia, s.ActCls, s.FreLng, s.LodLn1,
                s.LodTl1, s.LodLn2, s.LodTl2, s.ModCat, s.ModVal, s.RelDen, s.SfeStr,
                s.SprInd, s.StrFct, s.SprRte, s.NatFrq, s.SolCls, s.SolLen, s.SolLod,
                s.SolStr, s.WgtThs, s.TngFct, s.LodLd1, s.LodSt1, s.FltLd1, s.BstLt1,
                s.BstLp1, s.LodLd2, s.LodSt2, s.FltLd2, s.BstLt2, s.BstLp2, s.BssFln};
    }
    static auto Inputs(const State& s) {
        return std::array{s.WirDia, s.OutDia, s.MenDia, s.InsDia, s.ActCls,
                s.FreLng, s.LodLn1, s.LodTl1, s.LodLn2, s.LodTl2};
    }
    static auto NeverNegative(const State& s) {
        return std::array{s.SprRte, s.WgtThs, s.NatFrq};
    }
    // The tangle factor: its number under "#0.###", " - ", then its class.
    static bool CheckSpecial(const State& s, std::string_view box, std::string_view text);
};

struct Tension {
    using State = tension::TensState;
    using Model = tension::TensionModel;
    static const form::CheckerDefinition& Definition() { return tension::WindowDefinition(); }
    // The checker's table of result boxes.
    static const auto& Results() { return tension::kResults; }
    static auto Numbers(const State& s) {
        return std::array{s.WirDia, s.OutDia, s.MenDia, s.InsDia, s.DevLen, s.FreLng, s.LodLn1,
                s.LodTl1, s.LodLn2, s.LodTl2, s.ModCat, s.ModVal, s.RelDen, s.ActCls,
                s.BdyLen, s.LopAlw, s.SfeStr, s.SprInd, s.StrFct, s.IniTmi, s.IniTmx,
                s.SprRte, s.WgtThs, s.MxsLod, s.MxsLen, s.LodLd1, s.LodSt1, s.FltLd1,
                s.BstLt1, s.BstLp1, s.LodLd2, s.LodSt2, s.FltLd2, s.BstLt2, s.BstLp2};
    }
    // The number of coils is the calculation's, from either kind of coil entry: a body
    // length shorter than the wire gives fewer than none.
    static auto Inputs(const State& s) {
        return std::array{s.WirDia, s.OutDia, s.MenDia, s.InsDia, s.DevLen, s.ActCls,
                s.FreLng, s.LodLn1, s.LodTl1, s.LodLn2, s.LodTl2};
    }
    static auto NeverNegative(const State& s) { return std::array{s.SprRte, s.WgtThs}; }
    static bool CheckSpecial(const State&, std::string_view, std::string_view) { return false; }
};

struct Torsion {
    using State = torsion::TorsState;
    using Model = torsion::TorsionModel;
    static const form::CheckerDefinition& Definition() { return torsion::WindowDefinition(); }
    // The checker's table of result boxes.
    static const auto& Results() { return torsion::kResults; }
    static auto Numbers(const State& s) {
        return std::array{s.WirDia,  s.OutDia, s.MenDia,  s.InsDia, s.ActCls, s.TtlLeg, s.FreAng,
                s.LodAng1, s.LodTl1, s.LodAng2, s.LodTl2, s.ModCat, s.ModVal, s.RelDen,
                s.SfeStr,  s.WgtThs, s.SprInd,  s.StrFct, s.SprRte, s.SolLen, s.LodLd1,
                s.LodSt1,  s.FltLd1, s.LodLd2,  s.LodSt2, s.FltLd2};
    }
    static auto Inputs(const State& s) {
        return std::array{s.TtlLeg,  s.WirDia, s.OutDia,  s.MenDia, s.InsDia, s.ActCls,
                s.FreAng,  s.LodAng1, s.LodTl1, s.LodAng2, s.LodTl2};
    }
    static auto NeverNegative(const State& s) { return std::array{s.SprRte, s.WgtThs}; }
    static bool CheckSpecial(const State&, std::string_view, std::string_view) { return false; }
};

// The decimals a mask writes at most.
std::size_t Decimals(std::string_view mask) {
    const std::size_t point = mask.find('.');
    return point == std::string_view::npos ? 0 : mask.size() - point - 1;
}

// The text reads back as the value rounded to the mask's decimals: within half a unit of
// the last one, and of the 15 significant digits the rounding starts from.
void CheckReadsBack(std::string_view box, std::string_view text, std::string_view mask,
                    double value) {
    fuzz::CheckNumberText(box, text, mask);
    static std::string digits; // kept, as every check of every step reads texts back
    digits.clear();
    for (char c : text)
        if (c != ',') digits += c;
    Require(digits.empty() || IsNumberText(digits), "a result text that is no number",
            std::string(box) + " = " + std::string(text));
    const double shown = ParseNumber(digits);
    const double unit = std::pow(10.0, -double(Decimals(mask)));
    const double slack = unit / 2 * (1 + 1e-9) + std::fabs(value) * 1e-14;
    if (!(std::fabs(shown - value) <= slack))
        Fail("a result text that does not read back as its value",
             std::string(box) + " = \"" + std::string(text) + "\", value " +
                 FormatValue(value) + ", mask " + std::string(mask));
}

bool Compression::CheckSpecial(const State& s, std::string_view box, std::string_view text) {
    if (box != "TngFct") return false;
    const std::size_t dash = text.find(" - ");
    Require(dash != std::string_view::npos, "a tangle text without \" - \"", text);
    CheckReadsBack(box, text.substr(0, dash), form::MaskOf(compression::kResults, "TngFct"),
                   s.TngFct);
    Require(text.substr(dash + 3) == s.TngCls, "a tangle class that is not the state's", text);
    return true;
}

// C0, DEL or C1 in a UTF-8 text; TAB, CR and LF too unless allowed.
std::size_t FindControl(std::string_view text, bool allowReportLines) {
    for (std::size_t at = 0; at < text.size();) {
        const utf8::Character c = utf8::Decode(text, at);
        if (c.valid && IsControlChar(c.code) &&
            !(allowReportLines && (c.code == '\t' || c.code == '\r' || c.code == '\n')))
            return at;
        at += c.length;
    }
    return std::string_view::npos;
}

// Each number of the report, between TABs or unit blanks, is the text of a box or a part
// of a typed one (a typed text may hold blanks of its own; only inputs are typed).
// texts: the snapshot's texts, sorted (kept from step to step, so no step allocates them).
// Characters are compared one by one: a string compare is traced by the fuzzer's own
// memcmp hook, which would cost more than the check.
struct TextKey {
    std::size_t size;
    std::uint64_t hash; // FNV-1a
    std::string_view text;

    explicit TextKey(std::string_view t) : size(t.size()), hash(14695981039346656037ull), text(t) {
        for (unsigned char c : t) hash = (hash ^ c) * 1099511628211ull;
    }
    bool operator<(const TextKey& other) const {
        return size != other.size ? size < other.size : hash < other.hash;
    }
};

void CheckReportNumbers(std::string_view report, const WindowSnapshot& shown,
                        const std::vector<const std::string*>& typed,
                        std::vector<TextKey>& texts) {
    texts.clear();
    for (const auto& [name, text] : shown.texts) texts.emplace_back(text);
    // By length and hash: the texts themselves are compared only where both agree.
    std::sort(texts.begin(), texts.end());
    const auto known = [&](std::string_view t) {
        const TextKey key(t);
        const auto [first, last] = std::equal_range(texts.begin(), texts.end(), key);
        return std::any_of(first, last, [&](const TextKey& k) { return k.text == t; });
    };
    std::size_t start = 0;
    const auto token = [&](std::string_view t) {
        if (t.empty() || known(t) || !IsNumberText(t)) return;
        for (const std::string* text : typed)
            if (text->find(t) != std::string::npos) return;
        Fail("a number in the report that no box shows", std::string(t));
    };
    const auto blanks = [&](std::size_t i) {
        return i + 4 <= report.size() && report[i] == ' ' && report[i + 1] == ' ' &&
               report[i + 2] == ' ' && report[i + 3] == ' ';
    };
    for (std::size_t i = 0; i <= report.size(); ++i) {
        const bool end = i == report.size() || report[i] == '\t' || report[i] == '\r' ||
                         report[i] == '\n' || blanks(i);
        if (!end) continue;
        token(report.substr(start, i - start));
        start = i + 1;
    }
}

// One window per checker for all inputs, started again before each, as the batch checker
// runs a design on each: making a window costs more than the steps of an input. A restarted
// window must be the new one it was: its texts and its state.
template <class Checker> class WindowRun {
public:
    using State = typename Checker::State;

    WindowRun()
        : model_(new typename Checker::Model),
          window_(Checker::Definition(), std::unique_ptr<form::CheckerModel>(model_)),
          startTexts_(window_.snapshot().texts) {
        const auto numbers = Checker::Numbers(model_->state());
        startNumbers_.assign(numbers.begin(), numbers.end());
        // Each control found by its name once, as the batch checker finds them.
        const form::CheckerDefinition& def = Checker::Definition();
        for (const form::ControlDef& control : def.controls)
            if (control.kind == form::ControlKind::Option)
                options_.push_back(window_.place(control.name));
        for (const form::ControlDef& control : def.controls)
            if (control.kind == form::ControlKind::TextBox) {
                boxes_.push_back(form::ControlName(control));
                boxPlaces_.push_back(window_.place(boxes_.back()));
            }
        for (const form::InputDef& input : def.inputs) {
            inputs_.push_back(window_.place(input.box));
            typed_.push_back(&window_.text(inputs_.back()));
        }
        for (const auto& r : Checker::Results()) results_.push_back(window_.place(r.box));
        list_ = window_.place(def.materialList);
        resultsChecked_.resize(results_.size());
        boxesChecked_.resize(boxes_.size());
    }

    void Run(fuzz::LineReader& lines) {
        if (used_) {
            // The new window was checked when it was made; the restarted one is the same.
            window_.restart();
            window_.snapshot(shown_);
            // The same names, in the same order: the texts are compared.
            Require(std::equal(shown_.texts.begin(), shown_.texts.end(), startTexts_.begin(),
                               startTexts_.end(),
                               [](const auto& a, const auto& b) { return a.second == b.second; }),
                    "a restarted window that shows other texts than a new one", "");
            const auto numbers = Checker::Numbers(model_->state());
            for (std::size_t i = 0; i < numbers.size(); ++i)
                Require(numbers[i] == startNumbers_[i] ||
                            (std::isnan(numbers[i]) && std::isnan(startNumbers_[i])),
                        "a restarted window whose state is not a new one's",
                        "number " + std::to_string(i) + " of the state's list");
        } else {
            Check(true);
        }
        used_ = true;
        std::string_view line;
        for (std::size_t step = 0; step < kMostSteps && lines.next(line); ++step) {
            if (line.empty()) continue;
            const form::HeadlessWindow::Place& box =
                inputs_[std::size_t(fuzz::Choice(line, 1, "0123456789ab")) % inputs_.size()];
            const std::string_view text = line.size() > 2 ? line.substr(2) : std::string_view();
            switch (fuzz::Choice(line, 0, "TPLOMR")) {
            case 0:
                window_.type(box, text);
                break;
            case 1:
                window_.paste(box, text);
                break;
            case 2:
                window_.leave();
                break;
            case 3:
                window_.click(options_[std::size_t(fuzz::Choice(line, 1, "0123456789ab")) %
                                       options_.size()]);
                break;
            case 4:
                window_.choose(list_, fuzz::MaterialChoice(line, 1));
                break;
            default:
                window_.redo();
                break;
            }
            Check(false);
        }
        Check(true);
    }

private:
    void Check(bool withReport) {
        const State& s = model_->state();
        const auto numbers = Checker::Numbers(s);
        for (std::size_t i = 0; i < numbers.size(); ++i)
            Require(std::isfinite(numbers[i]), "a number of the state that is not finite",
                    "number " + std::to_string(i) + " of the state's list");

        // Every result box whose text is its value under its mask (or, for some, nothing);
        // the tangle factor has a check of its own (CheckSpecial).
        // A text and value checked before pass again: each check reads only them (and the
        // row's mask, or the box's size), so only what changed since is checked anew.
        const auto& results = Checker::Results();
        for (std::size_t i = 0; i < std::size(results); ++i) {
            if (results[i].text == form::ResultText::Own) continue;
            const std::string& text = window_.text(results_[i]);
            const double value = s.*results[i].member;
            Checked& last = resultsChecked_[i];
            if (last.valid && last.value == value && last.text == text) continue;
            CheckReadsBack(results[i].box, text, results[i].mask, value);
            last = {true, text, value};
        }
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            const std::string& box = boxes_[i];
            const form::HeadlessWindow::Place& place = boxPlaces_[i];
            const std::string& text = window_.text(place);
            Checker::CheckSpecial(s, box, text);
            Checked& last = boxesChecked_[i];
            if (last.valid && last.text == text) continue;
            last = {true, text, 0};
            Require(FindControl(text, false) == std::string_view::npos,
                    "a control character in a box", box + " = " + text);
            // A text of no more bytes than the box shows characters fits: the window shows it
            // whole (HeadlessWindow's tests hold that); only a longer one is cut here.
            if (text.size() <= window_.capacity(place)) continue;
            const std::string shown = window_.shown(place);
            if (shown != text) {
                const std::size_t start = shown.size() - kElision.size();
                Require(shown.size() > kElision.size() && shown.substr(start) == kElision &&
                            text.compare(0, start, shown, 0, start) == 0,
                        "a text cut without the elision mark", box + ": " + shown);
            }
            Require(utf8::Count(shown) <= window_.capacity(place), "a text wider than its box",
                    box + ": " + shown);
        }

        bool noNegativeInput = true;
        for (double v : Checker::Inputs(s)) noNegativeInput = noNegativeInput && v >= 0;
        if (noNegativeInput) {
            for (double v : Checker::NeverNegative(s))
                Require(v >= 0, "a negative rate, weight or frequency from no negative input",
                        FormatValue(v));
        }

        if (!withReport) return;
        window_.snapshot(shown_);
        model_->buildDetails(
            [](std::string_view, std::string_view, std::string_view preset) {
                return std::string(preset);
            },
            shown_);
        const std::string& report = model_->detailsText();
        const std::size_t control = FindControl(report, true);
        Require(control == std::string_view::npos, "a control character in the report",
                report.substr(control == std::string_view::npos ? 0 : control, 40));
        CheckReportNumbers(report, shown_, typed_, texts_);
    }

    typename Checker::Model* model_; // owned by the window
    form::HeadlessWindow window_;
    const std::map<std::string, std::string, std::less<>> startTexts_;
    std::vector<double> startNumbers_;
    std::vector<form::HeadlessWindow::Place> options_;
    std::vector<form::HeadlessWindow::Place> inputs_;
    std::vector<const std::string*> typed_; // the inputs' texts, which the window keeps
    std::vector<std::string> boxes_;
    std::vector<form::HeadlessWindow::Place> boxPlaces_;
    std::vector<form::HeadlessWindow::Place> results_;
    // What each result and box was when it passed its check last.
    struct Checked {
        bool valid = false;
        std::string text;
        double value = 0;
    };
    std::vector<Checked> resultsChecked_;
    std::vector<Checked> boxesChecked_;
    form::HeadlessWindow::Place list_;
    bool used_ = false;
    // Kept from step to step, as the window keeps its texts.
    WindowSnapshot shown_;
    std::vector<TextKey> texts_;
};

template <class Checker> void RunOn(fuzz::LineReader& lines) {
    static WindowRun<Checker> run;
    run.Run(lines);
}

} // namespace

// AddressSanitizer keeps freed memory unused until 256 MB more has been freed, so nearly every
// allocation takes fresh pages, and the recalculation of each keystroke allocates its output:
// a use after free within the last 16 MB freed (many inputs' worth) is still found.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::LineReader lines(data + 1, size - 1);
    switch (fuzz::Choice(std::string_view(reinterpret_cast<const char*>(data), 1), 0, "cts")) {
    case 0:
        RunOn<Compression>(lines);
        break;
    case 1:
        RunOn<Tension>(lines);
        break;
    default:
        RunOn<Torsion>(lines);
        break;
    }
    return 0;
}
