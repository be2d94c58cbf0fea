// One keystroke in the real compression window against the bare writing of its results.
//
// Keystroke: the last character of FreLng is replaced by a typed key, so its text toggles
// 2.25 <-> 2.26 and the loads, stresses, tolerances and tangle factor change every time
// (9 of the 20 result texts; the others do not depend on the free length): change
// handling, RecalcSpring and the writing back of the twenty result boxes.
// Baseline: setText of the same twenty result texts (the two sets in turn) into the same
// boxes, with nothing else, timed in the same loop. The "ratio" counter is the aim's figure.
#include "compression/window.h"
#include "ui/checker_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

namespace {

using springcheck::compression::CompressionModel;
using springcheck::compression::CreateCheckerWindow;
using springcheck::ui::CheckerWindow;

constexpr std::array<const char*, 20> kResultBoxes = {
    "WgtThs", "SolLen", "SfeStr", "SolStr", "SprRte", "SprInd", "NatFrq",
    "SolLod", "TngFct", "LodLd1", "LodSt1", "FltLd1", "BstLt1", "BstLp1",
    "LodLd2", "LodSt2", "FltLd2", "BstLt2", "BstLp2", "BssFln",
};

CheckerWindow* window = nullptr;
std::array<QLineEdit*, 20> results{};
std::array<QStringList, 2> resultTexts; // at free length 2.25 and 2.26

void Press(QWidget* widget, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

void Type(const char* box, const char* text) {
    auto* edit = window->control<QLineEdit>(box);
    edit->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    for (const char* c = text; *c != 0; ++c)
        Press(edit, int(*c), QString(QLatin1Char(*c))); // Qt's key codes are ASCII here
}

// The last character of FreLng becomes the digit, as typed over a selection of it.
void Retype(QLineEdit* edit, char digit) {
    edit->setSelection(int(edit->text().size()) - 1, 1);
    Press(edit, int(digit), QString(QLatin1Char(digit)));
}

QStringList Texts() {
    QStringList texts;
    for (QLineEdit* box : results) texts << box->text();
    return texts;
}

bool Setup() {
    window = CreateCheckerWindow();
    window->show();
    window->activateWindow();
    for (int i = 0; i < 100 && !window->isActiveWindow(); ++i) QCoreApplication::processEvents();
    // The Imperial worked example.
    const std::pair<const char*, const char*> example[] = {
        {"WirDia", "0.062"}, {"MenDia", "0.55"}, {"ActCls", "9"},    {"FreLng", "2.25"},
        {"LodLn1", "1.75"},  {"LodTl1", "10"},   {"LodLn2", "1.25"}, {"LodTl2", "5"},
    };
    for (const auto& [box, text] : example) Type(box, text);
    for (std::size_t i = 0; i < results.size(); ++i)
        results[i] = window->control<QLineEdit>(kResultBoxes[i]);
    // Leaving FreLng rewrote it as 2.250: back in, typed again as 2.25.
    auto* freLng = window->control<QLineEdit>("FreLng");
    freLng->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    freLng->selectAll();
    for (const char* c = "2.25"; *c != 0; ++c) Press(freLng, int(*c), QString(QLatin1Char(*c)));
    resultTexts[0] = Texts();
    Retype(freLng, '6');
    resultTexts[1] = Texts();
    Retype(freLng, '5');
    return freLng->text() == QStringLiteral("2.25") && resultTexts[0] != resultTexts[1] &&
           resultTexts[0][8] == QStringLiteral("1.919 - High") && // TngFct
           window->control<QLineEdit>("SprRte")->text() == QStringLiteral("14.185");
}

void WriteResults(int set) {
    const QStringList& texts = resultTexts[std::size_t(set)];
    for (std::size_t i = 0; i < results.size(); ++i) results[i]->setText(texts[qsizetype(i)]);
}

// Times `act`, which moves FreLng to the other free length (or, with changesResults false,
// touches no result), and in the same iteration the baseline: the bare writes of the other
// twenty result texts and back, counted as one write of twenty each. Pairing them in one
// loop keeps the ratio steady on a machine whose speed drifts between runs.
template <class Prepare, class Act>
void PairedWithBareWrites(benchmark::State& state, bool changesResults, Prepare prepare, Act act) {
    using Clock = std::chrono::steady_clock;
    Clock::duration acted{};
    Clock::duration bare{};
    int shown = 0; // which result set is on screen; Setup left the first one
    for (auto _ : state) {
        const int next = changesResults ? shown ^ 1 : shown;
        prepare(next);
        const auto t0 = Clock::now();
        act(next);
        const auto t1 = Clock::now();
        shown = next;
        WriteResults(shown ^ 1);
        WriteResults(shown);
        const auto t2 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        acted += t1 - t0;
        bare += t2 - t1;
    }
    const double bareOnce = std::chrono::duration<double, std::micro>(bare).count() / 2.0;
    state.counters["bare_us"] = benchmark::Counter(bareOnce / double(state.iterations()));
    state.counters["ratio"] =
        benchmark::Counter(std::chrono::duration<double, std::micro>(acted).count() / bareOnce);
    // Back to the first free length, so the next benchmark starts where Setup left off.
    window->control<QLineEdit>("FreLng")->setText(QStringLiteral("2.25"));
    if (Texts() != resultTexts[0]) state.SkipWithError("the results no longer follow FreLng");
}

constexpr char kDigits[2] = {'5', '6'}; // the last digit of 2.25 and 2.26

// The measure of the aim: a digit typed over the selected last character of FreLng.
void BM_TypedCharacter(benchmark::State& state) {
    auto* freLng = window->control<QLineEdit>("FreLng");
    PairedWithBareWrites(
        state, true, [&](int) { freLng->setSelection(int(freLng->text().size()) - 1, 1); },
        [&](int set) { Press(freLng, int(kDigits[set]), QString(QLatin1Char(kDigits[set]))); });
}
BENCHMARK(BM_TypedCharacter)->UseManualTime();

// For reading the figures: the same edit of FreLng by QLineEdit::insert, with no key event.
void BM_InsertedCharacter(benchmark::State& state) {
    auto* freLng = window->control<QLineEdit>("FreLng");
    PairedWithBareWrites(
        state, true, [&](int) { freLng->setSelection(int(freLng->text().size()) - 1, 1); },
        [&](int set) { freLng->insert(QString(QLatin1Char(kDigits[set]))); });
}
BENCHMARK(BM_InsertedCharacter)->UseManualTime();

// For reading the figures: FreLng written by the program: change handling, recalculation and
// the writing back, with no key handling at all.
void BM_ProgramWriteOfFreeLength(benchmark::State& state) {
    auto* freLng = window->control<QLineEdit>("FreLng");
    const QString texts[2] = {QStringLiteral("2.25"), QStringLiteral("2.26")};
    PairedWithBareWrites(
        state, true, [](int) {}, [&](int set) { freLng->setText(texts[set]); });
}
BENCHMARK(BM_ProgramWriteOfFreeLength)->UseManualTime();

// For reading the figures: the same typed digit in a line edit that nothing listens to.
void BM_KeyIntoPlainBox(benchmark::State& state) {
    QLineEdit plain(window->clientArea());
    plain.setFont(window->control("FreLng")->font());
    plain.setGeometry(window->control("FreLng")->geometry());
    plain.setText(QStringLiteral("2.25"));
    int turn = 0;
    PairedWithBareWrites(
        state, false, [&](int) { plain.setSelection(int(plain.text().size()) - 1, 1); },
        [&](int) {
            const char digit = kDigits[turn ^= 1];
            Press(&plain, int(digit), QString(QLatin1Char(digit)));
        });
}
BENCHMARK(BM_KeyIntoPlainBox)->UseManualTime();

// For reading the figures: the toolkit-free share of a keystroke.
void BM_RecalcSpringOnly(benchmark::State& state) {
    CompressionModel& model = springcheck::compression::ModelOf(*window);
    springcheck::compression::CompState copy = model.state();
    const springcheck::compression::CompOptions options = model.options();
    int turn = 0;
    for (auto _ : state) {
        copy.FreLng = (turn ^= 1) ? 2.26 : 2.25;
        benchmark::DoNotOptimize(springcheck::compression::RecalcSpring(copy, options));
    }
}
BENCHMARK(BM_RecalcSpringOnly);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!Setup()) {
        std::fprintf(stderr, "the worked example did not come out as expected\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete window;
    return 0;
}
