// SPDX-License-Identifier: GPL-3.0-or-later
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
    // A line may take 1.1 em of the designed size: the tightest designed places hold no more.
    void cellIsTheLineAllowed_data() {
        QTest::addColumn<double>("points");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("cell");
        QTest::newRow("7.8 pt at 120 dpi") << 7.8 << 120.0 << 14; // 14.3
        QTest::newRow("9.6 pt at 120 dpi") << 9.6 << 120.0 << 18; // 17.6
        QTest::newRow("12 pt at 120 dpi") << 12.0 << 120.0 << 22;
        QTest::newRow("7.8 pt at 96 dpi") << 7.8 << 96.0 << 11;   // 11.44
        QTest::newRow("9.6 pt at 96 dpi") << 9.6 << 96.0 << 14;   // 14.08
        QTest::newRow("9.6 pt at 144 dpi") << 9.6 << 144.0 << 21; // 21.12
    }
    void cellIsTheLineAllowed() {
        QFETCH(double, points);
        QFETCH(double, dpi);
        QFETCH(int, cell);
        QCOMPARE(ui::DesignCell(points, dpi), cell);
    }

    void captionTooWideForItsPlaceGetsNarrowerLetters() {
        if (HasDesignFace()) QSKIP("MS Sans Serif is there; captions keep it");
        const QFont design = ui::DesignFont(7.8, 96);
        const QFontMetrics metrics(design);
        const QString caption = QStringLiteral("N/ sq.mm.");
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        // Room for it as designed: the designed font stays.
        const QRect wide(0, 0, metrics.horizontalAdvance(caption) + 2, 2 * metrics.height());
        QCOMPARE(ui::CaptionFont(design, caption, wide), design);
        // Its longest word one pixel too wide: another font, in which it fits.
        const QRect narrow(0, 0, metrics.horizontalAdvance(QStringLiteral("sq.mm.")) - 1,
                           2 * metrics.height() + 1);
        const QFont fitted = ui::CaptionFont(design, caption, narrow);
        QVERIFY(fitted != design);
        QVERIFY(narrow.contains(QFontMetrics(fitted).boundingRect(narrow, flags, caption)));
        // No room at all: the designed font, cut off, rather than unreadable letters.
        const QRect none(0, 0, 3, 3);
        QCOMPARE(ui::CaptionFont(design, caption, none), design);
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

    // The quick measure of a box's text is the width its layout takes, whatever the texts
    // measured before it, for every designed font at the common resolutions: never less (a
    // box would keep a font its text overruns), and the same where nothing is kerned (of the
    // digits and signs, Liberation Sans kerns only "11"). Rounding each character's advance
    // on its own came out several pixels short for long numbers at 144 and 192 dpi. Other
    // text is measured whole.
    void lineMeasureIsTheLinesWidth() {
        const QString numbers[] = {
            QStringLiteral("0.062"),           QStringLiteral("1234567890.123"),
            QStringLiteral("-0.000123456789"), QStringLiteral("-1.5E+07"),
            QStringLiteral("98.7654321"),      QString()};
        const QString kerned[] = {QStringLiteral("111111111111"), QStringLiteral("Carbon Steel"),
                                  QStringLiteral("~ }|{ !\"#"), QStringLiteral("Kgs / 1000")};
        for (double dpi : kResolutions) {
            for (double points : kSizes) {
                const QFont font = ui::DesignFont(points, dpi);
                const QFontMetrics metrics(font);
                const ui::LineMeasure measure(font);
                const ui::LineMeasure reversed(font);
                const auto where = [&](const QString& text) {
                    return QStringLiteral("%1 pt at %2 dpi: \"%3\"").arg(points).arg(dpi).arg(text);
                };
                const std::size_t count = std::size(numbers);
                for (std::size_t i = 0; i < count; ++i) {
                    for (const auto& [m, text] : {std::pair{&measure, numbers[i]},
                                                  std::pair{&reversed, numbers[count - 1 - i]}})
                        QVERIFY2(m->width(text) == metrics.horizontalAdvance(text),
                                 qPrintable(where(text)));
                }
                for (const QString& text : kerned)
                    QVERIFY2(measure.width(text) >= metrics.horizontalAdvance(text),
                             qPrintable(where(text)));
                const QString wide = QStringLiteral("1.5 \u00b0C");
                QCOMPARE(measure.width(wide), metrics.horizontalAdvance(wide));
                QCOMPARE(&ui::LineMeasure::of(font), &ui::LineMeasure::of(font));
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
