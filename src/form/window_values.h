// SPDX-License-Identifier: GPL-3.0-or-later
// What a checker window keeps of its own beside the calculation's state: the editing flags
// of the coil diameters, the background colour, the details report's text and cancel flag.
// No calculation reads them; the shared model holds them for every checker alike.
#pragma once

#include <cstdint>
#include <string>

namespace springcheck::form {

struct WindowValues {
    bool OutDiaEditing = false;
    bool MenDiaEditing = false;
    bool InsDiaEditing = false;
    std::uint32_t FormBackColor = 0x8000000F; // system button face
    std::string DetailsText;
    bool DetailsCancelled = false;
};

} // namespace springcheck::form
