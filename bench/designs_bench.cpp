// SPDX-License-Identifier: GPL-3.0-or-later
// Opening designs of a catalogue in the real compression window (offscreen), each against a
// floor measured in the same run.
//
// OpenRow: a catalogue of 10,000 designs read and every row checked as the batch checker
// checks it, the row's design typed into a fresh window. OpenList: the same file up to its
// list of designs painted (and closed at once). Parse: the reading and checking alone.
// FreshWindow, their baseline: a fresh window with the row typed in. The "ratio" counters
// compare with it; the aim for OpenRow is 0.2 s.
//
// ListShown/N: a catalogue of N designs opened up to its list painted, against the batch
// checker's check pass over the same file (read from the disk, every field checked and
// placed), timed in the same iteration: x_check_pass. The aim: at most 1.5.
//
// Memory/N: the peak resident memory (VmHWM) of a child process that shows the window, opens
// a catalogue of N designs, lets its list paint and picks the first design, then opens the
// list again and picks again; against a child that shows the window alone. Counters: the
// file's size, the first peak above the window's (x_file: over the file's size; the aim is at
// most 3) and what the second opening adds (again_MiB; the aim is none).
#include "app/checkers.h"
#include "batch/check_pass.h"
#include "batch/input.h"
#include "designs/catalogue.h"
#include "ui/checker_window.h"
#include "ui/design_file.h"
#include "ui/platform.h"
#include "ui/shell.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

namespace ui = springcheck::ui;
namespace form = springcheck::form;
namespace designs = springcheck::designs;
namespace batch = springcheck::batch;
namespace files = springcheck::files;

constexpr int kRows = 10000;

QTemporaryDir* folder = nullptr;
std::map<int, std::string> catalogues; // by rows

// Of about 100 bytes a row, as a spring maker's catalogue: a part number, the inputs, a note.
std::string MakeCatalogue(int rows) {
    const std::string path =
        folder->filePath(QStringLiteral("catalogue-%1.csv").arg(rows)).toStdString();
    std::ofstream out(path, std::ios::binary);
    out << "PartNo,Checker,Units,Material,Ends,Grinding,WirDia,MenDia,ActCls,FreLng,LodLn1,"
           "LodTl1,LodLn2,LodTl2,Notes\r\n";
    const char* materials[] = {"Carbon Steel", "Music Wire", "S301 Stainless", "Brass"};
    for (int k = 0; k < rows; ++k) {
        const double wire = 0.03 + 0.001 * (k % 50);
        out << "CS-" << 10000 + k << ",compression," << (k % 3 == 0 ? "Metric" : "Imperial")
            << ',' << materials[k % 4] << ',' << (k % 2 ? "Closed" : "Open") << ','
            << (k % 5 ? "Ground" : "Unground") << ',' << wire << ',' << wire * (6 + k % 9) << ','
            << 5 + k % 11 << ",2.25,1.75,10,1.25,5,\"note " << k << ", kept\"\r\n";
    }
    return path;
}

