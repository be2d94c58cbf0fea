// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the display without Qt's abort: while the application object is made, Qt's
// messages are held back; when no platform can be started, the program prints one line that
// says what failed (no display set, the display named refused the connection, a platform
// plugin that is not installed, and which package brings it) and ends with status 1, instead
// of Qt's plea to reinstall it and a core dump.
#pragma once

namespace springcheck::app {

class DisplayStart {
public:
    DisplayStart();  // from here on Qt's messages are held back
    ~DisplayStart(); // the display is open: the held messages are passed on

    DisplayStart(const DisplayStart&) = delete;
    DisplayStart& operator=(const DisplayStart&) = delete;
};


} // namespace springcheck::app
