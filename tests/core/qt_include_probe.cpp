// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled with a toolkit-free library's own settings by the tests *_rejects_qt_headers,
// which expect this include to fail: that library cannot reach Qt.
#include <QtCore/QString>
