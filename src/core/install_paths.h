// SPDX-License-Identifier: GPL-3.0-or-later
// Where the installed program's own files are, from where the running program is: the same
// tree installed with any prefix (cmake --install --prefix DIR, the .deb under /usr) names
// its own folders.
#pragma once

#include <string>

namespace springcheck {

// The folder of the example files beside the running program (PREFIX/bin/PROGRAM gives
// PREFIX/share/doc/springcheck/examples); where there is none, as in a build tree, the
// package's folder.
std::string ExamplesFolder();

} // namespace springcheck
