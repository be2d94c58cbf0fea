// SPDX-License-Identifier: GPL-3.0-or-later
// Any sequence of what a user does in a checker window, run through the window without a
// display, so the change handling, the diameter interlock and the rewrite on leaving a box
// are those of the window on screen. After every step:
// - every number of the state record is finite;
// - every result text reads back (ParseNumber, group separators left out) as its value
//   rounded by its mask; a trapped result holds 0 and shows the mask's text for 0;
// - every box shows its whole text where it fits, else its start and the elision mark;
// - every number in the details report is the text of a box;
// - with no negative input the rate, the weight and the frequency are not negative;
// - no control character is in a box, and none but TAB, CR and LF in the report, which is
//   the text the clipboard gets.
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

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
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
    static std::vector<double> Numbers(const State& s) {
        return {s.WirDia, s.OutDia, s.MenDia, s.InsDia, s.ActCls, s.FreLng, s.LodLn1,
                s.LodTl1, s.LodLn2, s.LodTl2, s.ModCat, s.ModVal, s.RelDen, s.SfeStr,
                s.SprInd, s.StrFct, s.SprRte, s.NatFrq, s.SolCls, s.SolLen, s.SolLod,
                s.SolStr, s.WgtThs, s.TngFct, s.LodLd1, s.LodSt1, s.FltLd1, s.BstLt1,
                s.BstLp1, s.LodLd2, s.LodSt2, s.FltLd2, s.BstLt2, s.BstLp2, s.BssFln};
    }
    static std::vector<double> Inputs(const State& s) {
        return {s.WirDia, s.OutDia, s.MenDia, s.InsDia, s.ActCls,
                s.FreLng, s.LodLn1, s.LodTl1, s.LodLn2, s.LodTl2};
    }
    static std::vector<double> NeverNegative(const State& s) {
        return {s.SprRte, s.WgtThs, s.NatFrq};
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
    static std::vector<double> Numbers(const State& s) {
        return {s.WirDia, s.OutDia, s.MenDia, s.InsDia, s.DevLen, s.FreLng, s.LodLn1,
                s.LodTl1, s.LodLn2, s.LodTl2, s.ModCat, s.ModVal, s.RelDen, s.ActCls,
                s.BdyLen, s.LopAlw, s.SfeStr, s.SprInd, s.StrFct, s.IniTmi, s.IniTmx,
                s.SprRte, s.WgtThs, s.MxsLod, s.MxsLen, s.LodLd1, s.LodSt1, s.FltLd1,
                s.BstLt1, s.BstLp1, s.LodLd2, s.LodSt2, s.FltLd2, s.BstLt2, s.BstLp2};
    }
    // The number of coils is the calculation's, from either kind of coil entry: a body
    // length shorter than the wire gives fewer than none.
    static std::vector<double> Inputs(const State& s) {
        return {s.WirDia, s.OutDia, s.MenDia, s.InsDia, s.DevLen, s.ActCls,
                s.FreLng, s.LodLn1, s.LodTl1, s.LodLn2, s.LodTl2};
    }
    static std::vector<double> NeverNegative(const State& s) { return {s.SprRte, s.WgtThs}; }
    static bool CheckSpecial(const State&, std::string_view, std::string_view) { return false; }
};

