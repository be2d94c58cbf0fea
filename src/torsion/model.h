// SPDX-License-Identifier: GPL-3.0-or-later
// The torsion checker window as data, toolkit-free: its control tables and the model that
// ties them to the torsion calculation and report. The window on screen (window.h) and the
// window without a display both run on them.
#pragma once

#include "torsion/calc.h"
#include "ui/checker_definition.h"
#include "ui/state_model.h"

#include <string_view>

namespace springcheck::torsion {

// The id the shell knows this checker by; the other checkers' menus show it under this id.
inline constexpr std::string_view kWindowId = "torsion";

// Layout, behaviour tables, menu bar and help window of Tors_Form1.
const ui::CheckerDefinition& WindowDefinition();

class TorsionModel final : public ui::StateModel<TorsState, InputFields> {
public:
    TorsOptions options() const;

    void bind(const ui::ControlStates& controls) override;
    RecalcOutput recalc() override;
    RecalcOutput load() override;
    void buildDetails(const CaptionPrompt& prompt, const WindowSnapshot& shown) override;
    diagram::Content diagram(std::size_t choice) const override;

private:
    const bool* metric_ = nullptr;
    const int* material_ = nullptr;
};

} // namespace springcheck::torsion
