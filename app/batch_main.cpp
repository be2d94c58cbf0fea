// SPDX-License-Identifier: GPL-3.0-or-later
// springcheck-batch: checks a whole file of spring designs at once, with the texts the
// checker windows show. Needs no display and links no toolkit.
#include "batch/command_line.h"
#include "checkers/all_checkers.h"

int main(int argc, char* argv[]) {
    namespace sc = springcheck;
    return sc::batch::BatchMain(sc::checkers::AllCheckers(), SPRINGCHECK_VERSION, argc, argv);
}
