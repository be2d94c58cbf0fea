// SPDX-License-Identifier: GPL-3.0-or-later
// The compression checker window on screen, built by the shared checker window from the
// tables and the model in model.h.
#pragma once

#include "compression/model.h"

namespace springcheck::ui {
class CheckerWindow;
}

namespace springcheck::compression {

// A new, loaded compression window, not yet shown; it deletes itself when closed.
ui::CheckerWindow* CreateCheckerWindow();
// The model behind a compression window.
CompressionModel& ModelOf(ui::CheckerWindow& window);

} // namespace springcheck::compression
