// SPDX-License-Identifier: GPL-3.0-or-later
// The colours the windows show, as the tests compare them.
#pragma once

#include <QColor>

namespace springcheck::ui::testing {

inline const QColor kWhite(255, 255, 255);
inline const QColor kRed(255, 0, 0);
inline const QColor kBlack(0, 0, 0);
inline const QColor kHighlight(240, 255, 15); // &H0FFFF0
inline const QColor kDevLenTint(0, 255, 15);  // &H0FFF00

} // namespace springcheck::ui::testing
