// SPDX-License-Identifier: GPL-3.0-or-later
// One fuzz run of a checker: its recalculation once the boxes are filled and after every
// edit, option change and material choice that follows, then its details report from what
// the window then shows. After every
// recalculation the state holds only finite numbers, every text is a number text of its
// box's mask in the checker's table of results (or a known word), and the report has its
// line count in CR LF lines.
//
// Input, as lines: an options line (Traits::ReadOptions; its byte 4 picks "R", the input
// boxes rewritten through their masks as on leaving them, or "T", as typed), then one text
// per input box in tab order, then edits: "!" and a new options line, or a box's position
// in the tab order ("0" to "9", "a" for 10) followed by its new text.
#pragma once

#include "core/materials.h"
#include "core/numeric_text.h"
#include "form/details.h"
#include "form/recalc_output.h"
#include "form/result_table.h"

#include "fuzz_support.h"

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace springcheck::fuzz {

struct BoxMask {
    std::string_view box;
    std::string_view mask;
};

// The result boxes of the checker's table whose text is a number under their mask (or, for
// some, nothing); the others have checks of their own here.
template <class Rows> std::vector<BoxMask> MaskedResults(const Rows& rows) {
    std::vector<BoxMask> masks;
    for (const auto& row : rows)
        if (row.text != form::ResultText::Own) masks.push_back({row.box, row.mask});
    return masks;
}

// The mask of a result box. The names are the calculation's literals, so the place of the
// text finds it again without comparing names on every recalculation.
inline const BoxMask* FindMask(const std::vector<BoxMask>& masks, std::string_view box) {
    static std::unordered_map<const char*, const BoxMask*> seen;
    if (auto it = seen.find(box.data()); it != seen.end() && it->second->box == box)
        return it->second;
    for (const BoxMask& m : masks) {
        if (m.box == box) {
            seen[box.data()] = &m;
            return &m;
        }
    }
    return nullptr;
}

// The modulus box: the general format, then " x 10M" in Imperial or " x 10K" in Metric.
inline void CheckModulusText(std::string_view box, std::string_view text, Units units) {
    const std::string_view suffix = units == Units::Imperial ? " x 10M" : " x 10K";
    Require(text.size() > suffix.size() && text.substr(text.size() - suffix.size()) == suffix,
            "a modulus text without its unit", text);
    CheckNumberText(box, text.substr(0, text.size() - suffix.size()), {});
}

template <class Traits> class CheckerRun {
public:
    using State = typename Traits::State;
    using Options = typename Traits::Options;

    void Run(const std::uint8_t* data, std::size_t size) {
        LineReader lines(data, size);
        std::string_view line;
        if (!lines.next(line)) return;
        ReadOptions(line);

        // As the window loads: a first recalculation, then the tables.
        Recalc();
        Traits::FillTables(state_);
        const auto& fields = Traits::Inputs();
        shown_.resize(fields.size());
        // The boxes filled in one go (as a clear leaves them, and far faster to fuzz); the
        // edits that follow recalculate one at a time, as typing does.
        for (std::size_t i = 0; i < fields.size() && lines.next(line); ++i) Type(i, line);
        Recalc();
        while (lines.next(line)) {
            if (!line.empty() && line[0] == '!') {
                ReadOptions(line.substr(1));
                Recalc();
            } else if (!line.empty()) {
                Type(static_cast<std::size_t>(Choice(line, 0, "0123456789a")) % fields.size(),
                     line.substr(1));
                Recalc();
            }
        }
        Report();
    }

private:
    void ReadOptions(std::string_view line) {
        Traits::ReadOptions(line, options_);
        rewritten_ = Choice(line, 4, "RT") == 0;
    }

    // The change handling of input box i: the value parsed into the state.
    void Type(std::size_t i, std::string_view typed) {
        const auto& field = Traits::Inputs()[i];
        const double value = ParseNumber(typed);
        if (!rewritten_) typedSince_ = true;
        if (field.value != nullptr) {
            state_.*field.value = value;
        } else {
            Traits::SetText(options_, field.box, std::string(typed));
        }
        shown_[i] =
            rewritten_ ? FormatValue(value, Traits::InputMask(field.box)) : TypedLine(typed);
    }

    void Recalc() {
        out_ = Traits::Recalc(state_, options_);
        for (double v : Traits::Numbers(state_)) {
            Require(std::isfinite(v), "a number of the state that is not finite after a "
                                      "recalculation");
        }
        const Units units = Traits::UnitsOf(options_);
        static const std::vector<BoxMask> masks = MaskedResults(Traits::Results());
        for (const BoxText& t : out_.texts) {
            if (t.box == Traits::kModulusBox) {
                CheckModulusText(t.box, t.text, units);
            } else if (!Traits::CheckSpecialText(t.box, t.text)) {
                const BoxMask* m = FindMask(masks, t.box);
                Require(m != nullptr, "a result box with no masked row in the table", t.box);
                CheckNumberText(t.box, t.text, m->mask);
            }
        }
        for (const BoxText& c : out_.captions) {
            Require(!HasInfOrNan(c.text), "\"inf\" or \"nan\" in a caption", c.text);
            if (!Traits::KnownCaption(c.box, c.text))
                Fail("a caption the window never shows", std::string(c.box) + " = " + c.text);
        }
    }

    void Report() {
        const auto& fields = Traits::Inputs();
        WindowSnapshot shown;
        for (std::size_t i = 0; i < fields.size() && i < shown_.size(); ++i)
            shown.texts[std::string(fields[i].box)] = shown_[i];
        const bool metric = Traits::UnitsOf(options_) == Units::Metric;
        for (const auto& u : Traits::UnitCaptions())
            shown.texts[std::string(u.label)] = std::string(metric ? u.metric : u.imperial);
        const int material = Traits::MaterialOf(options_);
        shown.texts["MtlTyp"] =
            material >= 0 ? std::string(MaterialCatalogue()[std::size_t(material)].name) : "";
        for (const BoxText& t : out_.texts) shown.texts[std::string(t.box)] = t.text;
        for (const BoxText& c : out_.captions) shown.texts[std::string(c.box)] = c.text;

        static const std::string when = DateTimeText(std::chrono::system_clock::time_point{});
        const std::string report =
            Traits::Report(shown, options_, state_, Traits::kDefaultCaption, when);
        CheckReport(report, Traits::ReportLines(options_), Traits::kName);
        // Typed texts are the user's; with every box rewritten the whole report is ours.
        if (!typedSince_) {
            Require(!HasInfOrNan(report), "\"inf\" or \"nan\" in the report", report);
        }
    }

    State state_{};
    Options options_{};
    RecalcOutput out_;
    std::vector<std::string> shown_;
    bool rewritten_ = true;
    bool typedSince_ = false; // a box shows a text as typed
};

} // namespace springcheck::fuzz
