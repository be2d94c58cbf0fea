// SPDX-License-Identifier: GPL-3.0-or-later
// The body of every checker's fit test, on the shared fit checks: the cases every window
// goes through (at start, after each change of units, with both worked examples typed in
// and with "ERROR" shown), a runner for their steps, and the verdict.
#pragma once

#include "fit_checks.h"
#include "window_driver.h"

#include <QStringList>
#include <QTest>

#include <algorithm>
#include <functional>
#include <span>

namespace springcheck::ui::testing {

// How a checker types in each of its worked examples, with whatever it checks on the way.
struct WorkedExamples {
    std::function<void()> imperial;
    std::function<void()> metric;
};

// Worked examples that are their inputs typed in tab order, the Metric one after a click
// on "Metric".
inline WorkedExamples TypedExamples(WindowDriver& w, std::span<const Entry> imperial,
                                    std::span<const Entry> metric) {
    return {
        .imperial = [&w, imperial] { w.enter(imperial.data(), imperial.data() + imperial.size()); },
        .metric =
            [&w, metric] {
                w.click("MetUni");
                w.enter(metric.data(), metric.data() + metric.size());
            },
    };
}

// The column "steps" and the cases of every checker; a checker may add rows of its own.
inline void AddFitCases() {
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("at start") << QStringList{};
    QTest::newRow("Metric") << QStringList{QStringLiteral("MetUni")};
    QTest::newRow("Metric, then Imperial")
        << QStringList{QStringLiteral("MetUni"), QStringLiteral("ImpUni")};
    QTest::newRow("Imperial example") << QStringList{QStringLiteral("imperial example")};
    QTest::newRow("Metric example") << QStringList{QStringLiteral("metric example")};
    QTest::newRow("ERROR shown") << QStringList{QStringLiteral("wire thicker than mean")};
}

// A step types in a worked example, types a wire thicker than the mean diameter (which
// must show "ERROR"), or else clicks the control of that name.
inline void RunFitSteps(WindowDriver& w, const QStringList& steps, const WorkedExamples& examples) {
    for (const QString& step : steps) {
        if (step == QLatin1String("imperial example"))
            examples.imperial();
        else if (step == QLatin1String("metric example"))
            examples.metric();
        else if (step == QLatin1String("wire thicker than mean")) {
            w.type("WirDia", "0.6");
            w.type("MenDia", "0.5");
            w.tab();
            QCOMPARE(w.label("ErrLab")->text(), QStringLiteral("ERROR"));
        } else
            w.click(qPrintable(step));
        if (QTest::currentTestFailed()) return;
    }
}

inline void CheckEveryTextFits(const CheckerWindow& window) {
    const QStringList faults = Misfits(window);
    // One line each: a failure message alone would be cut short.
    for (const QString& fault : faults) qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("%1 texts do not fit").arg(faults.size())));
}

// The steps run on the window, then every text must fit.
inline void CheckTextsFitAfter(WindowDriver& w, const QStringList& steps,
                               const WorkedExamples& examples) {
    RunFitSteps(w, steps, examples);
    if (QTest::currentTestFailed()) return;
    CheckEveryTextFits(*w.get());
}

// What the fit checks found is one fault for each control named, and no other.
inline void CheckMisfitsAre(const CheckerWindow& window, const QStringList& named) {
    const QStringList faults = Misfits(window);
    QCOMPARE(faults.size(), named.size());
    for (const QString& name : named) {
        const QString start = name + QLatin1Char(' ');
        QVERIFY2(std::any_of(faults.begin(), faults.end(),
                             [&start](const QString& fault) { return fault.startsWith(start); }),
                 qPrintable(name));
    }
}

} // namespace springcheck::ui::testing
