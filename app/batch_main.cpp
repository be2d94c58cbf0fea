// SPDX-License-Identifier: GPL-3.0-or-later
// springcheck-batch: checks a whole file of spring designs at once, with the texts the
// checker windows show. Needs no display and links no toolkit.
#include "batch/command_line.h"
#include "compression/batch.h"
#include "tension/batch.h"
#include "torsion/batch.h"

int main(int argc, char* argv[]) {
    namespace sc = springcheck;
    const sc::designs::BatchChecker* const checkers[] = {
        &sc::compression::BatchDescription(),
        &sc::tension::BatchDescription(),
        &sc::torsion::BatchDescription(),
    };
    return sc::batch::BatchMain(checkers, SPRINGCHECK_VERSION, argc, argv);
}