const std::string& Catalogue(int rows) {
    std::string& path = catalogues[rows];
    if (path.empty()) path = MakeCatalogue(rows);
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
    const auto file = designs::DesignCatalogue::Open(Catalogue(kRows), ui::DesignCheckers(),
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
    static const auto file = designs::DesignCatalogue::Open(Catalogue(kRows), ui::DesignCheckers(),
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
            if (ui::OpenDesignFile(nullptr, "compression", QString::fromStdString(Catalogue(kRows)),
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

// Ends the list of designs once its rows have painted: cancelled, or with the first design
// picked.
class ListPlatform final : public ui::Platform {
public:
    explicit ListPlatform(bool pick) : pick_(pick) {}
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
        PaintWatch watch(pick_);
        qApp->installEventFilter(&watch);
        const int chosen = Platform::chooseDesign(parent, title, list);
        qApp->removeEventFilter(&watch);
        if (!watch.painted) std::abort(); // the figure would be of a list never shown
        return chosen;
    }

private:
    // The first paint of the rows' view ends the dialog as soon as the paint is done.
    struct PaintWatch final : QObject {
        explicit PaintWatch(bool pick) : pick(pick) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (!painted && event->type() == QEvent::Paint) {
                auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
                auto* dialog = view != nullptr ? qobject_cast<QDialog*>(view->window()) : nullptr;
                if (dialog != nullptr && view->viewport() == watched) {
                    painted = true;
                    QTimer::singleShot(0, dialog, [dialog, pick = pick] {
                        pick ? dialog->accept() : dialog->reject();
                    });
                }
            }
            return false;
        }
        bool pick;
        bool painted = false;
    };
    bool pick_;
};

void OpenList(benchmark::State& state) {
    ListPlatform platform(false);
    ui::SetPlatform(&platform);
    double open = 0;
    double floor = 0;
    for (auto _ : state) {
        const double seconds = Timed([] {
            ui::OpenDesignFile(nullptr, "compression", QString::fromStdString(Catalogue(kRows)), 0);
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
        auto file = designs::DesignCatalogue::Open(Catalogue(kRows), ui::DesignCheckers(),
                                                   Compression(), message);
        benchmark::DoNotOptimize(file);
    }
}

// The batch checker's check pass over the file, as it reads a file with faults: from the
// disk, every field checked, every fault placed.
double CheckPassSeconds(const std::string& path) {
    return Timed([&] {
        const designs::CheckerColumns columns(Compression());
        batch::RunOptions options;
        options.spelling.keep = {"PartNo", "Notes"};
        files::MessageList messages;
        files::Diagnostics errors(path, &messages);
        batch::CheckPass check(columns, options, errors, true);
        batch::FileInput input(path);
        bool changed = false;
        if (!batch::ReadAll(input, check, true, ',', errors, changed) || errors.count() != 0 ||
            check.rows() == 0)
            std::abort();
    });
}

void ListShown(benchmark::State& state) {
    const int rows = int(state.range(0));
    const QString path = QString::fromStdString(Catalogue(rows));
    ListPlatform platform(false);
    ui::SetPlatform(&platform);
    double shown = 0;
    double check = 0;
    for (auto _ : state) {
        const double seconds = Timed([&] {
            ui::OpenDesignFile(nullptr, "compression", path, 0);
            Settle();
        });
        state.SetIterationTime(seconds);
        shown += seconds;
        check += CheckPassSeconds(Catalogue(rows));
    }
    ui::SetPlatform(nullptr);
    state.counters["x_check_pass"] = shown / check;
}

// ---------------------------------------------------------------------------------------
// Memory, in child processes: the peak of a process is its own.

long StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, length, key) == 0 && line.size() > length && line[length] == ':')
            return std::strtol(line.c_str() + length + 1, nullptr, 10);
    return -1;
}

// The child: the window, then (unless `path` is empty) the catalogue's list shown twice, a
// design picked each time. Writes the peaks in kB: "WINDOW FIRST SECOND".
int MemoryChild(const std::string& path) {
    auto* window = ui::ShowFreshChecker("compression");
    Settle();
    const long alone = StatusKb("VmHWM");
    long first = alone;
    long second = alone;
    if (!path.empty()) {
        ListPlatform platform(true);
        ui::SetPlatform(&platform);
        auto* opened = ui::OpenDesignFile(window, "compression", QString::fromStdString(path), 0);
        Settle();
        first = StatusKb("VmHWM");
        if (opened == nullptr ||
            ui::OpenDesignFile(opened, "compression", QString::fromStdString(path), 0) == nullptr)
            return 1;
        Settle();
        second = StatusKb("VmHWM");
        ui::SetPlatform(nullptr);
    }
    std::printf("%ld %ld %ld\n", alone, first, second);
    return 0;
}

// Runs this program as a memory child; the peaks in kB, or an empty list on a fault.
std::vector<long> RunMemoryChild(const std::string& path) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const char* argv[] = {"springcheck_designs_bench", "--memory-child", path.c_str(), nullptr};
        execv("/proc/self/exe", const_cast<char**>(argv));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        text.append(buffer, std::size_t(n));
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::vector<long> peaks(3, -1);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%ld %ld %ld", &peaks[0], &peaks[1], &peaks[2]) != 3)
        return {};
    return peaks;
}

void Memory(benchmark::State& state) {
    const std::string& path = Catalogue(int(state.range(0)));
    const double fileMiB = double(std::ifstream(path, std::ios::binary | std::ios::ate).tellg()) /
                           (1 << 20);
    for (auto _ : state) {
        const std::vector<long> alone = RunMemoryChild("");
        const std::vector<long> shown = RunMemoryChild(path);
        if (alone.empty() || shown.empty()) {
            state.SkipWithError("a memory child failed");
            return;
        }
        const double above = double(shown[1] - alone[0]) / 1024;
        state.counters["file_MiB"] = fileMiB;
        state.counters["window_MiB"] = double(alone[0]) / 1024;
        state.counters["above_MiB"] = above;
        state.counters["x_file"] = above / fileMiB;
        state.counters["again_MiB"] = double(shown[2] - shown[1]) / 1024;
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--memory-child") == 0) {
        QApplication application(argc, argv);
        springcheck::app::RegisterCheckers();
        const int status = MemoryChild(argv[2]);
        ui::DestroyAllWindows();
        return status;
    }
    QApplication application(argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    springcheck::app::RegisterCheckers();
    benchmark::RegisterBenchmark("FreshWindow", FreshWindow)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OpenRow", OpenRow)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OpenList", OpenList)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Parse", Parse)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ListShown", ListShown)
        ->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Memory", Memory)->Arg(10000)->Arg(100000)->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ui::DestroyAllWindows();
    return 0;
}
