// SPDX-License-Identifier: GPL-3.0-or-later
// The window icon, drawn only when first asked for, answers every question as an icon of its
// six drawings does: the sizes it has, the size it gives for a size asked, and its pictures
// in every mode, scaled where no drawing has the size.
#include "ui/spring_icon.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QTest>

class SpringIconTest : public QObject {
    Q_OBJECT

private slots:
    void answersAsAnIconOfItsDrawings() {
        const QList<QSize> drawn = {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}};
        const QIcon icon = springcheck::ui::SpringIcon();
        QCOMPARE(icon.availableSizes(), drawn);

        // The same drawings, put in a plain icon of pixmaps.
        QIcon plain;
        for (const QSize& size : drawn) plain.addPixmap(icon.pixmap(size));

        for (const QSize size : {QSize(16, 16), QSize(20, 20), QSize(22, 22), QSize(48, 48),
                                 QSize(100, 100), QSize(256, 256), QSize(40, 30)}) {
            QCOMPARE(icon.actualSize(size), plain.actualSize(size));
            for (const QIcon::Mode mode :
                 {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                const QImage got = icon.pixmap(size, mode).toImage();
                const QImage want = plain.pixmap(size, mode).toImage();
                QVERIFY2(got == want, qPrintable(QStringLiteral("%1x%2, mode %3")
                                                     .arg(size.width())
                                                     .arg(size.height())
                                                     .arg(int(mode))));
            }
        }

        // Painted into a rectangle, as a menu or a title bar paints it.
        QImage painted(64, 48, QImage::Format_ARGB32_Premultiplied);
        QImage plainPainted = painted;
        painted.fill(Qt::transparent);
        plainPainted.fill(Qt::transparent);
        {
            QPainter a(&painted);
            icon.paint(&a, QRect(4, 4, 40, 40), Qt::AlignCenter, QIcon::Disabled);
            QPainter b(&plainPainted);
            plain.paint(&b, QRect(4, 4, 40, 40), Qt::AlignCenter, QIcon::Disabled);
        }
        QCOMPARE(painted, plainPainted);
    }
};

QTEST_MAIN(SpringIconTest)
#include "spring_icon_test.moc"
