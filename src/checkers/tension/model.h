// SPDX-License-Identifier: GPL-3.0-or-later
// The model that ties the tension checker window to its calculation and report, toolkit-free:
// the window on screen and the window without a display both run on it.
#pragma once

#include "checkers/tension/calc.h"
#include "form/state_model.h"

#include <string>
#include <string_view>

namespace springcheck::tension {

class TensionModel final : public form::StateModel<TensState, InputFields> {
public:
    // The option buttons, the material list and the text of ActCls as the window holds them.
    TensOptions options() const;

    void bind(const form::ControlStates& controls) override;
    RecalcOutput recalc() override;
    RecalcOutput load() override;
    void buildDetails(const CaptionPrompt& prompt, const WindowSnapshot& shown) override;
    diagram::Content diagram(std::size_t choice) const override;
    std::string diagramDesign(std::size_t choice) const override;
    const form::HelpDefinition* diagramHelp() const override;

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
