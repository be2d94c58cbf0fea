// SPDX-License-Identifier: GPL-3.0-or-later
// Texts cross from the toolkit-free code as UTF-8 string views.
#pragma once

#include <QString>

#include <string_view>

namespace springcheck::ui {

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace springcheck::ui