struct Torsion {
    using State = torsion::TorsState;
    using Model = torsion::TorsionModel;
    static const form::CheckerDefinition& Definition() { return torsion::WindowDefinition(); }
    // The checker's table of result boxes.
    static const auto& Results() { return torsion::kResults; }
    static std::vector<double> Numbers(const State& s) {
        return {s.WirDia,  s.OutDia, s.MenDia,  s.InsDia, s.ActCls, s.TtlLeg, s.FreAng,
                s.LodAng1, s.LodTl1, s.LodAng2, s.LodTl2, s.ModCat, s.ModVal, s.RelDen,
                s.SfeStr,  s.WgtThs, s.SprInd,  s.StrFct, s.SprRte, s.SolLen, s.LodLd1,
                s.LodSt1,  s.FltLd1, s.LodLd2,  s.LodSt2, s.FltLd2};
    }
    static std::vector<double> Inputs(const State& s) {
        return {s.TtlLeg,  s.WirDia, s.OutDia,  s.MenDia, s.InsDia, s.ActCls,
                s.FreAng,  s.LodAng1, s.LodTl1, s.LodAng2, s.LodTl2};
    }
    static std::vector<double> NeverNegative(const State& s) { return {s.SprRte, s.WgtThs}; }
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
    std::string digits;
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
// of a typed one (a typed text may hold blanks of its own).
void CheckReportNumbers(std::string_view report, const WindowSnapshot& shown) {
    std::unordered_set<std::string_view> texts;
    for (const auto& [name, text] : shown.texts) texts.insert(text);
    std::size_t start = 0;
    const auto token = [&](std::string_view t) {
        if (t.empty() || texts.count(t) != 0 || !IsNumberText(t)) return;
        for (const auto& [name, text] : shown.texts)
            if (text.find(t) != std::string::npos) return;
        Fail("a number in the report that no box shows", std::string(t));
    };
    for (std::size_t i = 0; i <= report.size(); ++i) {
        const bool end = i == report.size() || report[i] == '\t' || report[i] == '\r' ||
                         report[i] == '\n' || report.substr(i, 4) == "    ";
        if (!end) continue;
        token(report.substr(start, i - start));
        start = i + 1;
    }
}

template <class Checker> class WindowRun {
public:
    using State = typename Checker::State;

    WindowRun()
        : model_(new typename Checker::Model),
          window_(Checker::Definition(), std::unique_ptr<form::CheckerModel>(model_)) {
        for (const form::ControlDef& control : Checker::Definition().controls)
            if (control.kind == form::ControlKind::Option) options_.push_back(control.name);
        for (const form::ControlDef& control : Checker::Definition().controls)
            if (control.kind == form::ControlKind::TextBox) boxes_.push_back(form::ControlName(control));
    }

    void Run(fuzz::LineReader& lines) {
        Check();
        std::string_view line;
        for (std::size_t step = 0; step < kMostSteps && lines.next(line); ++step) {
            if (line.empty()) continue;
            const auto& inputs = Checker::Definition().inputs;
            const std::string_view box =
                inputs[std::size_t(fuzz::Choice(line, 1, "0123456789ab")) % inputs.size()].box;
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
                window_.choose(Checker::Definition().materialList, fuzz::MaterialChoice(line, 1));
                break;
            default:
                window_.redo();
                break;
            }
            Check();
        }
    }

private:
    void Check() {
        const State& s = model_->state();
        const std::vector<double> numbers = Checker::Numbers(s);
        for (std::size_t i = 0; i < numbers.size(); ++i)
            Require(std::isfinite(numbers[i]), "a number of the state that is not finite",
                    "number " + std::to_string(i) + " of the state's list");

        // Every result box whose text is its value under its mask (or, for some, nothing);
        // the tangle factor has a check of its own (CheckSpecial).
        for (const auto& r : Checker::Results())
            if (r.text != form::ResultText::Own)
                CheckReadsBack(r.box, window_.text(r.box), r.mask, s.*r.member);
        for (const std::string& box : boxes_) {
            const std::string& text = window_.text(box);
            Checker::CheckSpecial(s, box, text);
            Require(FindControl(text, false) == std::string_view::npos,
                    "a control character in a box", box + " = " + text);
            const std::string shown = window_.shown(box);
            if (shown != text) {
                const std::size_t start = shown.size() - kElision.size();
                Require(shown.size() > kElision.size() && shown.substr(start) == kElision &&
                            text.compare(0, start, shown, 0, start) == 0,
                        "a text cut without the elision mark", box + ": " + shown);
            }
            Require(utf8::Count(shown) <= window_.capacity(box), "a text wider than its box",
                    box + ": " + shown);
        }

        bool noNegativeInput = true;
        for (double v : Checker::Inputs(s)) noNegativeInput = noNegativeInput && v >= 0;
        if (noNegativeInput) {
            for (double v : Checker::NeverNegative(s))
                Require(v >= 0, "a negative rate, weight or frequency from no negative input",
                        FormatValue(v));
        }

        const WindowSnapshot shown = window_.snapshot();
        model_->buildDetails(
            [](std::string_view, std::string_view, std::string_view preset) {
                return std::string(preset);
            },
            shown);
        const std::string& report = model_->detailsText();
        const std::size_t control = FindControl(report, true);
        Require(control == std::string_view::npos, "a control character in the report",
                report.substr(control == std::string_view::npos ? 0 : control, 40));
        CheckReportNumbers(report, shown);
    }

    typename Checker::Model* model_; // owned by the window
    form::HeadlessWindow window_;
    std::vector<std::string_view> options_;
    std::vector<std::string> boxes_;
};

template <class Checker> void RunOn(fuzz::LineReader& lines) {
    WindowRun<Checker>().Run(lines);
}

} // namespace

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
