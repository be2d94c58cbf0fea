// The torsion checker window, Tors_Form1: its control tables for the shared checker window,
// and the model that ties the window to the torsion calculation and report.
#pragma once

#include "torsion/calc.h"
#include "ui/checker_definition.h"
#include "ui/state_model.h"

#include <string_view>

namespace springcheck::ui {
class CheckerWindow;
}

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

private:
    const bool* metric_ = nullptr;
    const int* material_ = nullptr;
};

// A new, loaded torsion window, not yet shown; it deletes itself when closed.
ui::CheckerWindow* CreateCheckerWindow();
// The model behind a torsion window.
TorsionModel& ModelOf(ui::CheckerWindow& window);

} // namespace springcheck::torsion
