// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a one-design file whose WirDia is a long number (zeros, then 0.062) in the real
// compression window (offscreen), against what the batch checker's check of the same file
// costs, in the same loop: the file read and checked as the window reads it, and the design
// run through the batch checker's runner ("ratio": window / batch); and the same file with a
// WirDia of 0.062 opened in the window, the floor that building the window sets
// ("vs_short": long / short), so that the long number's own cost shows. The window's
// opening ends with its events handled; the window is destroyed after each.
#include "designs/catalogue.h"
#include "designs/design_runner.h"
#include "files/diagnostics.h"
#include "ui/checker_window.h"
#include "ui/design_file.h"
#include "ui/shell.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using springcheck::designs::DesignCatalogue;

constexpr const char* kHeader = "Units,Material,WirDia,MenDia,ActCls,FreLng,LodLn1,LodTl1\r\n";

std::string Design(std::size_t wireLength) {
    return "Imperial,Music Wire," + std::string(wireLength - 5, '0') + "0.062,0.55,9,2.25,1.75,10";
}

bool Write(const QString& path, std::size_t wireLength) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QByteArray(kHeader) + QByteArray::fromStdString(Design(wireLength)) + "\r\n");
    return true;
}

// The window's time to open the file's design and handle its events, then destroyed.
double OpenTime(const QString& path) {
    const auto start = Clock::now();
    springcheck::ui::CheckerWindow* w =
        springcheck::ui::OpenDesignFile(nullptr, "compression", path, 2);
    QCoreApplication::processEvents();
    const auto opened = Clock::now();
    springcheck::ui::DestroyAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return w == nullptr ? -1 : std::chrono::duration<double>(opened - start).count();
}

void OpenLongNumber(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.csv"));
    const QString shortPath = dir.filePath(QStringLiteral("short.csv"));
    if (!Write(path, length) || !Write(shortPath, 5)) {
        state.SkipWithError("the files could not be written");
        return;
    }
    const std::string local = QFile::encodeName(path).toStdString();
    const auto& checkers = springcheck::ui::DesignCheckers();
    const springcheck::designs::CheckerDescription* compression = nullptr;
    for (const auto* c : checkers)
        if (c->id == "compression") compression = c;
    double window = 0;
    double batch = 0;
    double floor = 0;
    for (auto _ : state) {
        const double w1 = OpenTime(path);
        const double s1 = OpenTime(shortPath);
        if (w1 < 0 || s1 < 0) {
            state.SkipWithError("the window did not open the file");
            return;
        }

        // The baseline: the batch checker's read, check and run of the same design.
        const auto checkStart = Clock::now();
        std::string message;
        const auto file = DesignCatalogue::Open(local, checkers, *compression, message);
        springcheck::files::Diagnostics none("", nullptr);
        const springcheck::designs::CheckerColumns columns(*compression);
        std::vector<springcheck::designs::Field> header;
        for (const std::string& name : file->header()) header.push_back({name, {}});
        const springcheck::designs::FileLayout layout(columns, header, none);
        const springcheck::designs::DesignRunner runner(layout);
        std::vector<std::string_view> row;
        for (std::size_t k = 0; k < file->header().size(); ++k)
            row.push_back(file->field(file->rows().front(), k));
        std::string out;
        bool passed = false;
        runner.appendCheckedResults(row, out, passed);
        benchmark::DoNotOptimize(out);
        const auto checked = Clock::now();

        const double b1 = std::chrono::duration<double>(checked - checkStart).count();
        window += w1;
        batch += b1;
        floor += s1;
        state.SetIterationTime(w1);
    }
    state.counters["batch_s"] = batch / double(state.iterations());
    state.counters["short_s"] = floor / double(state.iterations());
    state.counters["ratio"] = batch > 0 ? window / batch : 0;
    state.counters["vs_short"] = floor > 0 ? window / floor : 0;
}

BENCHMARK(OpenLongNumber)->Arg(20005)->Arg(32767)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
