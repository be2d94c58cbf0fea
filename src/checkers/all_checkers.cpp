// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkers/all_checkers.h"

#include "checkers/compression/columns.h"
#include "checkers/tension/columns.h"
#include "checkers/torsion/columns.h"

namespace springcheck::checkers {

// Keeps the program's table of checkers; the lookup by id and the sentence of ids both go through
// it, so a checker added there reaches both.
std::span<const designs::CheckerDescription* const> AllCheckers() {
    // Static, because the returned span only points at the array.
    static const designs::CheckerDescription* const checkers[] = {
        &compression::Description(),
        &tension::Description(),
        &torsion::Description(),
    };
    return checkers;
}

const designs::CheckerDescription* FindChecker(std::string_view id) {
    for (const designs::CheckerDescription* checker : AllCheckers())
        if (checker->id == id) return checker;
    return nullptr;
}

std::string CheckerIds() {
    return designs::OneOfIds(AllCheckers());
}

} // namespace springcheck::checkers
