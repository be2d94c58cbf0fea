// SPDX-License-Identifier: GPL-3.0-or-later
// Colour values as the checker tables write them: 32-bit &H00BBGGRR, or, with the high bit
// set, a reference to a system colour by its index (&H8000000F is the button face).
#pragma once

#include <cstdint>

namespace springcheck::form {

using ColorValue = std::uint32_t;

inline constexpr ColorValue kSystemColorFlag = 0x80000000;
inline constexpr ColorValue kButtonFace = 0x8000000F;       // system colour 15
inline constexpr ColorValue kWindowBackground = 0x80000005; // system colour 5
inline constexpr ColorValue kWindowText = 0x80000008;       // system colour 8
inline constexpr ColorValue kButtonText = 0x80000012;       // system colour 18

inline constexpr ColorValue kHighlightColor = 0x0FFFF0; // the field that has the focus
inline constexpr ColorValue kWhite = 0xFFFFFF;
inline constexpr ColorValue kBlack = 0x000000;
inline constexpr ColorValue kRed = 0x0000FF;
inline constexpr ColorValue kDarkBlue = 0xC00000;

// The error pair (white on red) and the normal pair (black on white).
inline constexpr ColorValue kErrorFore = kWhite;
inline constexpr ColorValue kErrorBack = kRed;
inline constexpr ColorValue kNormalFore = kBlack;
inline constexpr ColorValue kNormalBack = kWhite;

} // namespace springcheck::form
