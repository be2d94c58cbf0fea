// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of the tension window with the Imperial worked example typed in. With
// SPRINGCHECK_SCREENSHOT set to a file name the picture is saved there (the repository's
// docs/screenshot-tension.png is made this way, under X).
#include "../../support/screenshot_check.h"
#include "window_fixture.h"

using namespace springcheck::tension::testing;

class WindowScreenshot : public QObject {
    Q_OBJECT

private slots:
    void picture() {
        Window w;
        QVERIFY(w.active());
        w.enterImperialExample();
        QCOMPARE(w.text("SprRte"), QStringLiteral("8.496"));
        springcheck::ui::testing::CheckScreenshot(*w.get());
    }
};

QTEST_MAIN(WindowScreenshot)
#include "window_screenshot_test.moc"
