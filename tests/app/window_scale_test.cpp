// SPDX-License-Identifier: GPL-3.0-or-later
// The three checker windows at the scale the environment sets (one ctest entry per scale,
// QT_SCALE_FACTOR 1, 1.25, 1.5 and 2): the scale takes effect, every separator line is
// drawn, every text fits its place and none meets another's, at start and with each worked
// example typed in.
#include "../checkers/compression/window_fixture.h"
#include "../support/fit_checks.h"
#include "../support/scale_checks.h"
#include "../checkers/tension/window_fixture.h"
#include "../checkers/torsion/window_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace springcheck;
using namespace springcheck::ui::testing;

namespace {

enum class Step { AtStart, Imperial, Metric };

// A fresh window of the checker with the step done.
std::unique_ptr<WindowDriver> Open(const QString& checker, Step step) {
    if (checker == QLatin1String("compression")) {
        auto w = std::make_unique<compression::testing::Window>();
        if (step == Step::Imperial) w->enter(compression::testing::kImperialExample);
        if (step == Step::Metric) {
            w->click("MetUni");
            w->enter(compression::testing::kMetricExample);
        }
        return w;
    }
    if (checker == QLatin1String("tension")) {
        auto w = std::make_unique<tension::testing::Window>();
        if (step == Step::Imperial) w->enterImperialExample();
        if (step == Step::Metric) w->enterMetricExample();
        return w;
    }
    auto w = std::make_unique<torsion::testing::Window>();
    if (step == Step::Imperial) w->enter(torsion::testing::kImperialExample);
    if (step == Step::Metric) {
        w->click("MetUni");
        w->enter(torsion::testing::kMetricExample);
    }
    return w;
}

QLabel* CaptionLabel(const ui::CheckerWindow& window, const char* caption) {
    for (QLabel* label : window.clientArea()->findChildren<QLabel*>())
        if (label->text() == QLatin1String(caption)) return label;
    return nullptr;
}

bool Names(const QStringList& faults, const QString& part) {
    return std::any_of(faults.begin(), faults.end(),
                       [&part](const QString& fault) { return fault.contains(part); });
}

// The faults of one check, each on its own line under what the check looks for.
void Add(QStringList& all, const char* what, const QStringList& faults) {
    for (const QString& fault : faults) all << QStringLiteral("%1: %2").arg(what, fault);
}

} // namespace

class WindowScale : public QObject {
    Q_OBJECT

private slots:
    void atTheScreensScale_data() {
        QTest::addColumn<QString>("checker");
        QTest::addColumn<int>("step");
        for (const char* checker : {"compression", "tension", "torsion"}) {
            QTest::addRow("%s at start", checker)
                << QString::fromLatin1(checker) << int(Step::AtStart);
            QTest::addRow("%s, Imperial example", checker)
                << QString::fromLatin1(checker) << int(Step::Imperial);
            QTest::addRow("%s, Metric example", checker)
                << QString::fromLatin1(checker) << int(Step::Metric);
        }
    }

    void atTheScreensScale() {
        QFETCH(QString, checker);
        QFETCH(int, step);
        const std::unique_ptr<WindowDriver> w = Open(checker, Step(step));
        QVERIFY(w->active());
        ui::CheckerWindow& window = *w->get();
        QStringList faults;
        Add(faults, "scale", ScaleFaults(window, RequestedScale()));
        Add(faults, "separator", SeparatorFaults(window));
        Add(faults, "fit", Misfits(window));
        Add(faults, "clipped", ClippedTextFaults(window));
        Add(faults, "overlap", OverlapFaults(window));
        if (Step(step) == Step::AtStart)
            for (const QString& overlap : DesignedOverlaps(window))
                qInfo("designed: %s", qPrintable(overlap));
        // One line each: a failure message alone would be cut short.
        for (const QString& fault : faults) qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults").arg(faults.size())));
    }

    // Each check sees the fault it looks for at this scale: a separator line partly under a
    // box, a caption too long for its label, a box moved onto a caption, and one caption
    // label moved onto another.
    void checksSeeFaults() {
        compression::testing::Window w;
        QVERIFY(w.active());
        ui::CheckerWindow& window = *w.get();
        QWidget* line = window.control("Line8");
        QLineEdit* cover = w.box("LodLn1");
        QVERIFY(line != nullptr && cover != nullptr);
        cover->move(cover->x(), line->y() - cover->height() / 2);
        cover->raise(); // the lines lie over every other control

        QLabel* unit = w.label("ModUni");
        unit->setText(QStringLiteral("Nsqmmsqmmsqmm"));

        QLabel* wire = CaptionLabel(window, "Wire Dia");
        QLineEdit* wireBox = w.box("WirDia");
        QVERIFY(wire != nullptr);
        wireBox->move(wire->x() + wire->width() / 4, wire->y());

        QLabel* outside = CaptionLabel(window, "Outside Dia");
        QLabel* mean = CaptionLabel(window, "Mean Dia");
        QVERIFY(outside != nullptr && mean != nullptr);
        mean->move(outside->pos() + QPoint(outside->width() / 4, 0));

        const QStringList lines = SeparatorFaults(window);
        QVERIFY2(Names(lines, QStringLiteral("Line8: no ink in")), qPrintable(lines.join('\n')));
        const QStringList clipped = ClippedTextFaults(window);
        QVERIFY2(Names(clipped, QStringLiteral("ModUni [Nsqmmsqmmsqmm]: ink")),
                 qPrintable(clipped.join('\n')));
        const QStringList overlaps = OverlapFaults(window);
        QVERIFY2(Names(overlaps, QStringLiteral("[Wire Dia]: ink meets WirDia")),
                 qPrintable(overlaps.join('\n')));
        QVERIFY2(Names(overlaps, QStringLiteral("[Outside Dia] and %1 [Mean Dia]: their ink meets")
                                     .arg(mean->objectName())),
                 qPrintable(overlaps.join('\n')));
    }
};

QTEST_MAIN(WindowScale)
#include "window_scale_test.moc"
