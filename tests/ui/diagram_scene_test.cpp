// SPDX-License-Identifier: GPL-3.0-or-later
// The diagram's drawing without a window: what the paint writes straight into an image's
// pixels is what the painter would draw, dots copied from sprites stand where they belong,
// words wrap whole, the labels' room decides as the toolkit's geometry does, and the inks chosen for a background meet the contrast ratios.
#include "form/diagram_room.h"
#include "ui/diagram_layout.h"
#include "ui/diagram_paint.h"
#include "ui/diagram_svg.h"

#include <QFont>
#include <QGuiApplication>
#include <QLineF>
#include <QRandomGenerator>
#include <QRectF>
#include <QDir>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <span>

using namespace springcheck;
using ui::DiagramScene;

namespace {

// A complete content: a slanted rate line, a dashed limit across, a bar and two points.
diagram::Content Sample(bool slanted) {
    diagram::Content c;
    c.title = "Load against length";
    c.x = {"Length (in)", 0, 10, false, {}};
    c.y = {"Load (lbs)", 0, 50, false, {}};
    c.travel = {"Deflection from the free length (in)", 10, -1, {}};
    if (slanted)
        c.lines.push_back({"Rate", 0, 0, 10, 47, diagram::Ink::Curve, false, {}});
    c.lines.push_back({"Safe stress", 0, 30, 10, 30, diagram::Ink::Limit, true, "Safe stress"});
    c.lines.push_back({"Buckling", 6, 0, 6, 50, diagram::Ink::Buckling, true, "Buckling"});
    c.bars.push_back({"Tolerance 1", 3, 10, 18, diagram::Ink::Tolerance, {}});
    c.points.push_back({"Load 1", 3, 14, diagram::Ink::Point, "Load 1: 3.000 in, 14 lbs", true});
    c.points.push_back({"Load 2", 8, 40, diagram::Ink::Error, "Load 2: 8.000 in, 40 lbs", false});
    c.notes.push_back("Buckling with both ends pivoted (\xCE\xBD = 1): buckles at 6.000 in under "
                      "F_K = 20.000 lbs, before Load 2 (safe to Load 1).");
    return c;
}

QImage Painted(const DiagramScene& s, bool throughThePainter, ui::TextSprites* sprites) {
    QImage image(s.size.toSize(), QImage::Format_RGB32);
    QPainter painter(&image);
    // A clip keeps every line with the painter itself.
    if (throughThePainter) painter.setClipRect(QRect(QPoint(0, 0), image.size()));
    ui::Paint(s, painter, ui::DiagramLayer::All, sprites);
    return image;
}

int Darkness(QRgb p) {
    return 3 * 255 - qRed(p) - qGreen(p) - qBlue(p);
}

} // namespace

