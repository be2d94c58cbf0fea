// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace springcheck {

// The numbers typed are never converted: only the formulas' constants follow this.
enum class Units { Imperial, Metric };

} // namespace springcheck
