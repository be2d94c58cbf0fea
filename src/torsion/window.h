// SPDX-License-Identifier: GPL-3.0-or-later
// The torsion checker window on screen, built by the shared checker window from the
// tables and the model in model.h.
#pragma once

#include "torsion/model.h"

namespace springcheck::ui {
class CheckerWindow;
}

namespace springcheck::torsion {

// A new, loaded torsion window, not yet shown; it deletes itself when closed.
ui::CheckerWindow* CreateCheckerWindow();
// The model behind a torsion window.
TorsionModel& ModelOf(ui::CheckerWindow& window);

} // namespace springcheck::torsion
