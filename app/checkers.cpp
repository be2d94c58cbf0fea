// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/checkers.h"

#include "checkers/all_checkers.h"
#include "ui/checker_window.h"
#include "ui/design_file.h"
#include "ui/shell.h"

namespace springcheck::app {

// Hands the one list of checkers to the shell and the design files. The list must not be empty,
// and its descriptions must outlive the registrations, since the window lambda keeps only a
// pointer.
std::string_view FirstChecker() {
    return checkers::AllCheckers().front()->id;
}

void RegisterCheckers() {
    for (const designs::CheckerDescription* checker : checkers::AllCheckers()) {
        ui::RegisterChecker(checker->id,
                            [checker]() -> QWidget* { return ui::CreateCheckerWindow(*checker); });
        // Its file columns, for Open and Save Design.
        ui::RegisterDesignChecker(*checker);
    }
}

} // namespace springcheck::app
