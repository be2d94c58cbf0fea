// SPDX-License-Identifier: GPL-3.0-or-later
#include "tension/window.h"

#include "ui/checker_window.h"

#include <memory>

namespace springcheck::tension {

// Pairs the tension tables with a new TensionModel in the shared window; ModelOf's downcast is
// unchecked, so its window must hold a TensionModel.
ui::CheckerWindow* CreateCheckerWindow() {
    return new ui::CheckerWindow(WindowDefinition(), std::make_unique<TensionModel>());
}

TensionModel& ModelOf(ui::CheckerWindow& window) {
    return static_cast<TensionModel&>(window.model());
}

} // namespace springcheck::tension
