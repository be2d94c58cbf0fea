// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a design of a catalogue of 10,000 designs in the real compression window
// (offscreen), against the floor of the same work without the file: a fresh window with
// the same design typed in. The aim: the opened design answers within 0.2 s.
//
// OpenRow: the file read and every row checked as the batch checker checks it, the row's
// design typed into a fresh window. OpenList: the same file up to its list of designs shown
// (and closed at once). Parse: the reading and checking alone. FreshWindow, the baseline:
// a fresh window with the row typed in. The "ratio" counters compare with it.
#include "app/checkers.h"
#include "designs/catalogue.h"
#include "ui/checker_window.h"
#include "ui/design_file.h"
#include "ui/platform.h"
#include "ui/shell.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace ui = springcheck::ui;
namespace form = springcheck::form;
namespace designs = springcheck::designs;

constexpr int kRows = 10000;

QTemporaryDir* folder = nullptr;
std::string catalogue;

std::string MakeCatalogue() {
    const std::string path = folder->filePath(QStringLiteral("catalogue.csv")).toStdString();
    std::ofstream out(path, std::ios::binary);
    out << "PartNo,Checker,Units,Material,Ends,Grinding,WirDia,MenDia,ActCls,FreLng,LodLn1,"
           "LodTl1,LodLn2,LodTl2,Notes\r\n";
    const char* materials[] = {"Carbon Steel", "Music Wire", "S301 Stainless", "Brass"};
    for (int k = 0; k < kRows; ++k) {
        const double wire = 0.03 + 0.001 * (k % 50);
        out << "CS-" << 10000 + k << ",compression," << (k % 3 == 0 ? "Metric" : "Imperial")
            << ',' << materials[k % 4] << ',' << (k % 2 ? "Closed" : "Open") << ','
            << (k % 5 ? "Ground" : "Unground") << ',' << wire << ',' << wire * (6 + k % 9) << ','
            << 5 + k % 11 << ",2.25,1.75,10,1.25,5,\"note " << k << ", kept\"\r\n";
    }
    return path;
}

const designs::CheckerDescription& Compression() {
    for (const designs::CheckerDescription* checker : ui::DesignCheckers())
        if (checker->id == "compression") return *checker;
    std::abort();
}

// The line of the last design: the farthest a reading goes.
constexpr std::uint64_t kLine = kRows + 1;

void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void FreshWindow(benchmark::State& state) {
    std::string message;
    const auto file = designs::DesignCatalogue::Open(catalogue, ui::DesignCheckers(),
                                                     Compression(), message);
    const auto entries = file->entries(*file->rowAt(kLine));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto* window = qobject_cast<ui::CheckerWindow*>(ui::ShowFreshChecker("compression"));
        window->enterDesign(entries);
        Settle();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

double Timed(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The floor, measured once more beside each figure so the ratio is of one run.
double FloorSeconds() {
    std::string message;
    static const auto file = designs::DesignCatalogue::Open(catalogue, ui::DesignCheckers(),
                                                            Compression(), message);
    static const auto entries = file->entries(*file->rowAt(kLine));
    return Timed([] {
        auto* window = qobject_cast<ui::CheckerWindow*>(ui::ShowFreshChecker("compression"));
        window->enterDesign(entries);
        Settle();
    });
}

void OpenRow(benchmark::State& state) {
    double floor = 0;
    double open = 0;
    for (auto _ : state) {
        const double seconds = Timed([] {
            if (ui::OpenDesignFile(nullptr, "compression", QString::fromStdString(catalogue),
                                   kLine) == nullptr)
                std::abort();
            Settle();
        });
        state.SetIterationTime(seconds);
        open += seconds;
        floor += FloorSeconds();
    }
    state.counters["ratio"] = open / floor;
}

// Cancels the list as soon as it shows.
class ListPlatform final : public ui::Platform {
public:
    QString askText(QWidget*, const QString&, const QString&, const QString& preset) override {
        return preset;
    }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override { return {}; }
    void beep() override {}
    bool setClipboardText(const QString&) override { return true; }
    std::shared_ptr<ui::PrintTicket> printOnDefault(const ui::PrintJob&, ui::PrintDone) override {
        return {};
    }
    bool confirm(QWidget*, const QString&, const QString&, Answer) override { return true; }
    QString askPdfPath(QWidget*, const QString&) override { return {}; }
    void tellFailure(QWidget*, const QString&, const QString& message) override {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
    int chooseDesign(QWidget* parent, const QString& title, const ui::DesignList& list) override {
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        return Platform::chooseDesign(parent, title, list);
    }
};

void OpenList(benchmark::State& state) {
    ListPlatform platform;
    ui::SetPlatform(&platform);
    double open = 0;
    double floor = 0;
    for (auto _ : state) {
        const double seconds = Timed([] {
            ui::OpenDesignFile(nullptr, "compression", QString::fromStdString(catalogue), 0);
            Settle();
        });
        state.SetIterationTime(seconds);
        open += seconds;
        floor += FloorSeconds();
    }
    ui::SetPlatform(nullptr);
    state.counters["ratio"] = open / floor;
}

void Parse(benchmark::State& state) {
    for (auto _ : state) {
        std::string message;
        auto file = designs::DesignCatalogue::Open(catalogue, ui::DesignCheckers(), Compression(),
                                                   message);
        benchmark::DoNotOptimize(file);
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    catalogue = MakeCatalogue();
    springcheck::app::RegisterCheckers();
    benchmark::RegisterBenchmark("FreshWindow", FreshWindow)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OpenRow", OpenRow)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OpenList", OpenList)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Parse", Parse)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ui::DestroyAllWindows();
    return 0;
}
