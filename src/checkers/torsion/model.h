// SPDX-License-Identifier: GPL-3.0-or-later
// The model that ties the torsion checker window to its calculation and report, toolkit-free:
// the window on screen and the window without a display both run on it.
#pragma once

#include "checkers/torsion/calc.h"
#include "form/state_model.h"

#include <string_view>

namespace springcheck::torsion {

class TorsionModel final : public form::StateModel<TorsState, InputFields> {
public:
    TorsOptions options() const;

    void bind(const form::ControlStates& controls) override;
    RecalcOutput recalc() override;
    RecalcOutput load() override;
    void buildDetails(const CaptionPrompt& prompt, const WindowSnapshot& shown) override;
    diagram::Content diagram(std::size_t choice) const override;
    std::string diagramDesign(std::size_t choice) const override;
    const form::HelpDefinition* diagramHelp() const override;

private:
    const bool* metric_ = nullptr;
    const int* material_ = nullptr;
};

} // namespace springcheck::torsion
