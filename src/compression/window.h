// The compression checker window, Comp_Form1: its control tables for the shared checker
// window, and the model that ties the window to the compression calculation and report.
#pragma once

#include "compression/calc.h"
#include "ui/checker_definition.h"
#include "ui/state_model.h"

#include <string_view>

namespace springcheck::ui {
class CheckerWindow;
}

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

private:
    const bool* metric_ = nullptr;
    const bool* closed_ = nullptr;
    const bool* ground_ = nullptr;
    const int* material_ = nullptr;
};

// A new, loaded compression window, not yet shown; it deletes itself when closed.
ui::CheckerWindow* CreateCheckerWindow();
// The model behind a compression window.
CompressionModel& ModelOf(ui::CheckerWindow& window);

} // namespace springcheck::compression
