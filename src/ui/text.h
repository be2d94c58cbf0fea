// SPDX-License-Identifier: GPL-3.0-or-later
// Texts cross from the toolkit-free code as UTF-8 string views; this is the one conversion.
// Every byte is kept as the view holds it (NUL and control characters included); each byte
// that is no UTF-8 becomes U+FFFD, as core/utf8.h counts it.
#pragma once

#include <QString>

#include <string_view>

namespace springcheck::ui {

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace springcheck::ui
