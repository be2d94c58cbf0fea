// SPDX-License-Identifier: GPL-3.0-or-later
#include "torsion/window.h"

#include "ui/checker_window.h"

#include <memory>

namespace springcheck::torsion {

// Pairs the torsion tables with a new TorsionModel in the shared window; ModelOf's downcast is
// unchecked, so its window must hold a TorsionModel.
ui::CheckerWindow* CreateCheckerWindow() {
    return new ui::CheckerWindow(WindowDefinition(), std::make_unique<TorsionModel>());
}

TorsionModel& ModelOf(ui::CheckerWindow& window) {
    return static_cast<TorsionModel&>(window.model());
}

} // namespace springcheck::torsion
