// A picture of the tension window with the Imperial worked example typed in. With
// SPRINGCHECK_SCREENSHOT set to a file name the picture is saved there (the repository's
// docs/screenshot-tension.png is made this way, under X).
#include "window_fixture.h"

#include <QMenuBar>

using namespace springcheck::tension::testing;

class WindowScreenshot : public QObject {
    Q_OBJECT

private slots:
    void picture() {
        Window w;
        QVERIFY(w.active());
        w.enterImperialExample();
        QCOMPARE(w.text("SprRte"), QStringLiteral("8.496"));
        const QImage image = w->grab().toImage();
        QVERIFY(!image.isNull());
        // The whole designed client area fits: nothing is cut off at the right or bottom.
        QVERIFY(image.width() >= w->clientArea()->width());
        QCOMPARE(image.height(), w->menuBar()->height() + w->clientArea()->height());
        const QByteArray path = qgetenv("SPRINGCHECK_SCREENSHOT");
        if (!path.isEmpty()) QVERIFY(image.save(QString::fromLocal8Bit(path)));
    }
};

QTEST_MAIN(WindowScreenshot)
#include "window_screenshot_test.moc"
