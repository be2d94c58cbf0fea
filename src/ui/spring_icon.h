// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: a coil spring.
#pragma once

#include <QIcon>

namespace springcheck::ui {

QIcon SpringIcon();

} // namespace springcheck::ui
