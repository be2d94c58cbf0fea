// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of the compression window with the Imperial worked example typed in. With
// SPRINGCHECK_SCREENSHOT set to a file name the picture is saved there (the repository's
// docs/screenshot.png is made this way).
#include "../../support/screenshot_check.h"
#include "window_fixture.h"

using namespace springcheck::compression::testing;

class WindowScreenshot : public QObject {
    Q_OBJECT

private slots:
    void picture() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        springcheck::ui::testing::CheckScreenshot(*w.get());
    }
};

QTEST_MAIN(WindowScreenshot)
#include "window_screenshot_test.moc"
