// SPDX-License-Identifier: GPL-3.0-or-later
// Drives a real compression window the way a user does (see the shared driver), with its
// state record and the two worked examples.
#pragma once

#include "../../support/window_driver.h"
#include "checkers/compression/columns.h"
#include "checkers/compression/definition.h"
#include "checkers/compression/model.h"
#include "ui/checker_window.h"

namespace springcheck::compression::testing {

using ui::testing::Entry;
using ui::testing::kBlack;
using ui::testing::kHighlight;
using ui::testing::kRed;
using ui::testing::kWhite;

inline constexpr Entry kImperialExample[] = {
    {"WirDia", "0.062"}, {"MenDia", "0.55"}, {"ActCls", "9"},    {"FreLng", "2.25"},
    {"LodLn1", "1.75"},  {"LodTl1", "10"},   {"LodLn2", "1.25"}, {"LodTl2", "5"},
};
inline constexpr Entry kMetricExample[] = {
    {"WirDia", "1.8"}, {"MenDia", "14.5"}, {"ActCls", "7"},  {"FreLng", "55"},
    {"LodLn1", "45"},  {"LodTl1", "10"},   {"LodLn2", "35"}, {"LodTl2", "8"},
};

class Window : public ui::testing::WindowDriver {
public:
    Window()
        : WindowDriver(kWindowId, []() -> QWidget* { return ui::CreateCheckerWindow(Description()); }) {}
    CompState& state() const { return static_cast<CompressionModel&>(get()->model()).state(); }
    form::WindowValues& window() const {
        return static_cast<CompressionModel&>(get()->model()).window();
    }
};

} // namespace springcheck::compression::testing
