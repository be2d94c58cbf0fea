// SPDX-License-Identifier: GPL-3.0-or-later
// The compression checker window as data, toolkit-free: its control tables and the model that
// ties them to the compression calculation and report. The window on screen (window.h) and the
// window without a display both run on them.
#pragma once

#include "compression/calc.h"
#include "ui/checker_definition.h"
#include "ui/state_model.h"

#include <string_view>

namespace springcheck::compression {

// The id the shell knows this checker by; the other checkers' menus show it under this id.
inline constexpr std::string_view kWindowId = "compression";

// Layout, behaviour tables, menu bar and help window of Comp_Form1.
const ui::CheckerDefinition& WindowDefinition();
// Place, controls and text of the help window, Comp_Help.
ui::HelpDefinition HelpWindowDefinition();

class CompressionModel final : public ui::StateModel<CompState, InputFields> {
public:
    CompOptions options() const;

    void bind(const ui::ControlStates& controls) override;
    RecalcOutput recalc() override;
    RecalcOutput load() override;
    void buildDetails(const CaptionPrompt& prompt, const WindowSnapshot& shown) override;
    diagram::Content diagram(std::size_t choice) const override;
    const ui::DiagramChooser* diagramChooser() const override;

private:
    const bool* metric_ = nullptr;
    const bool* closed_ = nullptr;
    const bool* ground_ = nullptr;
    const int* material_ = nullptr;
};

} // namespace springcheck::compression
