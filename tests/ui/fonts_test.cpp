// The face put in for "MS Sans Serif": its lines fit the designed cell at the largest size
// that does so, at the common screen resolutions.
#include "ui/fonts.h"
#include "ui/twips.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

namespace ui = springcheck::ui;

namespace {

constexpr double kSizes[] = {7.8, 9.6, 12};
constexpr double kResolutions[] = {96, 120, 144, 192};

bool HasDesignFace() {
    return QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"));
}

} // namespace

class Fonts : public QObject {
    Q_OBJECT

private slots:
    // The designed sizes were whole pixels at 120 dpi.
    void cellIsTheEmInPixels_data() {
        QTest::addColumn<double>("points");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("cell");
        QTest::newRow("7.8 pt at 120 dpi") << 7.8 << 120.0 << 13;
        QTest::newRow("9.6 pt at 120 dpi") << 9.6 << 120.0 << 16;
        QTest::newRow("12 pt at 120 dpi") << 12.0 << 120.0 << 20;
        QTest::newRow("7.8 pt at 96 dpi") << 7.8 << 96.0 << 10;   // 10.4
        QTest::newRow("9.6 pt at 96 dpi") << 9.6 << 96.0 << 13;   // 12.8
        QTest::newRow("9.6 pt at 144 dpi") << 9.6 << 144.0 << 19; // 19.2
    }
    void cellIsTheEmInPixels() {
        QFETCH(double, points);
        QFETCH(double, dpi);
        QFETCH(int, cell);
        QCOMPARE(ui::DesignCell(points, dpi), cell);
    }

    void designFaceKeepsItsPoints() {
        if (!HasDesignFace()) QSKIP("no MS Sans Serif on this system");
        for (double points : kSizes) {
            const QFont font = ui::DesignFont(points, 96);
            QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(font.pointSizeF(), points);
        }
    }

    void fallbackFitsTheCellAtTheLargestSize() {
        if (HasDesignFace()) QSKIP("MS Sans Serif is there; nothing is put in its place");
        for (double dpi : kResolutions) {
            for (double points : kSizes) {
                const QFont font = ui::DesignFont(points, dpi);
                const int cell = ui::DesignCell(points, dpi);
                const QString where = QStringLiteral("%1 pt at %2 dpi, cell %3 px: %4 %5 px")
                                          .arg(points)
                                          .arg(dpi)
                                          .arg(cell)
                                          .arg(QFontInfo(font).family())
                                          .arg(font.pixelSize());
                QVERIFY2(font.pixelSize() > 0, qPrintable(where));
                QVERIFY2(
                    ui::LineHeight(font) <= cell,
                    qPrintable(where +
                               QStringLiteral(", lines %1 px tall").arg(ui::LineHeight(font))));
                // Not needlessly small: no bigger size of the same face fits.
                QFont bigger = font;
                for (int pixels = font.pixelSize() + 1; pixels <= cell; ++pixels) {
                    bigger.setPixelSize(pixels);
                    QVERIFY2(
                        ui::LineHeight(bigger) > cell,
                        qPrintable(where + QStringLiteral(", but %1 px fits as well").arg(pixels)));
                }
                // The letters are of a readable size still: at least 55 % of the cell.
                QVERIFY2(font.pixelSize() * 100 >= cell * 55, qPrintable(where));
            }
        }
    }

    // The windows' fonts follow the resolution that places their controls.
    void screenResolutionByDefault() {
        const double dpi = ui::TwipScale().dotsPerInch();
        for (double points : kSizes) QCOMPARE(ui::DesignFont(points), ui::DesignFont(points, dpi));
    }
};

QTEST_MAIN(Fonts)
#include "fonts_test.moc"
