// The torsion checker window, Tors_Form1: its control tables for the shared checker window,
// and the model that ties the window to the torsion calculation and report.
#pragma once

#include "torsion/calc.h"
#include "ui/checker_definition.h"
#include "ui/checker_model.h"

#include <string_view>

namespace springcheck::ui {
class CheckerWindow;
}

namespace springcheck::torsion {

// The id the shell knows this checker by; the other checkers' menus show it under this id.
inline constexpr std::string_view kWindowId = "torsion";

// Layout, behaviour tables, menu bar and help window of Tors_Form1.
const ui::CheckerDefinition& WindowDefinition();

class TorsionModel final : public ui::CheckerModel {
public:
    TorsState& state() { return state_; }
    TorsOptions options() const;

    void bind(const ui::ControlStates& controls) override;
    double* value(std::string_view box) override;
    bool* editingFlag(std::string_view box) override;
    std::uint32_t& formBackColor() override { return state_.FormBackColor; }
    RecalcOutput recalc() override;
    RecalcOutput load() override;
    void buildDetails(const CaptionPrompt& prompt, const WindowSnapshot& shown) override;
    bool& detailsCancelled() override { return state_.DetailsCancelled; }
    const std::string& detailsText() const override { return state_.DetailsText; }

private:
    TorsState state_;
    const bool* metric_ = nullptr;
    const int* material_ = nullptr;
};

// A new, loaded torsion window, not yet shown; it deletes itself when closed.
ui::CheckerWindow* CreateCheckerWindow();
// The model behind a torsion window.
TorsionModel& ModelOf(ui::CheckerWindow& window);

} // namespace springcheck::torsion
