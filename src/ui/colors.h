// SPDX-License-Identifier: GPL-3.0-or-later
// Colour values as Qt colours: system colours come from the palette.
#pragma once

#include "form/color_value.h"

#include <QColor>
#include <QPalette>

namespace springcheck::ui {

// The colour a value stands for; system colours are taken from the palette (the
// application's when none is given).
QColor ColorFromValue(form::ColorValue value);
QColor ColorFromValue(form::ColorValue value, const QPalette& palette);

// The plain &H00BBGGRR value of a colour (alpha dropped).
form::ColorValue ValueFromColor(const QColor& color);

} // namespace springcheck::ui
