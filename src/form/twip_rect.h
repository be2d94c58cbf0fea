// SPDX-License-Identifier: GPL-3.0-or-later
// Designed places and sizes are in twips (1440 to the logical inch).
#pragma once

namespace springcheck::form {

struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

} // namespace springcheck::form
