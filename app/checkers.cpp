/*
 * Ties each checker's id to a function that builds its window, so that the shell can show a
 * checker when given nothing but the id.
 */
#include "app/checkers.h"

#include "compression/window.h"
#include "tension/window.h"
#include "torsion/window.h"
#include "ui/checker_window.h"
#include "ui/shell.h"

namespace springcheck::app {

std::string_view FirstChecker() {
    return compression::kWindowId;
}

void RegisterCheckers() {
    // The explicit return type gives the three lambdas one signature; registering one does not run
    // it.
    ui::RegisterChecker(compression::kWindowId,
                        []() -> QWidget* { return compression::CreateCheckerWindow(); });
    ui::RegisterChecker(tension::kWindowId,
                        []() -> QWidget* { return tension::CreateCheckerWindow(); });
    ui::RegisterChecker(torsion::kWindowId,
                        []() -> QWidget* { return torsion::CreateCheckerWindow(); });
}

} // namespace springcheck::app
