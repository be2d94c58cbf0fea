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
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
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

// A box whose mask the load diagram takes for its own numbers of the kind (DiagramMask).
template <class State>
constexpr ResultRow<State> DiagramMaskRow(std::string_view box, std::string_view mask,
                                          double State::*member, std::string_view meaning) {
    return {.box = box, .mask = mask, .member = member, .meaning = meaning, .diagram = true};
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

namespace detail {

template <const auto& Rows, std::size_t I, class State>
void AppendResultText(std::vector<BoxText>& texts, const State& state, BoxText* const* given,
                      std::size_t& next) {
    constexpr const auto& row = Rows[I];
    if constexpr (row.text == ResultText::Masked) {
        texts.push_back({row.box, FormatValue(state.*row.member, row.mask)});
    } else {
        BoxText& text = *given[next++];
        if (text.box != row.box) throw std::logic_error("a result text given out of its place");
        texts.push_back(std::move(text));
    }
}

} // namespace detail

// Appends the text of every result box of the table Rows in its order: a Masked row's member
// under its mask; the others' texts as the calculation gives them, one for each such row in
// the table's order (each is moved from there). The table is a template argument, so every
// row's mask and member are constants of the code, as if each text were written by hand.
template <const auto& Rows, class State, class... Given>
void AppendResultTexts(std::vector<BoxText>& texts, const State& state, Given&&... given) {
    static_assert((std::is_same_v<std::remove_cvref_t<Given>, BoxText> && ...));
    constexpr std::size_t kGiven = [] {
        std::size_t n = 0;
        for (const auto& row : Rows) n += row.text != ResultText::Masked ? 1 : 0;
        return n;
    }();
    static_assert(kGiven == sizeof...(Given), "one text for each row that is not Masked");
    BoxText* own[] = {&given..., nullptr};
    texts.reserve(texts.size() + std::size(Rows));
    std::size_t next = 0;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (detail::AppendResultText<Rows, I>(texts, state, own, next), ...);
    }
    (std::make_index_sequence<std::size(Rows)>());
}

} // namespace springcheck::form
