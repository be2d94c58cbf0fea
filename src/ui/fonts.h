// The designed font, "MS Sans Serif", or the platform's sans serif where it is missing.
#pragma once

#include <QFont>

namespace springcheck::ui {

QFont DesignFont(double points);

} // namespace springcheck::ui
