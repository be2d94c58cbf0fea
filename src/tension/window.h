// SPDX-License-Identifier: GPL-3.0-or-later
// The tension checker window on screen, built by the shared checker window from the
// tables and the model in model.h.
#pragma once

#include "tension/model.h"

namespace springcheck::ui {
class CheckerWindow;
}

namespace springcheck::tension {

// A new, loaded tension window, not yet shown; it deletes itself when closed.
ui::CheckerWindow* CreateCheckerWindow();
// The model behind a tension window.
TensionModel& ModelOf(ui::CheckerWindow& window);

} // namespace springcheck::tension
