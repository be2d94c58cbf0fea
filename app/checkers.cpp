// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/checkers.h"

#include "compression/batch.h"
#include "compression/window.h"
#include "tension/batch.h"
#include "tension/window.h"
#include "torsion/batch.h"
#include "torsion/window.h"
#include "ui/checker_window.h"
#include "ui/design_file.h"
#include "ui/shell.h"

namespace springcheck::app {

std::string_view FirstChecker() {
    return compression::kWindowId;
}

void RegisterCheckers() {
    ui::RegisterChecker(compression::kWindowId,
                        []() -> QWidget* { return compression::CreateCheckerWindow(); });
    ui::RegisterChecker(tension::kWindowId,
                        []() -> QWidget* { return tension::CreateCheckerWindow(); });
    ui::RegisterChecker(torsion::kWindowId,
                        []() -> QWidget* { return torsion::CreateCheckerWindow(); });
    // Their file columns, for Open and Save Design.
    ui::RegisterDesignChecker(compression::BatchDescription());
    ui::RegisterDesignChecker(tension::BatchDescription());
    ui::RegisterDesignChecker(torsion::BatchDescription());
}

} // namespace springcheck::app
