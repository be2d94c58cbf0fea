// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the display without Qt's abort: while the application object is made, Qt's
// messages are held back; when no platform can be started (no DISPLAY or WAYLAND_DISPLAY,
// or a display that does not answer), the program prints one line and ends with status 1
// instead of Qt's plea to reinstall it and a core dump.
#pragma once

namespace springcheck::app {

class DisplayStart {
public:
    DisplayStart();  // from here on Qt's messages are held back
    ~DisplayStart(); // the display is open: the held messages are passed on

    DisplayStart(const DisplayStart&) = delete;
    DisplayStart& operator=(const DisplayStart&) = delete;
};

// The line printed when no display can be opened.
inline constexpr char kNoDisplayLine[] =
    "springcheck: cannot open a display: set DISPLAY or WAYLAND_DISPLAY\n";

} // namespace springcheck::app
