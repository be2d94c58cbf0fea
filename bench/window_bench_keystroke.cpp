// One keystroke in the real compression window against the bare writing of its results.
//
// Keystroke: the last character of FreLng is replaced by a typed key, so its text toggles
// 2.25 <-> 2.26 and the loads, stresses, tolerances and tangle factor change every time:
// change handling, RecalcSpring and the writing back of the twenty result boxes.
// Baseline: setText of the same twenty result texts (the two sets in turn) into the same
// boxes, with nothing else.
#include "compression/window.h"
#include "ui/checker_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <array>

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

void BM_Keystroke(benchmark::State& state) {
    auto* freLng = window->control<QLineEdit>("FreLng");
    int turn = 0;
    for (auto _ : state) {
        Retype(freLng, (turn ^= 1) ? '6' : '5');
    }
    if (freLng->text() != QStringLiteral("2.25") && freLng->text() != QStringLiteral("2.26"))
        state.SkipWithError(("FreLng no longer toggles: " + freLng->text().toStdString()).c_str());
}
BENCHMARK(BM_Keystroke);

void BM_BareSetText(benchmark::State& state) {
    int turn = 0;
    for (auto _ : state) {
        const QStringList& texts = resultTexts[turn ^= 1];
        for (std::size_t i = 0; i < results.size(); ++i) results[i]->setText(texts[qsizetype(i)]);
    }
}
BENCHMARK(BM_BareSetText);

// For reading the figures: the same key typed into a box that nothing listens to.
void BM_KeyIntoPlainBox(benchmark::State& state) {
    QLineEdit plain(window->clientArea());
    plain.setFont(window->control("FreLng")->font());
    plain.setGeometry(window->control("FreLng")->geometry());
    plain.setText(QStringLiteral("2.25"));
    int turn = 0;
    for (auto _ : state) Retype(&plain, (turn ^= 1) ? '6' : '5');
}
BENCHMARK(BM_KeyIntoPlainBox);

// For reading the figures: FreLng written by the program, with no key handling.
void BM_ProgramWriteOfFreeLength(benchmark::State& state) {
    auto* freLng = window->control<QLineEdit>("FreLng");
    const QString texts[2] = {QStringLiteral("2.25"), QStringLiteral("2.26")};
    int turn = 0;
    for (auto _ : state) freLng->setText(texts[turn ^= 1]);
    freLng->setText(texts[0]);
}
BENCHMARK(BM_ProgramWriteOfFreeLength);

// For reading the figures: the same edit of FreLng made by QLineEdit::insert, which skips
// the line edit's look-up of its key bindings.
void BM_InsertIntoFreeLength(benchmark::State& state) {
    auto* freLng = window->control<QLineEdit>("FreLng");
    const QString digits[2] = {QStringLiteral("5"), QStringLiteral("6")};
    int turn = 0;
    for (auto _ : state) {
        freLng->setSelection(int(freLng->text().size()) - 1, 1);
        freLng->insert(digits[turn ^= 1]);
    }
    freLng->setSelection(int(freLng->text().size()) - 1, 1);
    freLng->insert(digits[0]);
}
BENCHMARK(BM_InsertIntoFreeLength);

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
