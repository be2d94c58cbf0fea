// SPDX-License-Identifier: GPL-3.0-or-later
// A checker's table of its result boxes: one row per box that a recalculation writes, with
// its mask, the state member it shows, its meaning for --help, what --values writes and who
// else reads it. The recalculation writes the window's texts from it, in its order; the
// batch checker's columns, help and --values, the load diagram's masks and the fuzz targets
// take it from there too. So a new result box is one row plus its formula. Toolkit-free.
#pragma once

#include "core/materials.h"
#include "core/numeric_text.h"
#include "core/units.h"
#include "form/recalc_output.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace springcheck::form {

// How a result box gets its text.
enum class ResultText : unsigned char {
    Masked,        // the member under the mask, written by the table
    MaskedOrEmpty, // the calculation gives it: the member under the mask, or nothing
    Own,           // the calculation gives a text of its own form ("11.5 x 10M", "1.919 - High")
};

// What --values writes in a result box's column.
enum class ResultValue : unsigned char {
    Member, // the member, as the state holds it
    Modulus, // the modulus that the box's text stands for ("11.5 x 10M": 11500000), in the
             // units' own unit
    Text,   // nothing of its own: the box's text
};

template <class State> struct ResultRow {
    std::string_view box;     // "SprRte"
    std::string_view mask;    // "##,##0.000"; empty for an Own text that takes none
    double State::*member;    // what the box shows, before its mask rounds it
    std::string_view meaning; // for --help: "spring rate"
    ResultText text = ResultText::Masked;
    ResultValue value = ResultValue::Member;
    // The load diagram writes its own numbers of this kind (lengths, loads) under this
    // row's mask, so a change of the mask changes the diagram too.
    bool diagram = false;
};

// A modulus box: the material's text ("11.5 x 10M"), and for --values the modulus in the
// unit that its caption names.
template <class State>
constexpr ResultRow<State> ModulusRow(std::string_view box, double State::*member,
                                      std::string_view meaning) {
    return {.box = box,
            .mask = {},
            .member = member,
            .meaning = meaning,
            .text = ResultText::Own,
            .value = ResultValue::Modulus};
}

// The row of the box; nullptr when the table has none.
template <class State, std::size_t N>
constexpr const ResultRow<State>* FindResult(const ResultRow<State> (&rows)[N],
                                             std::string_view box) {
    for (const ResultRow<State>& row : rows)
        if (row.box == box) return &row;
    return nullptr;
}

// The mask of the box. In a constant expression a box the table lacks does not compile.
// (By index, not by pointer: a pointer compared in a constant expression is no constant
// under the undefined-behaviour sanitizer.)
template <class State, std::size_t N>
constexpr std::string_view MaskOf(const ResultRow<State> (&rows)[N], std::string_view box) {
    for (std::size_t k = 0; k < N; ++k)
        if (rows[k].box == box) return rows[k].mask;
    throw std::logic_error("no result box of that name");
}

// The mask that the load diagram takes from the box: as MaskOf, for a row that says so.
template <class State, std::size_t N>
constexpr std::string_view DiagramMask(const ResultRow<State> (&rows)[N], std::string_view box) {
    for (std::size_t k = 0; k < N; ++k)
        if (rows[k].box == box && rows[k].diagram) return rows[k].mask;
    throw std::logic_error("no result box of that name that the diagram reads");
}

// What --values writes for the row in the units of the design: a number, or none for the
// box's text.
template <class State>
std::optional<double> WrittenValue(const ResultRow<State>& row, const State& state, Units units) {
    switch (row.value) {
    case ResultValue::Member:
        return state.*row.member;
    case ResultValue::Modulus:
        return ModulusNumber(state.*row.member, units);
    case ResultValue::Text:
        break;
    }
    return std::nullopt;
}

// Appends the text of every result box in the table's order: a Masked row's member under
// its mask, any other row's text as the calculation gives it in `given`, by box. A text
// given for a box without such a row is a fault of the calculation, as is one missing.
template <class State, std::size_t N>
void AppendResultTexts(std::vector<BoxText>& texts, const ResultRow<State> (&rows)[N],
                       const State& state, std::initializer_list<BoxText> given) {
    texts.reserve(texts.size() + N);
    std::size_t used = 0;
    for (const ResultRow<State>& row : rows) {
        if (row.text == ResultText::Masked) {
            texts.push_back({row.box, FormatValue(state.*row.member, row.mask)});
            continue;
        }
        const BoxText* own = nullptr;
        for (const BoxText& t : given)
            if (t.box == row.box) own = &t;
        if (own == nullptr) throw std::logic_error("the calculation gives no text for a box");
        texts.push_back(*own);
        ++used;
    }
    if (used != given.size()) throw std::logic_error("a text given for no row of the table");
}

} // namespace springcheck::form
