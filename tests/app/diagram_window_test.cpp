// SPDX-License-Identifier: GPL-3.0-or-later
// The load diagram's window with the three real checkers: opened from the menu bar, redrawn
// on every recalculation, drawn where the content says at every display scale with no texts
// over each other, following the checker's colours, and its copy, save and print commands.
// Run once per scale (QT_SCALE_FACTOR). SPRINGCHECK_DIAGRAM_SCREENSHOTS names a folder that
// receives each checker's picture.
#include "../checkers/compression/window_fixture.h"
#include "../support/fake_platform.h"
#include "../checkers/tension/window_fixture.h"
#include "../checkers/torsion/window_fixture.h"
#include "ui/diagram_window.h"
#include "ui/report_output.h"

#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <functional>
#include <memory>

using namespace springcheck;
using ui::DiagramScene;
using ui::DiagramWindow;
using ui::testing::WindowDriver;

namespace {

struct Checker {
    const char* id;
    std::function<std::unique_ptr<WindowDriver>()> open;
    std::function<void(WindowDriver&)> enterExample; // the Imperial worked example
    QStringList axisTitles;
};

const std::vector<Checker>& Checkers() {
    static const std::vector<Checker> checkers = {
        {"compression",
         [] { return std::make_unique<compression::testing::Window>(); },
         [](WindowDriver& w) { w.enter(compression::testing::kImperialExample); },
         {"Length (in)", "Load (lbs)"}},
        {"tension",
         [] { return std::make_unique<tension::testing::Window>(); },
         [](WindowDriver& w) { static_cast<tension::testing::Window&>(w).enterImperialExample(); },
         {"Length (in)", "Load (lbs)"}},
        {"torsion",
         [] { return std::make_unique<torsion::testing::Window>(); },
         [](WindowDriver& w) { w.enter(torsion::testing::kImperialExample); },
         {"Angle turned from the free angle (degrees)", "Torque (lbs.ins)"}},
    };
    return checkers;
}

DiagramWindow* OpenDiagram(WindowDriver& w) {
    w->menuAction("mnuDiagram")->trigger();
    DiagramWindow* d = w->diagramWindow();
    if (d != nullptr) QCoreApplication::processEvents();
    return d;
}

// The picture as the screen shows it, in device pixels.
QImage Shown(DiagramWindow& d) {
    return d.plot()->grab().toImage();
}

QColor PixelAt(const QImage& image, QPointF at, qreal ratio) {
    return image.pixelColor((at * ratio).toPoint());
}

void ExpectNoOverlap(const DiagramScene& s, const char* where) {
    const QRectF whole(QPointF(0, 0), s.size);
    const QFontMetricsF fm(s.font);
    for (std::size_t i = 0; i < s.texts.size(); ++i) {
        const DiagramScene::Text& a = s.texts[i];
        QVERIFY2(whole.contains(a.rect),
                 qPrintable(QStringLiteral("%1: \"%2\" leaves the picture").arg(where, a.text)));
        // The measured rectangle holds what is painted.
        const QRectF inked =
            fm.tightBoundingRect(a.text).translated(a.rect.left(), a.rect.top() + a.ascent);
        QVERIFY2(a.rect.adjusted(-1, -1, 1, 1).contains(inked),
                 qPrintable(
                     QStringLiteral("%1: \"%2\" is painted outside its place").arg(where, a.text)));
        for (std::size_t j = i + 1; j < s.texts.size(); ++j) {
            const DiagramScene::Text& b = s.texts[j];
            QVERIFY2(!a.rect.intersects(b.rect),
                     qPrintable(
                         QStringLiteral("%1: \"%2\" overlaps \"%3\"").arg(where, a.text, b.text)));
        }
    }
}

// Whether a segment, drawn that wide, touches a rectangle.
bool Touches(const QLineF& l, qreal width, const QRectF& rect) {
    const QRectF r = rect.adjusted(-width / 2, -width / 2, width / 2, width / 2);
    if (r.contains(l.p1()) || r.contains(l.p2())) return true;
    const QLineF edges[] = {{r.topLeft(), r.topRight()},
                            {r.topRight(), r.bottomRight()},
                            {r.bottomRight(), r.bottomLeft()},
                            {r.bottomLeft(), r.topLeft()}};
    return std::any_of(std::begin(edges), std::end(edges), [&](const QLineF& e) {
        return l.intersects(e, nullptr) == QLineF::BoundedIntersection;
    });
}

// No text is crossed by a drawn line of the content (curve, limits, bars) nor by the frame,
// whose bottom and left edges are the axes; the labels of points and lines stay in the frame.
void ExpectClearOfLines(const DiagramScene& s, const QString& where) {
    const QLineF frame[] = {{s.plot.topLeft(), s.plot.topRight()},
                            {s.plot.topRight(), s.plot.bottomRight()},
                            {s.plot.bottomRight(), s.plot.bottomLeft()},
                            {s.plot.bottomLeft(), s.plot.topLeft()}};
    for (const DiagramScene::Text& t : s.texts) {
        for (const QLineF& edge : frame)
            QVERIFY2(!Touches(edge, 1, t.rect),
                     qPrintable(
                         QStringLiteral("%1: \"%2\" is crossed by the frame").arg(where, t.text)));
        for (const DiagramScene::Stroke& st : s.strokes)
            QVERIFY2(st.fixed || !Touches(st.line, st.width, t.rect),
                     qPrintable(QStringLiteral("%1: \"%2\" is crossed by the line of %3")
                                    .arg(where, t.text, st.name)));
        if (t.kind == DiagramScene::TextKind::Label)
            QVERIFY2(s.plot.contains(t.rect),
                     qPrintable(QStringLiteral("%1: \"%2\" leaves the frame").arg(where, t.text)));
    }
    // Every point and the ends of its bar lie inside the frame, not on its edge.
    const QRectF inside = s.plot.adjusted(1, 1, -1, -1);
    for (const DiagramScene::Dot& d : s.dots)
        QVERIFY2(inside.contains(d.at),
                 qPrintable(QStringLiteral("%1: %2 lies on the frame").arg(where, d.name)));
    for (const DiagramScene::Stroke& st : s.strokes) {
        if (st.fixed) continue;
        QVERIFY2(s.plot.contains(st.line.p1()) && s.plot.contains(st.line.p2()),
                 qPrintable(QStringLiteral("%1: %2 leaves the frame").arg(where, st.name)));
        QVERIFY2(st.line.dx() != 0 ||
                     (st.line.x1() > inside.left() && st.line.x1() < inside.right()),
                 qPrintable(QStringLiteral("%1: %2 runs along the frame").arg(where, st.name)));
    }
}

QString PdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class DiagramWindowTest : public QObject {
    Q_OBJECT

private slots:
    void checkers_data() {
        QTest::addColumn<int>("checker");
        for (std::size_t i = 0; i < Checkers().size(); ++i)
            QTest::newRow(Checkers()[i].id) << int(i);
    }

    // "&Diagram" ends the menu bar, and no other entry of the bar takes D.
    void menuEntry_data() { checkers_data(); }
    void menuEntry() {
        QFETCH(int, checker);
        auto w = Checkers()[std::size_t(checker)].open();
        const QList<QAction*> bar = (*w)->menuBar()->actions();
        QVERIFY(!bar.isEmpty());
        QCOMPARE(bar.last()->text(), QStringLiteral("&Diagram"));
        for (QAction* entry : bar) {
            const QString text = entry->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            if (entry != bar.last() && amp >= 0 && amp + 1 < text.size())
                QVERIFY2(text[amp + 1].toUpper() != QLatin1Char('D'), qPrintable(text));
        }
    }

    // Created on first use, one per checker, shown again rather than made twice; Esc hides
    // it; it goes when its checker closes.
    void onePerChecker_data() { checkers_data(); }
    void onePerChecker() {
        QFETCH(int, checker);
        auto w = Checkers()[std::size_t(checker)].open();
        QCOMPARE((*w)->diagramWindow(), nullptr);
        // By its access key, from the checker's focused control.
        QVERIFY(w->focused() != nullptr);
        QTest::keyClick(w->focused(), Qt::Key_D, Qt::AltModifier);
        QCoreApplication::processEvents();
        QPointer<DiagramWindow> d = (*w)->diagramWindow();
        QVERIFY(d != nullptr);
        QVERIFY(d->isVisible());
        QVERIFY(!d->isModal());
        QCOMPARE(d->parentWidget(), static_cast<QWidget*>(w->get()));
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(!d->isVisible());
        QCOMPARE(OpenDiagram(*w), d.data());
        QVERIFY(d->isVisible());
        (*w)->close();
        QCoreApplication::processEvents();
        QVERIFY(d.isNull());
    }

    // Incomplete: an empty frame and the hint. Typed: the points where the content puts them,
    // in the right colours. A keystroke later: the picture changed with it.
    void redrawsAfterEveryRecalculation_data() { checkers_data(); }
    void redrawsAfterEveryRecalculation() {
        QFETCH(int, checker);
        const Checker& c = Checkers()[std::size_t(checker)];
        auto w = c.open();
        DiagramWindow* d = OpenDiagram(*w);
        QVERIFY(d != nullptr);
        QVERIFY(!d->content().complete());
        QVERIFY(d->scene().dots.empty());
        bool hinted = false;
        for (const DiagramScene::Text& t : d->scene().texts)
            hinted = hinted || (t.kind == DiagramScene::TextKind::Hint &&
                                t.text.startsWith(QStringLiteral("Type the wire diameter")));
        QVERIFY(hinted);

        // Typing goes on in the checker, the diagram open beside it.
        (*w)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w->get()));
        c.enterExample(*w);
        QVERIFY(d->isVisible());
        QVERIFY(d->content().complete());
        const diagram::Point* load1 = d->content().point("Load 1");
        QVERIFY(load1 != nullptr);
        const QPointF before = d->scene().dot(QStringLiteral("Load 1"))->at;
        w->type("WirDia", "0.07");
        w->tab();
        const DiagramScene::Dot* after = d->scene().dot(QStringLiteral("Load 1"));
        QVERIFY(after != nullptr);
        QVERIFY2(after->at != before, "the point did not move with the stiffer wire");
    }

    // At this scale: each point's pixel has its colour at its computed place, red where the
    // checker shows white on red, and no two texts overlap, at the window's size and at its
    // smallest.
    void rendering_data() { checkers_data(); }
    void rendering() {
        QFETCH(int, checker);
        const Checker& c = Checkers()[std::size_t(checker)];
        auto w = c.open();
        c.enterExample(*w);
        DiagramWindow* d = OpenDiagram(*w);
        QVERIFY(d != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        for (const QSize size : {d->size(), d->minimumSizeHint()}) {
            d->resize(size);
            QCoreApplication::processEvents();
            const DiagramScene& s = d->scene();
            QCOMPARE(s.size, QSizeF(d->plot()->size()));
            const QImage shown = Shown(*d);
            const qreal ratio = d->plot()->devicePixelRatioF();
            QCOMPARE(shown.size(), (QSizeF(d->plot()->size()) * ratio).toSize());
            int red = 0;
            for (const diagram::Point& p : d->content().points) {
                const DiagramScene::Dot* dot = s.dot(QString::fromStdString(p.name));
                QVERIFY(dot != nullptr);
                // Where the axes put the values.
                const QPointF at = s.place(p.x, p.y);
                QVERIFY(std::abs(dot->at.x() - at.x()) < 1e-6 &&
                        std::abs(dot->at.y() - at.y()) < 1e-6);
                QVERIFY(s.plot.adjusted(-1, -1, 1, 1).contains(at));
                const QColor want = p.ink == diagram::Ink::Error ? ui::testing::kRed : dot->color;
                QCOMPARE(dot->color, want);
                QCOMPARE(PixelAt(shown, at, ratio), want);
                if (p.ink == diagram::Ink::Error) ++red;
            }
            // Every worked example has a red point: compression's solid stress, tension none,
            // torsion's second stress.
            QCOMPARE(red, QString::fromLatin1(c.id) == QLatin1String("tension") ? 0 : 1);
            ExpectNoOverlap(s, c.id);
            if (QTest::currentTestFailed()) return;
        }
        const QByteArray folder = qgetenv("SPRINGCHECK_DIAGRAM_SCREENSHOTS");
        if (!folder.isEmpty()) {
            // One size for every checker's picture.
            d->resize(d->sizeHint().expandedTo(
                QSize(d->fontMetrics().averageCharWidth() * 108, d->fontMetrics().height() * 30)));
            QCoreApplication::processEvents();
            QVERIFY(d->grab().save(QDir(QString::fromLocal8Bit(folder))
                                       .filePath(QStringLiteral("diagram-%1.png").arg(c.id))));
            if (d->chooser() != nullptr) {
                d->chooser()->setCurrentIndex(1); // both ends pivoted: it buckles
                QCoreApplication::processEvents();
                QVERIFY(d->grab().save(
                    QDir(QString::fromLocal8Bit(folder))
                        .filePath(QStringLiteral("diagram-%1-pivoted.png").arg(c.id))));
            }
        }
    }

    // At this scale, no label is struck through by a drawn line, the frame or the axes, and the
    // points and bars lie inside the frame: for each worked example and a design whose loads
    // run far apart, at the window's size, its smallest and a small one.
    void labelsClearOfLines_data() {
        QTest::addColumn<int>("checker");
        QTest::addColumn<bool>("extreme");
        for (std::size_t i = 0; i < Checkers().size(); ++i)
            QTest::newRow(Checkers()[i].id) << int(i) << false;
        QTest::newRow("compression, loads far apart") << 0 << true;
    }
    void labelsClearOfLines() {
        QFETCH(int, checker);
        QFETCH(bool, extreme);
        const Checker& c = Checkers()[std::size_t(checker)];
        auto w = c.open();
        c.enterExample(*w);
        if (extreme) {
            static constexpr ui::testing::Entry kFarApart[] = {
                {"LodLn1", "1e9"}, {"LodTl1", "10"}, {"LodLn2", "999999"}, {"LodTl2", "5"}};
            w.get()->enter(kFarApart);
        }
        DiagramWindow* d = OpenDiagram(*w);
        QVERIFY(d != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QVERIFY(d->content().complete());
        // At the smallest size a label with no room is left out; at the others each shows.
        const std::pair<QSize, bool> sizes[] = {
            {d->size(), true}, {d->minimumSizeHint(), false}, {QSize(420, 300), true}};
        for (const auto& [size, everyLabel] : sizes) {
            d->resize(size);
            QCoreApplication::processEvents();
            const DiagramScene& s = d->scene();
            const QString where = QStringLiteral("%1 at %2x%3")
                                      .arg(QString::fromLatin1(QTest::currentDataTag()))
                                      .arg(d->width())
                                      .arg(d->height());
            ExpectNoOverlap(s, qPrintable(where));
            ExpectClearOfLines(s, where);
            const QByteArray folder = qgetenv("SPRINGCHECK_DIAGRAM_SCREENSHOTS");
            if (!folder.isEmpty())
                d->grab().save(
                    QDir(QString::fromLocal8Bit(folder))
                        .filePath(QString(where).replace(QLatin1Char(' '), QLatin1Char('-')) +
                                  QStringLiteral(".png")));
            for (const diagram::Point& p : d->content().points) {
                if (!everyLabel || p.label.empty()) continue;
                const QString label = QString::fromStdString(p.label);
                QVERIFY2(std::any_of(s.texts.begin(), s.texts.end(),
                                     [&](const DiagramScene::Text& t) { return t.text == label; }),
                         qPrintable(QStringLiteral("%1: \"%2\" is left out").arg(where, label)));
            }
            if (QTest::currentTestFailed()) return;
        }
    }

    // A keystroke repaints only the part of the picture that changed: after each key, what
    // the screen holds is what the picture drawn anew gives, but for the smoothing of slanted
    // lines, which a clip shifts by a level or two. The digits move the points and their
    // labels, or (torsion's coils, compression's free length) the ticks too.
    void keystrokeRepaintsWhatChanged_data() {
        QTest::addColumn<int>("checker");
        QTest::addColumn<QStringList>("typed"); // box, text, box, text...
        QTest::newRow("compression, free length") << 0 << QStringList{"FreLng", "2.26"};
        QTest::newRow("compression, load 1 tolerance, then the free length")
            << 0 << QStringList{"LodTl1", "15", "FreLng", "2.26"};
        QTest::newRow("tension, free length") << 1 << QStringList{"FreLng", "1.76"};
        QTest::newRow("torsion, coils") << 2 << QStringList{"ActCls", "7"};
        QTest::newRow("torsion, load 1 angle") << 2 << QStringList{"LodAng1", "125"};
    }
    void keystrokeRepaintsWhatChanged() {
        QFETCH(int, checker);
        QFETCH(QStringList, typed);
        const Checker& c = Checkers()[std::size_t(checker)];
        auto w = c.open();
        c.enterExample(*w);
        DiagramWindow* d = OpenDiagram(*w);
        QVERIFY(d != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // The offscreen platform grabs a window's picture whole at scale 1 only.
        if (d->plot()->devicePixelRatioF() != 1) QSKIP("the screen is grabbed at scale 1");
        // Wholly on the screen, where a display grabs what it shows.
        d->move(d->screen()->availableGeometry().topLeft());
        QCoreApplication::processEvents();
        (*w)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w->get()));
        const QRect whole(QPoint(0, 0), d->plot()->size());
        bool less = false;
        for (qsizetype i = 0; i + 1 < typed.size(); i += 2) {
            const QString& box = typed[i];
            w->click(box.toLatin1().constData());
            for (const QChar key : typed[i + 1]) {
                QTest::keyClick(w->focused(), key.toLatin1());
                QCoreApplication::processEvents();
                QVERIFY(d->content().complete());
                less = less || !d->changedRect().contains(whole);
                const QPoint at = d->plot()->mapTo(d, QPoint(0, 0));
                const QImage screen =
                    d->screen()
                        ->grabWindow(d->winId(), at.x(), at.y(), whole.width(), whole.height())
                        .toImage()
                        .convertToFormat(QImage::Format_RGB32);
                // Drawn anew, with nothing kept from the repaints before, and every line
                // by the painter itself: a painter with a clip does not write lines into the
                // pixels.
                QImage drawn(screen.size(), QImage::Format_RGB32);
                {
                    QPainter painter(&drawn);
                    painter.setClipRect(QRect(QPoint(0, 0), drawn.size()));
                    ui::TextSprites fresh;
                    ui::Paint(d->scene(), painter, ui::DiagramLayer::All, &fresh);
                }
                QCOMPARE(screen.size(), drawn.size());
                QRect differs;
                for (int y = 0; y < drawn.height(); ++y)
                    for (int x = 0; x < drawn.width(); ++x) {
                        const QRgb a = screen.pixel(x, y);
                        const QRgb b = drawn.pixel(x, y);
                        const int most =
                            std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
                        if (most > 4) differs |= QRect(x, y, 1, 1);
                    }
                QVERIFY2(differs.isEmpty(),
                         qPrintable(QStringLiteral("after \"%1\" in %2 the screen differs from the "
                                                   "whole picture in %3,%4 %5x%6")
                                        .arg(key)
                                        .arg(box)
                                        .arg(differs.x())
                                        .arg(differs.y())
                                        .arg(differs.width())
                                        .arg(differs.height())));
            }
        }
        // Some key repainted less than the whole picture.
        QVERIFY(less);
    }

    // Colors: the diagram takes the checker's new background.
    void followsColors() {
        compression::testing::Window w;
        DiagramWindow* d = OpenDiagram(w);
        const QColor chosen(0x40, 0x80, 0xC0);
        w.platform().colorAnswers.push_back(chosen);
        w->run(form::Command::Colors);
        QCoreApplication::processEvents();
        QCOMPARE(d->scene().background, chosen);
        QCOMPARE(Shown(*d).pixelColor(1, 1), chosen);
    }

    // Compression: the seating chooser, both ends clamped and guided parallel at first.
    void seating() {
        compression::testing::Window w;
        w.enter(compression::testing::kImperialExample);
        DiagramWindow* d = OpenDiagram(w);
        QComboBox* seating = d->chooser();
        QVERIFY(seating != nullptr);
        QCOMPARE(seating->count(), 5);
        QCOMPARE(seating->currentText(),
                 QStringLiteral("Both ends clamped and guided parallel (\u03BD = 0.5)"));
        const char* const named[] = {"One end clamped, one free (\u03BD = 2)",
                                     "Both ends pivoted (\u03BD = 1)",
                                     "One end clamped, one pivoted (\u03BD = 0.7)",
                                     "Both ends clamped and guided parallel (\u03BD = 0.5)",
                                     "Both ends clamped, one free to move sideways (\u03BD = 1)"};
        for (int i = 0; i < seating->count(); ++i) {
            QCOMPARE(seating->itemText(i), QString::fromUtf8(named[i]));
            QVERIFY(!seating->itemData(i, Qt::ToolTipRole).toString().isEmpty());
        }
        QVERIFY(!seating->toolTip().isEmpty());
        QCOMPARE(d->content().line("Buckling"), nullptr);
        QCOMPARE(
            QString::fromStdString(d->content().notes.back()),
            QStringLiteral("Buckling with both ends clamped and guided parallel (\u03BD = 0.5): "
                           "cannot buckle."));
        seating->setCurrentIndex(1); // both ends pivoted
        QVERIFY(d->content().line("Buckling") != nullptr);
        QVERIFY(QString::fromStdString(d->content().notes.back())
                    .endsWith(QStringLiteral("buckles at 1.825 in, before Load 1.")));
        QVERIFY(d->scene().texts.size() > 0);
        ExpectNoOverlap(d->scene(), "seating");
        // Tension and torsion offer no chooser.
        tension::testing::Window t;
        QCOMPARE(OpenDiagram(t)->chooser(), nullptr);
    }

    // SVG holds every point where the scene puts it; PNG has the picture's size; PDF has the
    // axis titles as text.
    void exports() {
        compression::testing::Window w;
        w.enter(compression::testing::kImperialExample);
        DiagramWindow* d = OpenDiagram(w);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());

        w.platform().picturePath = dir.filePath(QStringLiteral("d.svg"));
        d->findChild<QPushButton*>(QStringLiteral("DiagramSave"))->click();
        QVERIFY(w.platform().failures.empty());
        QFile svg(w.platform().picturePath);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&svg);
        QStringList circles;
        QStringList texts;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("circle")) {
                const QString name = xml.attributes().value(QLatin1String("data-name")).toString();
                const DiagramScene::Dot* dot = d->scene().dot(name);
                QVERIFY2(dot != nullptr, qPrintable(name));
                QVERIFY(std::abs(xml.attributes().value(QLatin1String("cx")).toDouble() -
                                 dot->at.x()) < 1e-6);
                QVERIFY(std::abs(xml.attributes().value(QLatin1String("cy")).toDouble() -
                                 dot->at.y()) < 1e-6);
                QCOMPARE(xml.attributes().value(QLatin1String("fill")).toString(),
                         dot->color.name());
                circles << name;
            } else if (xml.name() == QLatin1String("text")) {
                texts << xml.readElementText();
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        circles.sort();
        QCOMPARE(circles, (QStringList{"Free length", "Load 1", "Load 2", "Solid"}));
        QVERIFY(texts.contains(QStringLiteral("Length (in)")));
        QVERIFY(texts.contains(QStringLiteral("Load 1: 7.093 lbs")));

        w.platform().picturePath = dir.filePath(QStringLiteral("d.png"));
        d->findChild<QPushButton*>(QStringLiteral("DiagramSave"))->click();
        const QImage png(w.platform().picturePath);
        QCOMPARE(png.size(), d->plot()->size() * d->plot()->devicePixelRatio());

        const QString pdf = dir.filePath(QStringLiteral("d.pdf"));
        QVERIFY(d->writePicture(pdf));
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        const QString text = PdfText(pdf);
        for (const char* title : {"Length (in)", "Load (lbs)", "Load 1: 7.093 lbs"})
            QVERIFY2(text.contains(QLatin1String(title)), qPrintable(text));
    }

    // Saving over a picture on a full disk: told, and the old picture stays whole with
    // nothing left beside it. A private mount namespace and a small tmpfs make the full disk.
    void aFullDiskKeepsTheOldPicture() {
        if (geteuid() != 0) QSKIP("a tmpfs of its own needs root");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.path().toLocal8Bit().constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("no private mount namespace here");
        const QString old = dir.filePath(QStringLiteral("d.png"));
        {
            QFile f(old);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("the old picture");
        }
        {
            QFile filler(dir.filePath(QStringLiteral("filler")));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(1024, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
        compression::testing::Window w;
        w.enter(compression::testing::kImperialExample);
        DiagramWindow* d = OpenDiagram(w);
        w.platform().picturePath = old;
        d->findChild<QPushButton*>(QStringLiteral("DiagramSave"))->click();
        QCOMPARE(w.platform().failures.size(), std::size_t(1));
        QFile f(old);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("the old picture"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("d.png"), QStringLiteral("filler")}));
        umount2(dir.path().toLocal8Bit().constData(), MNT_DETACH);
    }

    // Copy, Save and Print tell every refusal in one message and leave the rest alone.
    void refusalsTold() {
        compression::testing::Window w;
        w.enter(compression::testing::kImperialExample);
        DiagramWindow* d = OpenDiagram(w);
        ui::FakePlatform& p = w.platform();

        d->copyPicture();
        QVERIFY(p.failures.empty());
        QCOMPARE(p.clipboardImage.size(), d->plot()->size() * d->plot()->devicePixelRatio());

        p.clipboardFails = true;
        d->copyPicture();
        QCOMPARE(p.failures.size(), std::size_t(1));
        QVERIFY(p.failures.back().message.startsWith(
            QStringLiteral("The diagram could not be put on the clipboard")));

        p.picturePath = QStringLiteral("/no/such/folder/d.png");
        d->savePicture();
        QCOMPARE(p.failures.size(), std::size_t(2));
        QCOMPARE(p.failures.back().message,
                 QStringLiteral("The file \"/no/such/folder/d.png\" could not be written."));
        p.picturePath = QStringLiteral("/tmp/d.gif");
        d->savePicture();
        QCOMPARE(p.failures.size(), std::size_t(3));
        QVERIFY(p.failures.back().message.contains(
            QStringLiteral("does not end in .svg, .png or .pdf")));
        p.picturePath.clear(); // Cancel
        d->savePicture();
        QCOMPARE(p.failures.size(), std::size_t(3));

        p.printFails = true;
        d->printPicture();
        QCOMPARE(p.failures.size(), std::size_t(4));
        QCOMPARE(p.failures.back().title, QStringLiteral("Print"));
        QCOMPARE(p.failures.back().message, QStringLiteral("The diagram could not be printed: ") +
                                                ui::FakePlatform::DefaultPrintFailure());
    }

    // Print hands the drawing to the printer; rendered as the print path renders it, its
    // texts stay texts.
    void printsAsADrawing() {
        compression::testing::Window w;
        w.enter(compression::testing::kImperialExample);
        DiagramWindow* d = OpenDiagram(w);
        d->findChild<QPushButton*>(QStringLiteral("DiagramPrint"))->click();
        QCOMPARE(w.platform().printed.size(), std::size_t(1));
        const ui::PrintJob& job = w.platform().printed[0];
        QCOMPARE(job.name, w->windowTitle() + QStringLiteral(" diagram"));
        QVERIFY(std::holds_alternative<ui::PrintDrawing>(job.content));
        const QByteArray pdf = ui::RenderPdf(job, ui::DefaultPageSize());
        QVERIFY(!pdf.isEmpty());
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("job.pdf")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size());
        file.close();
        const QString text = PdfText(file.fileName());
        QVERIFY2(text.contains(QStringLiteral("Length (in)")) &&
                     text.contains(QStringLiteral("Load (lbs)")),
                 qPrintable(text));
    }
};

QTEST_MAIN(DiagramWindowTest)
#include "diagram_window_test.moc"
