// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of a checker window as it is shown, for every checker's screenshot test. With
// SPRINGCHECK_SCREENSHOT set to a file name the picture is saved there (the repository's
// screenshots are made this way).
#pragma once

#include "ui/checker_window.h"

#include <QImage>
#include <QMenuBar>
#include <QTest>

namespace springcheck::ui::testing {

inline void CheckScreenshot(CheckerWindow& window) {
    const QImage image = window.grab().toImage();
    QVERIFY(!image.isNull());
    // The whole designed client area fits: nothing is cut off at the right or bottom. The
    // picture is in device pixels, so at a scale of 1.5 it is half as big again.
    const QSize shown = QSize(window.clientArea()->width(),
                              window.menuBar()->height() + window.clientArea()->height()) *
                        window.devicePixelRatioF();
    QVERIFY(image.width() >= shown.width());
    QCOMPARE(image.height(), shown.height());
    const QByteArray path = qgetenv("SPRINGCHECK_SCREENSHOT");
    if (!path.isEmpty()) QVERIFY(image.save(QString::fromLocal8Bit(path)));
}

} // namespace springcheck::ui::testing
