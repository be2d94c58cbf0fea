// SPDX-License-Identifier: GPL-3.0-or-later
// Drives a real torsion window the way a user does (see the shared driver), with its state
// record and the two worked examples.
#pragma once

#include "../../support/window_driver.h"
#include "checkers/torsion/columns.h"
#include "checkers/torsion/definition.h"
#include "checkers/torsion/model.h"
#include "ui/checker_window.h"

namespace springcheck::torsion::testing {

using ui::testing::Entry;
using ui::testing::kBlack;
using ui::testing::kHighlight;
using ui::testing::kRed;
using ui::testing::kWhite;

// The worked examples of examples.h as typed, in tab order; the interlock derives the
// outside and inside diameters from the mean diameter.
inline constexpr Entry kImperialExample[] = {
    {"TtlLeg", "2"},    {"WirDia", "0.08"}, {"MenDia", "0.72"}, {"ActCls", "6"},  {"FreAng", "180"},
    {"LodAng1", "120"}, {"LodTl1", "10"},   {"LodAng2", "90"},  {"LodTl2", "10"},
};
inline constexpr Entry kMetricExample[] = {
    {"TtlLeg", "50"},   {"WirDia", "2"},  {"MenDia", "18"},  {"ActCls", "6"},  {"FreAng", "180"},
    {"LodAng1", "120"}, {"LodTl1", "10"}, {"LodAng2", "90"}, {"LodTl2", "10"},
};

class Window : public ui::testing::WindowDriver {
public:
    Window() : WindowDriver(kWindowId, []() -> QWidget* { return ui::CreateCheckerWindow(Description()); }) {}
    TorsState& state() const { return static_cast<TorsionModel&>(get()->model()).state(); }
    form::WindowValues& window() const {
        return static_cast<TorsionModel&>(get()->model()).window();
    }
    TorsOptions options() const { return static_cast<TorsionModel&>(get()->model()).options(); }
};

} // namespace springcheck::torsion::testing
