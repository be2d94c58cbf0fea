// SPDX-License-Identifier: GPL-3.0-or-later
// The tension checker window as data, toolkit-free: its control tables and the model that
// ties them to the tension calculation and report. The window on screen (window.h) and the
// window without a display both run on them.
#pragma once

#include "tension/calc.h"
#include "tension/window_help.h"
#include "ui/checker_definition.h"
#include "ui/state_model.h"

#include <string>
#include <string_view>

namespace springcheck::tension {

// The id the shell knows this checker by; the other checkers' menus show it under this id.
inline constexpr std::string_view kWindowId = "tension";

// Layout, behaviour tables, menu bar and help window of Tens_Form1.
const ui::CheckerDefinition& WindowDefinition();

class TensionModel final : public ui::StateModel<TensState, InputFields> {
public:
    // The option buttons, the material list and the text of ActCls as the window holds them.
    TensOptions options() const;

    void bind(const ui::ControlStates& controls) override;
    RecalcOutput recalc() override;
    RecalcOutput load() override;
    void buildDetails(const CaptionPrompt& prompt, const WindowSnapshot& shown) override;
    diagram::Content diagram(std::size_t choice) const override;

private:
    const bool* metric_ = nullptr;
    const bool* halfLoops_ = nullptr;
    const bool* fullLoops_ = nullptr;
    const bool* devLength_ = nullptr;
    const bool* bodyLength_ = nullptr;
    const int* material_ = nullptr;
    const std::string* actCls_ = nullptr;
};

} // namespace springcheck::tension
