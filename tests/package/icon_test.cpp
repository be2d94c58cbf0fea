// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's scalable icon is the window icon's drawing: the SVG that the build writes,
// rendered by librsvg, matches the window icon that QPainter paints, pixel by pixel up to
// the two renderers' antialiasing.
#include "ui/spring_icon.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

struct Difference {
    double mean = 0;     // of the largest channel difference of each pixel, premultiplied
    double shareOff = 0; // of the pixels where that difference exceeds a quarter of the range
};

Difference Compare(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double sum = 0;
    int off = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            const int d =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            sum += d;
            if (d > 64) ++off;
        }
    }
    const double pixels = double(x.width()) * x.height();
    return {sum / pixels, off / pixels};
}

} // namespace

class Icon : public QObject {
    Q_OBJECT

private slots:
    // Measured: the true SVG is 0.4 to 1.0 off on average with no pixel off by more than 64;
    // a front colour 16 steps bluer is 6.5 off, flat coil ends 4.1 with 2 % of the pixels
    // off, swapped control points 10 with 5 %, a wire 1.1 px thinner 9.7.
    void svgIsTheWindowIconsDrawing_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("64 px") << 64;
        QTest::newRow("128 px, as written") << 128;
    }
    void svgIsTheWindowIconsDrawing() {
        QFETCH(int, size);
        const QString renderer = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
        if (renderer.isEmpty()) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL("CI must run this test, but rsvg-convert (librsvg2-bin) is missing");
            QSKIP("rsvg-convert (librsvg2-bin) is not installed");
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString png = dir.filePath(QStringLiteral("icon.png"));
        QProcess render;
        render.start(renderer, {QStringLiteral("-w"), QString::number(size), QStringLiteral("-h"),
                                QString::number(size), QStringLiteral("-f"), QStringLiteral("png"),
                                QStringLiteral("-o"), png, QStringLiteral(SPRINGCHECK_ICON_SVG)});
        QVERIFY(render.waitForFinished(30000));
        QVERIFY2(render.exitCode() == 0, render.readAllStandardError().constData());

        const QImage svg(png);
        QCOMPARE(svg.size(), QSize(size, size));
        const QImage painted = springcheck::ui::SpringIcon().pixmap(size).toImage();
        QCOMPARE(painted.size(), QSize(size, size));
        const Difference d = Compare(svg, painted);
        qInfo("mean difference %.2f, %.2f %% of the pixels off by more than 64", d.mean,
              100 * d.shareOff);
        QVERIFY2(d.mean < 2, qPrintable(QStringLiteral("mean difference %1").arg(d.mean)));
        QVERIFY2(d.shareOff < 0.005,
                 qPrintable(QStringLiteral("%1 % of the pixels off").arg(100 * d.shareOff)));
    }
};

QTEST_MAIN(Icon)
#include "icon_test.moc"