class DiagramSceneTest : public QObject {
    Q_OBJECT

private slots:
    // The toolkit-free room's rectangles and segments answer as the toolkit's own on the
    // same values, on a grid of quarter pixels (where edges touch and lines pass through
    // corners) with empty and backward rectangles among them: the labels go where the
    // toolkit's geometry would put them.
    void roomGeometryAsTheToolkits() {
        QRandomGenerator random(26);
        const auto coordinate = [&random] { return random.bounded(-16, 64) / 4.0; };
        const auto box = [](const QRectF& r) {
            return diagram::Box{r.x(), r.y(), r.width(), r.height()};
        };
        for (int i = 0; i < 20000; ++i) {
            const QRectF a(coordinate(), coordinate(), coordinate(), coordinate());
            const QRectF b(coordinate(), coordinate(), coordinate(), coordinate());
            const QLineF l(coordinate(), coordinate(), coordinate(), coordinate());
            const QLineF m(coordinate(), coordinate(), coordinate(), coordinate());
            const diagram::Segment sl{{l.x1(), l.y1()}, {l.x2(), l.y2()}};
            const diagram::Segment sm{{m.x1(), m.y1()}, {m.x2(), m.y2()}};
            const QString what = QStringLiteral("%1,%2 %3x%4 / %5,%6 %7x%8")
                                     .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height())
                                     .arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height());
            QVERIFY2(box(a).contains(box(b)) == a.contains(b), qPrintable(what));
            QVERIFY2(box(a).intersects(box(b)) == a.intersects(b), qPrintable(what));
            QVERIFY2(diagram::Holds(box(a), box(b)) == a.contains(b), qPrintable(what));
            QVERIFY2(diagram::Meets(box(a), box(b)) == a.intersects(b), qPrintable(what));
            QVERIFY(box(a).contains(sl.a) == a.contains(l.p1()));
            QVERIFY(sl.meets(sm) == (l.intersects(m, nullptr) == QLineF::BoundedIntersection));
            const QRectF n = a.normalized().adjusted(-1.25, 0.5, 2, -0.75);
            const diagram::Box bn = box(a).normalized().adjusted(-1.25, 0.5, 2, -0.75);
            QVERIFY(bn.x == n.x() && bn.y == n.y() && bn.w == n.width() && bn.h == n.height());
        }
    }

    // Lines written into the pixels (the grid, the frame, dashes across and down) are the
    // painter's fill to the pixel, with or without a slanted line over them.
    void directPixelsAsThePainterDraws() {
        const QFont font(QStringLiteral("DejaVu Sans"), 10);
        const ui::DiagramColors colors = ui::LegibleColors(QColor(Qt::white), QColor(Qt::red));
        for (const bool slanted : {false, true}) {
            const DiagramScene s = ui::LayOut(Sample(slanted), QSizeF(480, 360), font, colors);
            const QImage direct = Painted(s, false, nullptr);
            const QImage painter = Painted(s, true, nullptr);
            QCOMPARE(direct, painter);
            // Dashes across and down are there: the safe stress line has gaps.
            const DiagramScene::Stroke* safe = nullptr;
            for (const DiagramScene::Stroke& st : s.strokes)
                if (st.name == QLatin1String("Safe stress")) safe = &st;
            QVERIFY(safe != nullptr);
            int inked = 0;
            int gaps = 0;
            const int y = qRound(safe->line.y1());
            for (int x = int(std::min(safe->line.x1(), safe->line.x2())) + 1;
                 x < int(std::max(safe->line.x1(), safe->line.x2())) - 1; ++x)
                (direct.pixelColor(x, y) == safe->color ? inked : gaps) += 1;
            QVERIFY2(inked > gaps && gaps > 10, qPrintable(QStringLiteral("%1 %2").arg(inked).arg(gaps)));
        }
    }

    // A scene laid out again into one left by another layout (another size, the axis
    // reversed, a title block, an incomplete design's hint) is the scene a fresh layout
    // gives: nothing of the last one is kept but the lists' memory.
    void layingOutAgainKeepsNothingOfTheLast() {
        const QFont font(QStringLiteral("DejaVu Sans"), 10);
        const ui::DiagramColors colors = ui::LegibleColors(QColor(Qt::white), QColor(Qt::red));
        diagram::Content reversed = Sample(true);
        reversed.x.reversed = true;
        diagram::Content incomplete = Sample(false);
        incomplete.hint = "Enter the wire diameter";
        const QString block[] = {QStringLiteral("Compression spring"), QStringLiteral("Design 7")};
        struct Case {
            const diagram::Content* content;
            QSizeF size;
            std::span<const QString> block;
        };
        const diagram::Content slanted = Sample(true);
        const Case cases[] = {{&reversed, QSizeF(640, 480), block},
                              {&slanted, QSizeF(480, 360), {}},
                              {&incomplete, QSizeF(300, 260), {}},
                              {&reversed, QSizeF(480, 360), {}}};
        const auto same = [](const DiagramScene& a, const DiagramScene& b) {
            const auto scale = [](const diagram::Scale& p, const diagram::Scale& q) {
                return p.low == q.low && p.high == q.high && p.step == q.step && p.ticks == q.ticks;
            };
            return a.size == b.size && a.background == b.background && a.font == b.font &&
                   a.plot == b.plot && a.area == b.area && a.strokes == b.strokes &&
                   a.dots == b.dots && a.texts == b.texts && scale(a.x, b.x) &&
                   scale(a.y, b.y) && a.xReversed == b.xReversed &&
                   a.labelReach == b.labelReach;
        };
        // Both ways go through the same layouts with a measure of their own: the measure
        // remembers where labels stood, and that may move them, as it should.
        DiagramScene reused;
        for (const Case& before : cases)
            for (const Case& after : cases) {
                ui::TextMeasure measure(font);
                ui::LayOut(*before.content, before.size, measure, colors, reused, before.block);
                ui::LayOut(*after.content, after.size, measure, colors, reused, after.block);
                ui::TextMeasure fresh(font);
                (void)ui::LayOut(*before.content, before.size, fresh, colors, before.block);
                const DiagramScene expected =
                    ui::LayOut(*after.content, after.size, fresh, colors, after.block);
                QVERIFY(!expected.texts.empty() && !expected.strokes.empty());
                QVERIFY2(same(reused, expected),
                         qPrintable(QStringLiteral("%1x%2 after %3x%4")
                                        .arg(after.size.width())
                                        .arg(after.size.height())
                                        .arg(before.size.width())
                                        .arg(before.size.height())));
            }
    }

    // Dots copied from sprites stand where the painter draws them: the same ink within a
    // pixel of every dot, at every quarter of a pixel, with and without a ring.
    void dotSprites() {
        const QFont font(QStringLiteral("DejaVu Sans"), 10);
        const ui::DiagramColors colors = ui::LegibleColors(QColor(Qt::white), QColor(Qt::red));
        ui::TextSprites sprites;
        for (const double shift : {0.0, 0.13, 0.37, 0.5, 0.74, 0.91}) {
            diagram::Content c = Sample(false);
            c.points[0].x += shift / 40;
            c.points[0].y += shift / 7;
            const DiagramScene s = ui::LayOut(c, QSizeF(480, 360), font, colors);
            const QImage copied = Painted(s, false, &sprites);
            const QImage drawn = Painted(s, false, nullptr);
            for (const DiagramScene::Dot& d : s.dots) {
                long a = 0;
                long b = 0;
                double ax = 0;
                double bx = 0;
                double ay = 0;
                double by = 0;
                const int r = int(std::ceil(d.outer())) + 2;
                for (int y = int(d.at.y()) - r; y <= int(d.at.y()) + r; ++y)
                    for (int x = int(d.at.x()) - r; x <= int(d.at.x()) + r; ++x) {
                        const int da = Darkness(copied.pixel(x, y));
                        const int db = Darkness(drawn.pixel(x, y));
                        a += da;
                        b += db;
                        ax += da * x;
                        ay += da * y;
                        bx += db * x;
                        by += db * y;
                    }
                QVERIFY(a > 0 && b > 0);
                QVERIFY2(std::abs(a - b) <= b / 10, qPrintable(QStringLiteral("%1 at %2: %3 against %4").arg(d.name).arg(shift).arg(a).arg(b)));
                // Their centres of ink a fifth of a pixel apart at most.
                QVERIFY2(std::hypot(ax / a - bx / b, ay / a - by / b) <= 0.2,
                         qPrintable(QStringLiteral("%1 at %2").arg(d.name).arg(shift)));
            }
        }
    }

    // Words wrap at blanks, each word whole; a word wider than the line alone breaks.
    void wrap() {
        ui::TextMeasure measure(QFont(QStringLiteral("DejaVu Sans"), 10));
        const QString text = QStringLiteral("buckles at 1.825 in under F_K = 6.030 lbs, before Load 1.");
        const qreal width = measure.width(QStringLiteral("buckles at 1.825 in under"));
        const std::vector<QString> lines = ui::Wrap(text, width, measure);
        QVERIFY(lines.size() >= 2);
        QStringList joined;
        for (const QString& l : lines) {
            QVERIFY2(measure.width(l) <= width + 0.5, qPrintable(l));
            joined << l;
        }
        QCOMPARE(joined.join(QLatin1Char(' ')), text);
        QCOMPARE(ui::Wrap(text, 1e6, measure), std::vector<QString>{text});
        const std::vector<QString> broken =
            ui::Wrap(QStringLiteral("1000000000.000"), measure.width(QStringLiteral("1000")), measure);
        QVERIFY(broken.size() >= 3);
        QStringList whole;
        for (const QString& l : broken) whole << l;
        QCOMPARE(whole.join(QString()), QStringLiteral("1000000000.000"));
    }

    // The contrast ratio as WCAG 2 defines it, and inks chosen to meet it on any background.
    void contrast() {
        QCOMPARE(ui::ContrastRatio(Qt::black, Qt::white), 21.0);
        QVERIFY(std::abs(ui::ContrastRatio(QColor(255, 0, 0), Qt::white) - 3.998) < 0.01);
        QVERIFY(std::abs(ui::ContrastRatio(QColor(0, 0, 128), Qt::white) - 16.01) < 0.05);
        for (const QColor background :
             {QColor(0, 0, 128), QColor(Qt::white), QColor(Qt::black), QColor(128, 128, 128),
              QColor(240, 240, 240), QColor(255, 0, 0), QColor(0, 128, 0)}) {
            const ui::DiagramColors c = ui::LegibleColors(background, QColor(255, 0, 0));
            QVERIFY(ui::ContrastRatio(c.text, background) >= 4.5);
            for (int i = 0; i < int(diagram::kInkCount); ++i) {
                const auto ink = diagram::Ink(i);
                QVERIFY2(ui::ContrastRatio(c.of(ink), background) >= 3,
                         qPrintable(background.name() + QString::number(i)));
                QVERIFY2(ui::ContrastRatio(c.words(ink), background) >= 4.5,
                         qPrintable(background.name() + QString::number(i)));
            }
        }
        // Where the usual ink stands out enough it stays: the checker's red dots on white.
        QCOMPARE(ui::LegibleColors(Qt::white, QColor(255, 0, 0)).error, QColor(255, 0, 0));
        QCOMPARE(ui::LegibleColors(Qt::white, QColor(255, 0, 0)).text, QColor(Qt::black));
    }
};

QTEST_MAIN(DiagramSceneTest)
#include "diagram_scene_test.moc"
