// SPDX-License-Identifier: GPL-3.0-or-later
#include "compression/window.h"

#include "ui/checker_window.h"

#include <memory>

namespace springcheck::compression {

ui::CheckerWindow* CreateCheckerWindow() {
    return new ui::CheckerWindow(WindowDefinition(), std::make_unique<CompressionModel>());
}

CompressionModel& ModelOf(ui::CheckerWindow& window) {
    // The cast is unchecked: pass only windows whose model is a CompressionModel, as
    // CreateCheckerWindow makes them, or the behaviour is undefined.
    return static_cast<CompressionModel&>(window.model());
}

} // namespace springcheck::compression
