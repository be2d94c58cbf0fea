// SPDX-License-Identifier: GPL-3.0-or-later
// A rectangle in pixels as test messages show it: "(left,top) width x height".
#pragma once

#include <QRect>
#include <QString>

namespace springcheck::testing {

inline QString RectText(const QRect& r) {
    return QStringLiteral("(%1,%2) %3 x %4")
        .arg(r.left())
        .arg(r.top())
        .arg(r.width())
        .arg(r.height());
}

} // namespace springcheck::testing
