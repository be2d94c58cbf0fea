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
#include "app/checkers.h"
#include "ui/shell.h"
#include "ui/checker_window.h"
#include "ui/design_file.h"
#include "ui/help_window.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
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

// A checker with its Imperial worked example typed and its diagram open.
struct Opened {
    std::unique_ptr<WindowDriver> w;
    DiagramWindow* d = nullptr;
};
Opened OpenExample(const Checker& c) {
    Opened o{c.open(), nullptr};
    c.enterExample(*o.w);
    o.d = OpenDiagram(*o.w);
    return o;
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

// The distance from a point to a rectangle; 0 inside it.
qreal Distance(QPointF p, const QRectF& r) {
    const qreal dx = std::max({r.left() - p.x(), p.x() - r.right(), 0.0});
    const qreal dy = std::max({r.top() - p.y(), p.y() - r.bottom(), 0.0});
    return std::hypot(dx, dy);
}

// The distance from a segment to a rectangle, sampled finely along the segment.
qreal Distance(const QLineF& l, const QRectF& r) {
    qreal best = 1e300;
    for (int i = 0; i <= 200; ++i) best = std::min(best, Distance(l.pointAt(i / 200.0), r));
    return best;
}

// Each label of a point lies within the scene's reach of its dot, each label of a line or a
// bar within reach of that line or bar; or a leader of its own runs from there to it.
void ExpectLabelsBesideTheirPoints(const DiagramScene& s, const diagram::Content& c,
                                   const QString& where) {
    QVERIFY(s.labelReach > 0);
    for (const DiagramScene::Text& line : s.texts) {
        if (line.kind != DiagramScene::TextKind::Label) continue;
        // A label may stand on lines one under the other: measured as one.
        DiagramScene::Text t = line;
        for (const DiagramScene::Text& other : s.texts)
            if (other.kind == DiagramScene::TextKind::Label && other.name == t.name)
                t.rect |= other.rect;
        const QString what = QStringLiteral("%1: \"%2\"").arg(where, line.text);
        const DiagramScene::Stroke* leader = nullptr;
        for (const DiagramScene::Stroke& st : s.strokes)
            if (st.leader && st.name == t.name) leader = &st;
        qreal distance = 1e300;
        if (const DiagramScene::Dot* dot = s.dot(t.name)) {
            distance = Distance(dot->at, t.rect);
            if (leader != nullptr) {
                // From beside its dot to beside its label.
                QVERIFY2(QLineF(leader->line.p1(), dot->at).length() <= dot->outer() + 3,
                         qPrintable(what));
                QVERIFY2(Distance(leader->line.p2(), t.rect) <= 3, qPrintable(what));
            }
        } else {
            const std::string name = t.name.toStdString();
            const diagram::Line* l = c.line(name);
            const diagram::Bar* b = c.bar(name);
            QVERIFY2(l != nullptr || b != nullptr, qPrintable(what + QStringLiteral(" has no owner")));
            const QLineF along = l != nullptr
                                     ? QLineF(s.place(l->x1, l->y1), s.place(l->x2, l->y2))
                                     : QLineF(s.place(b->x, b->low), s.place(b->x, b->high));
            distance = Distance(along, t.rect);
        }
        QVERIFY2(distance <= s.labelReach || leader != nullptr,
                 qPrintable(QStringLiteral("%1 stands %2 px from its point, beyond the reach %3, "
                                           "with no leader")
                                .arg(what)
                                .arg(distance)
                                .arg(s.labelReach)));
    }
}

// Every label of a point, a bar or a line is there whole, on one line or on lines one under
// the other, unless it is wider than the frame (a design whose numbers run to ten digits).
void ExpectEveryLabel(const DiagramScene& s, const diagram::Content& c, const QString& where,
                      bool everyLabel) {
    if (!everyLabel) return;
    const QFontMetricsF fm(s.font);
    std::vector<std::pair<std::string, std::string>> labels;
    for (const diagram::Point& p : c.points) labels.emplace_back(p.name, p.label);
    for (const diagram::Bar& b : c.bars) labels.emplace_back(b.name, b.label);
    for (const diagram::Line& l : c.lines) labels.emplace_back(l.name, l.label);
    for (const auto& [name, text] : labels) {
        if (text.empty()) continue;
        const QString label = QString::fromStdString(text);
        if (fm.horizontalAdvance(label) > s.plot.width() - 4) continue;
        QStringList shown;
        for (const DiagramScene::Text& t : s.texts)
            if (t.kind == DiagramScene::TextKind::Label && t.name == QString::fromStdString(name))
                shown << t.text;
        QVERIFY2(shown.join(QLatin1Char(' ')) == label,
                 qPrintable(QStringLiteral("%1: \"%2\" is left out or cut (shown: \"%3\")")
                                .arg(where, label, shown.join(QStringLiteral("|")))));
    }
}

// The first page at 72 dots an inch: the picture's pixels (all that is not white) lie
// inside the page's margins and reach them on two opposite sides, centred between them.
void ExpectInsideTheMargins(const QString& pdf) {
    QTemporaryDir dir;
    QProcess p;
    const QString stem = dir.filePath(QStringLiteral("page"));
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), pdf, stem});
    QVERIFY(p.waitForFinished(30000) && p.exitCode() == 0);
    const QImage page(stem + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    QRect inked;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixelColor(x, y) != QColor(Qt::white)) inked |= QRect(x, y, 1, 1);
    const qreal margin = ui::kPageMarginMm / 25.4 * 72;
    const QRectF inside = QRectF(page.rect()).adjusted(margin, margin, -margin, -margin);
    QVERIFY2(inside.adjusted(-1.5, -1.5, 1.5, 1.5).contains(QRectF(inked)),
             qPrintable(QStringLiteral("the picture %1,%2 %3x%4 leaves the margins of %5x%6")
                            .arg(inked.x())
                            .arg(inked.y())
                            .arg(inked.width())
                            .arg(inked.height())
                            .arg(page.width())
                            .arg(page.height())));
    const bool across = std::abs(inked.width() - inside.width()) <= 3;
    const bool down = std::abs(inked.height() - inside.height()) <= 3;
    QVERIFY2(across || down, "the picture does not fill the page between its margins");
    QVERIFY(std::abs(QRectF(inked).center().x() - inside.center().x()) <= 2);
    QVERIFY(std::abs(QRectF(inked).center().y() - inside.center().y()) <= 2);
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
        // Every label shows, at the smallest size too, unless it is wider than the frame (a
        // design whose numbers run to ten digits); 420x300 is below the smallest.
        const std::pair<QSize, bool> sizes[] = {
            {d->size(), true}, {d->minimumSizeHint(), true}, {QSize(420, 300), true}};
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
            ExpectLabelsBesideTheirPoints(s, d->content(), where);
            const QByteArray folder = qgetenv("SPRINGCHECK_DIAGRAM_SCREENSHOTS");
            if (!folder.isEmpty())
                d->grab().save(
                    QDir(QString::fromLocal8Bit(folder))
                        .filePath(QString(where).replace(QLatin1Char(' '), QLatin1Char('-')) +
                                  QStringLiteral(".png")));
            ExpectEveryLabel(s, d->content(), where, everyLabel);
            if (QTest::currentTestFailed()) return;
        }
        // Every seating at the smallest size: the labels of its buckling line and buckled
        // points come on two lines where one has no room.
        if (d->chooser() == nullptr) return;
        d->resize(d->minimumSizeHint());
        for (int i = 0; i < d->chooser()->count(); ++i) {
            d->chooser()->setCurrentIndex(i);
            QCoreApplication::processEvents();
            const QString where = QStringLiteral("%1, %2 at the smallest size")
                                      .arg(QString::fromLatin1(QTest::currentDataTag()),
                                           d->chooser()->itemText(i));
            const DiagramScene& s = d->scene();
            ExpectNoOverlap(s, qPrintable(where));
            ExpectClearOfLines(s, where);
            ExpectLabelsBesideTheirPoints(s, d->content(), where);
            ExpectEveryLabel(s, d->content(), where, true);
            if (QTest::currentTestFailed()) return;
            const QByteArray folder = qgetenv("SPRINGCHECK_DIAGRAM_SCREENSHOTS");
            if (!folder.isEmpty() && i == 1) // both ends pivoted: it buckles
                QVERIFY(d->grab().save(QDir(QString::fromLocal8Bit(folder))
                                           .filePath(QStringLiteral("diagram-%1-smallest.png")
                                                         .arg(QString::fromLatin1(
                                                             QTest::currentDataTag())))));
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

    // Every word of the notes, hints and titles shows whole, wrapped where the picture is too
    // narrow: for every seating of compression (the longest verdicts), tension and torsion, at
    // the window's size and at its smallest. The chooser shows its longest case whole.
    void wordsWhole_data() { checkers_data(); }
    void wordsWhole() {
        QFETCH(int, checker);
        const Checker& c = Checkers()[std::size_t(checker)];
        const Opened o = OpenExample(c);
        DiagramWindow* d = o.d;
        QVERIFY(d != nullptr);
        const int choices = d->chooser() != nullptr ? d->chooser()->count() : 1;
        const QSize sizes[] = {d->size(), d->minimumSizeHint()};
        for (int choice = 0; choice < choices; ++choice) {
            if (d->chooser() != nullptr) d->chooser()->setCurrentIndex(choice);
            for (const QSize size : sizes) {
                d->resize(size);
                QCoreApplication::processEvents();
                const DiagramScene& s = d->scene();
                const QString where =
                    QStringLiteral("%1, choice %2 at %3x%4").arg(c.id).arg(choice).arg(d->width()).arg(d->height());
                QStringList notes;
                QStringList titles;
                for (const DiagramScene::Text& t : s.texts) {
                    QVERIFY2(!t.text.contains(QChar(0x2026)),
                             qPrintable(where + QStringLiteral(": \"") + t.text + "\" is cut"));
                    QVERIFY2(QRectF(QPointF(0, 0), s.size).contains(t.rect),
                             qPrintable(where + QStringLiteral(": \"") + t.text + "\" leaves"));
                    if (t.kind == DiagramScene::TextKind::Note) notes << t.text;
                    if (t.kind == DiagramScene::TextKind::Title ||
                        t.kind == DiagramScene::TextKind::AxisTitle)
                        titles << t.text;
                }
                QStringList want;
                for (const std::string& note : d->content().notes)
                    want << QString::fromStdString(note);
                QCOMPARE(notes.join(QLatin1Char(' ')), want.join(QLatin1Char(' ')));
                const QString joined = titles.join(QLatin1Char(' '));
                for (const std::string* title : {&d->content().title, &d->content().x.title,
                                                 &d->content().y.title})
                    QVERIFY2(joined.contains(QString::fromStdString(*title)), qPrintable(where));
                ExpectNoOverlap(s, qPrintable(where));
                if (d->chooser() != nullptr) {
                    const QFontMetrics fm(d->chooser()->font());
                    QVERIFY2(d->chooser()->width() >=
                                 fm.horizontalAdvance(d->chooser()->currentText()),
                             qPrintable(where + QStringLiteral(": the seating is cut")));
                }
                if (QTest::currentTestFailed()) return;
            }
        }
    }

    // A working point at or past the buckling length is ringed in the buckling ink and says
    // so in its label; with ends that cannot buckle, none is. The pivoted worked example
    // buckles before both; the reversed order of the loaded lengths rings Load 1 alone.
    void buckledPointsMarked() {
        compression::testing::Window w;
        w.enter(compression::testing::kImperialExample);
        DiagramWindow* d = OpenDiagram(w);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        struct Case {
            int seating;
            std::vector<ui::testing::Entry> lengths;
            bool load1, load2;
        };
        const Case cases[] = {
            {1, {}, true, true},
            {3, {}, false, false},
            {0, {}, true, true},
            // 0.8 is no case of the list: L1 1.25 and L2 1.75 with one end clamped, one
            // pivoted (0.7) buckle at 1.155, past neither; both ends pivoted (1) at 1.825,
            // before both; one end clamped, one free (2) at 2.154, before both.
            {2, {{"LodLn1", "1.25"}, {"LodLn2", "1.75"}}, false, false},
        };
        for (const Case& c : cases) {
            if (!c.lengths.empty()) w.enter(c.lengths.data(), c.lengths.data() + c.lengths.size());
            d->chooser()->setCurrentIndex(c.seating);
            QCoreApplication::processEvents();
            const DiagramScene& s = d->scene();
            const QImage shown = Shown(*d);
            const qreal ratio = d->plot()->devicePixelRatioF();
            for (const auto& [name, buckled] :
                 {std::pair{"Load 1", c.load1}, std::pair{"Load 2", c.load2}}) {
                const DiagramScene::Dot* dot = s.dot(QLatin1String(name));
                QVERIFY(dot != nullptr);
                const diagram::Point* p = d->content().point(name);
                QCOMPARE(p->buckled, buckled);
                QCOMPARE(dot->ring.isValid(), buckled);
                QCOMPARE(QString::fromStdString(p->label).endsWith(QStringLiteral("(buckles)")),
                         buckled);
                if (!buckled) continue;
                // The ring's pixel left of the dot, in the ring's colour.
                const qreal r = dot->radius + DiagramScene::Dot::RingGap(dot->radius);
                const QColor seen = PixelAt(shown, dot->at - QPointF(r, 0), ratio);
                const QColor ring = dot->ring;
                QVERIFY2(std::abs(seen.red() - ring.red()) + std::abs(seen.green() - ring.green()) +
                                 std::abs(seen.blue() - ring.blue()) <
                             120,
                         qPrintable(QStringLiteral("%1: %2 where the ring is %3")
                                        .arg(QLatin1String(name), seen.name(), ring.name())));
            }
        }
    }

    // On a navy scheme (Colors &H800000) every text stands out from the background by 4.5:1
    // and every line and dot by 3:1; the words around the picture too. Exports take the same
    // background, or white when White background is checked; the window keeps navy.
    void darkSchemeContrast_data() { checkers_data(); }
    void darkSchemeContrast() {
        QFETCH(int, checker);
        const Checker& c = Checkers()[std::size_t(checker)];
        const Opened o = OpenExample(c);
        WindowDriver* w = o.w.get();
        DiagramWindow* d = o.d;
        QVERIFY(d != nullptr);
        const QColor navy(0x00, 0x00, 0x80);
        w->platform().colorAnswers.push_back(navy);
        (*w)->run(form::Command::Colors);
        QCoreApplication::processEvents();
        if (d->chooser() != nullptr) d->chooser()->setCurrentIndex(1); // a buckling line too
        QCoreApplication::processEvents();
        const auto expectLegible = [](const DiagramScene& s, const QString& where) {
            const QColor grid = ui::LegibleColors(s.background, QColor(Qt::red)).grid;
            for (const DiagramScene::Text& t : s.texts)
                QVERIFY2(ui::ContrastRatio(t.color, s.background) >= 4.5,
                         qPrintable(QStringLiteral("%1: \"%2\" in %3 on %4").arg(where, t.text, t.color.name(), s.background.name())));
            for (const DiagramScene::Stroke& st : s.strokes) {
                if (st.color == grid) continue; // the grid only guides the eye
                QVERIFY2(ui::ContrastRatio(st.color, s.background) >= 3,
                         qPrintable(QStringLiteral("%1: the line of %2 in %3").arg(where, st.name, st.color.name())));
            }
            for (const DiagramScene::Dot& dot : s.dots) {
                QVERIFY2(ui::ContrastRatio(dot.color, s.background) >= 3,
                         qPrintable(where + QStringLiteral(": ") + dot.name));
                if (dot.ring.isValid())
                    QVERIFY(ui::ContrastRatio(dot.ring, s.background) >= 3);
            }
        };
        QCOMPARE(d->scene().background, navy);
        QVERIFY(d->scene().dots.size() >= 3);
        const QByteArray folder = qgetenv("SPRINGCHECK_DIAGRAM_SCREENSHOTS");
        if (!folder.isEmpty())
            QVERIFY(d->grab().save(QDir(QString::fromLocal8Bit(folder))
                                       .filePath(QStringLiteral("diagram-%1-navy.png").arg(c.id))));
        expectLegible(d->scene(), QStringLiteral("screen"));
        QVERIFY(ui::ContrastRatio(d->palette().color(QPalette::WindowText), navy) >= 4.5);
        QCOMPARE(d->exportScene().background, navy);
        expectLegible(d->exportScene(), QStringLiteral("export"));
        d->whiteBackground()->setChecked(true);
        QCOMPARE(d->exportScene().background, QColor(Qt::white));
        expectLegible(d->exportScene(), QStringLiteral("export on white"));
        QCOMPARE(d->scene().background, navy);
        QCOMPARE(d->pageScene(ui::DefaultPageSize()).background, QColor(Qt::white));
    }

    // F1 in the diagram shows its own help; Ctrl+Q ends the program as Exit does.
    void keys() {
        compression::testing::Window w;
        w.enter(compression::testing::kImperialExample);
        DiagramWindow* d = OpenDiagram(w);
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        QTest::keyClick(d, Qt::Key_F1);
        ui::HelpWindow* help = ui::FindHelp("Comp_DiagramHelp");
        QVERIFY(help != nullptr);
        QVERIFY(help->isVisible());
        const QString text = help->textBox()->toPlainText();
        for (const char* part : {"Ringed dot", "One end clamped, one free\t\u03BD = 2",
                                 "Both ends clamped and guided parallel\t\u03BD = 0.5", "F_K",
                                 "Ctrl+Q"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), part);
        help->close();
        bool exited = false;
        ui::SetExitAction([&exited] { exited = true; });
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        QTest::keyClick(d, Qt::Key_Q, Qt::ControlModifier);
        ui::SetExitAction({});
        QVERIFY(exited);
        // The other checkers have their own.
        tension::testing::Window t;
        torsion::testing::Window r;
        for (WindowDriver* other : {static_cast<WindowDriver*>(&t), static_cast<WindowDriver*>(&r)}) {
            DiagramWindow* od = OpenDiagram(*other);
            od->showHelp();
            const form::HelpDefinition* def = (*other)->model().diagramHelp();
            QVERIFY(def != nullptr);
            ui::HelpWindow* h = ui::FindHelp(def->windowName);
            QVERIFY(h != nullptr && h->isVisible());
            QVERIFY(h->textBox()->toPlainText().contains(QStringLiteral("Dot")));
            h->close();
        }
    }

    // The window opens on its checker's screen, within what the desktop leaves free, at every
    // scale: beside the checker where there is room, else over it.
    void placedOnTheScreen() {
        compression::testing::Window w;
        const QRect free = w->screen()->availableGeometry();
        for (const QPoint at : {free.topLeft(), free.topRight() - QPoint(w->width(), 0)}) {
            w->move(at);
            if (DiagramWindow* old = w->diagramWindow()) delete old;
            DiagramWindow* d = OpenDiagram(w);
            QVERIFY(d != nullptr);
            // A screen smaller than the window's smallest size (the offscreen one at scale 2)
            // shows its top left corner.
            const bool fits = d->frameGeometry().width() <= free.width() &&
                              d->frameGeometry().height() <= free.height();
            QVERIFY2(fits ? free.contains(d->frameGeometry())
                          : d->frameGeometry().topLeft() == free.topLeft(),
                     qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                    .arg(d->frameGeometry().x())
                                    .arg(d->frameGeometry().y())
                                    .arg(d->frameGeometry().width())
                                    .arg(d->frameGeometry().height())
                                    .arg(free.width())
                                    .arg(free.height())));
        }
    }

    // To a screen reader the picture is an image named "Load diagram", described by its
    // points, the buckling line and the verdict.
    void accessible() {
        compression::testing::Window w;
        w.enter(compression::testing::kImperialExample);
        DiagramWindow* d = OpenDiagram(w);
        d->chooser()->setCurrentIndex(1);
        QAccessibleInterface* plot = QAccessible::queryAccessibleInterface(d->plot());
        QVERIFY(plot != nullptr);
        QCOMPARE(plot->role(), QAccessible::Graphic);
        QCOMPARE(plot->text(QAccessible::Name), QStringLiteral("Load diagram"));
        const QString description = plot->text(QAccessible::Description);
        for (const char* part :
             {"Free length: 2.250 in, 0.000 lbs.", "Load 1: 1.750 in, 7.093 lbs (buckles).",
              "Solid: 0.651 in, 22.683 lbs.", "Buckling: 1.825 in, F_K = 6.030 lbs.",
              "buckles at 1.825 in under F_K = 6.030 lbs, before Load 1."})
            QVERIFY2(description.contains(QLatin1String(part)), qPrintable(description));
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
                    .endsWith(QStringLiteral(
                        "buckles at 1.825 in under F_K = 6.030 lbs, before Load 1.")));
        QVERIFY(d->scene().texts.size() > 0);
        ExpectNoOverlap(d->scene(), "seating");
        // Tension and torsion offer no chooser.
        tension::testing::Window t;
        QCOMPARE(OpenDiagram(t)->chooser(), nullptr);
    }

    // Exports carry a title block: the checker, the design, the date and where the design
    // came from. The SVG holds every point where the export's scene puts it and the block's
    // texts; the PNG is the window's picture with the block under it; the PDF has the axis
    // titles and the block as text, and its picture fills the page inside its margins.
    void exports() {
        compression::testing::Window w;
        w.enter(compression::testing::kImperialExample);
        DiagramWindow* d = OpenDiagram(w);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QStringList block = d->titleBlock();
        QCOMPARE(block.size(), 3);
        QCOMPARE(block[0], QStringLiteral("Compression Spring Checker: load against length"));
        QCOMPARE(block[1], QStringLiteral("Carbon Steel, Imperial; d 0.062 in, D 0.550 in, n 9.0, "
                                          "L0 2.250 in; closed, ground ends; seated both ends "
                                          "clamped and guided parallel (\u03BD = 0.5)"));
        QVERIFY2(block[2].endsWith(QStringLiteral("; typed in the window")), qPrintable(block[2]));
        const DiagramScene scene = d->exportScene();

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
                const DiagramScene::Dot* dot = scene.dot(name);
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
        QVERIFY(texts.contains(QStringLiteral("Load 1: 1.750 in, 7.093 lbs")));
        // The block's rows, wrapped to the picture's width, read back whole.
        const QString read = texts.join(QLatin1Char(' '));
        for (const QString& row : block) QVERIFY2(read.contains(row), qPrintable(row));

        w.platform().picturePath = dir.filePath(QStringLiteral("d.png"));
        d->findChild<QPushButton*>(QStringLiteral("DiagramSave"))->click();
        const QImage png(w.platform().picturePath);
        const qreal ratio = d->plot()->devicePixelRatioF();
        QCOMPARE(png.width(), qRound(d->plot()->width() * ratio));
        QVERIFY(png.height() > qRound(d->plot()->height() * ratio));

        const QString pdf = dir.filePath(QStringLiteral("d.pdf"));
        QVERIFY(d->writePicture(pdf));
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftotext and pdftoppm are not installed");
        const QString text = PdfText(pdf).simplified();
        for (const char* title : {"Length (in)", "Load (lbs)", "Load 1: 1.750 in, 7.093 lbs"})
            QVERIFY2(text.contains(QLatin1String(title)), qPrintable(text));
        for (const QString& row : {block[0], block[1]})
            QVERIFY2(text.contains(row), qPrintable(text));
        ExpectInsideTheMargins(pdf);
    }

    // A design from a file names the file and the row's line in the block, and says when
    // it was changed since.
    void titleBlockNamesTheFile() {
        app::RegisterCheckers(); // their design files too, as the program registers them
        compression::testing::Window w;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("springs.csv"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Units,Material,Ends,Grinding,WirDia,MenDia,ActCls,FreLng,LodLn1,LodTl1,"
                    "LodLn2,LodTl2\r\n"
                    "Imperial,Carbon Steel,Closed,Ground,0.062,0.55,9,2.25,1.75,10,1.25,5\r\n");
        }
        const bool opened = w->designCommands().open(file);
        QVERIFY2(opened, qPrintable(w.platform().failures.empty()
                                        ? QStringLiteral("no reason told")
                                        : w.platform().failures.back().message));
        auto* held = qobject_cast<ui::CheckerWindow*>(ui::FindChecker("compression"));
        QVERIFY(held != nullptr);
        held->run(form::Command::Diagram);
        DiagramWindow* d = held->diagramWindow();
        QVERIFY(d != nullptr);
        QCoreApplication::processEvents();
        const QString origin = QStringLiteral("; from %1, line 2").arg(file);
        QVERIFY2(d->titleBlock()[2].endsWith(origin), qPrintable(d->titleBlock()[2]));
        held->designCommands().edited();
        QVERIFY2(d->titleBlock()[2].endsWith(origin + QStringLiteral(", changed since")),
                 qPrintable(d->titleBlock()[2]));
        // Gone without the question a changed design asks on closing.
        delete held;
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
        // Told why, as the system says it.
        QVERIFY2(w.platform().failures[0].message.endsWith(
                     QStringLiteral(" could not be written: No space left on device.")),
                 qPrintable(w.platform().failures[0].message));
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
        QCOMPARE(p.clipboardImage.size(), d->exportImage().size());

        p.clipboardFails = true;
        d->copyPicture();
        QCOMPARE(p.failures.size(), std::size_t(1));
        QVERIFY(p.failures.back().message.startsWith(
            QStringLiteral("The diagram could not be put on the clipboard")));

        p.picturePath = QStringLiteral("/no/such/folder/d.png");
        d->savePicture();
        QCOMPARE(p.failures.size(), std::size_t(2));
        QCOMPARE(p.failures.back().message,
                 QStringLiteral("The file \"/no/such/folder/d.png\" could not be written: "
                                "No such file or directory."));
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
