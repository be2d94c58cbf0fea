// SPDX-License-Identifier: GPL-3.0-or-later
// One keystroke in each real checker window, against what the toolkit alone does for it.
//
// Keystroke: a digit typed over the last character of a box of the worked example (the
// text toggles, e.g. 2.25 <-> 2.26), delivered as the platform delivers a key (shortcut
// override, the window, the focused box), then the synchronous repaint of every box that
// changed: change handling, recalculation, the writing back of the results and their paint.
// Baseline, in the same loop: the same digit typed the same way into a line edit that
// nothing listens to, the bare setText of the same changed texts into the same boxes, and
// the repaint of the same boxes. The "ratio" counter is the aim's figure.
//
// KeystrokeFindSpring: the same in a checker's "Find a Spring..." form, against the checker's
// own keystroke in the same loop.
//
// The changed boxes are found from the real window: every text it shows, before and after
// the digit, once at start-up.
#include "checkers/compression/window_fixture.h"
#include "startup_window_shape.h"
#include "checkers/tension/window_fixture.h"
#include "checkers/torsion/window_fixture.h"
#include "ui/checker_window.h"
#include "ui/diagram_window.h"
#include "ui/design_file.h"
#include "ui/find_spring_window.h"
#include "checkers/all_checkers.h"

#include <QComboBox>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using springcheck::ui::CheckerWindow;
using springcheck::ui::testing::WindowDriver;

// A checker window, its worked example and the box whose last digit is typed.
struct Case {
    const char* checker;
    // Opens the window and enters the worked example as a user does.
    std::function<std::shared_ptr<WindowDriver>()> open;
    const char* box;
    const char* text; // the box's text, typed again after the example (no rewrite's zeros)
    // "Find a Spring...": the worked example's loads and lengths as requirements, and the
    // field whose last digit is typed (Load 2). With SPRINGCHECK_BENCH_BORE set, a bore too.
    std::vector<std::pair<const char*, const char*>> needs;
    const char* field;
    const char* bore;
};

template <class Window> std::shared_ptr<WindowDriver> Entered(auto enter) {
    auto window = std::make_shared<Window>();
    enter(*window);
    return window;
}

// Compression and tension: the free length, which moves the loads, stresses and their
// tolerances. Torsion: the number of coils, which moves the rate, the solid length, the
// weight and both loads and stresses (7 results); the first load angle moves only load 1's
// three.
const Case kCases[] = {
    {"compression",
     [] {
         return Entered<springcheck::compression::testing::Window>(
             [](auto& w) { w.enter(springcheck::compression::testing::kImperialExample); });
     },
     "FreLng", "2.25",
     {{"LodLn1", "1.75"}, {"LodLd1", "7.093"}, {"LodTl1", "10"}, {"LodLn2", "1.25"},
      {"LodLd2", "14.185"}, {"LodTl2", "5"}},
     "LodLd2", "0.65"},
    {"tension",
     [] {
         return Entered<springcheck::tension::testing::Window>(
             [](auto& w) { w.enterImperialExample(); });
     },
     "FreLng", "1.75",
     {{"Material", "Music Wire"}, {"LodLn1", "2.25"}, {"LodLd1", "4.248"}, {"LodTl1", "10"},
      {"LodLn2", "2.75"}, {"LodLd2", "8.496"}, {"LodTl2", "5"}},
     "LodLd2", "0.6"},
    {"torsion",
     [] {
         return Entered<springcheck::torsion::testing::Window>(
             [](auto& w) { w.enter(springcheck::torsion::testing::kImperialExample); });
     },
     "ActCls", "6",
     {{"TtlLeg", "2"}, {"LodAng1", "120"}, {"LodLd1", "4.39"}, {"LodTl1", "10"},
      {"LodAng2", "90"}, {"LodLd2", "6.584"}, {"LodTl2", "10"}, {"MaxBdyLen", "0.6"}},
     "LodLd2", "0.9"},
};

// A key as the platform plugin hands it to Qt: through the shortcut map and the window
// to its focus widget, delivered before the call returns.
void TypeKey(QWidget* window, char c) {
    const QString text{QLatin1Char(c)};
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyPress, c, Qt::NoModifier, text);
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyRelease, c, Qt::NoModifier, text);
}

// A control whose text the digit changes: a box, or a caption the recalculation writes.
struct Changed {
    QLineEdit* edit = nullptr;
    QLabel* label = nullptr;
    QString texts[2]; // before and after the digit

    QWidget* widget() const { return edit != nullptr ? static_cast<QWidget*>(edit) : label; }
    void write(int set) const {
        if (edit != nullptr)
            edit->setText(texts[set]);
        else
            label->setText(texts[set]);
    }
};

QRect InWindow(QWidget* widget) {
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

enum class Input { Key, ProgramWrite };

class Rig {
public:
    explicit Rig(const Case& c) : case_(c) {}

    bool open(std::string& error) {
        driver_ = case_.open();
        window_ = driver_->get();
        typed_ = window_->control<QLineEdit>(case_.box);
        if (typed_ == nullptr) return fail(error, "no box ", case_.box);
        driver_->type(case_.box, case_.text);
        texts_[0] = QString::fromLatin1(case_.text);
        digits_[0] = texts_[0].back().toLatin1();
        digits_[1] = digits_[0] == '9' ? '8' : char(digits_[0] + 1);
        texts_[1] = texts_[0].chopped(1) + QLatin1Char(digits_[1]);

        const std::map<QWidget*, QString> before = shown();
        retype(1);
        const std::map<QWidget*, QString> after = shown();
        retype(0);
        if (shown() != before || typed_->text() != texts_[0])
            return fail(error, "typing back did not restore the window of ", case_.checker);
        for (const auto& [widget, text] : before) {
            if (after.at(widget) == text) continue;
            Changed& c = changed_.emplace_back();
            c.edit = qobject_cast<QLineEdit*>(widget);
            c.label = qobject_cast<QLabel*>(widget);
            c.texts[0] = text;
            c.texts[1] = after.at(widget);
        }
        if (changed_.empty()) return fail(error, "the digit changes nothing in ", case_.box);
        return true;
    }

    void addPlainBox() {
        // The plain box: the typed box's face, size and text, in room added below the
        // window's controls so that its repaint covers nothing else.
        plain_ = new QLineEdit(window_->clientArea());
        plain_->setFont(typed_->font());
        plain_->resize(typed_->size());
        const int margin = 8;
        plain_->move(typed_->x(), window_->clientArea()->height() + margin);
        window_->setMinimumSize(0, 0);
        window_->resize(window_->width(), window_->height() + typed_->height() + 2 * margin);
        plain_->setText(texts_[0]);
        plain_->show();
        QCoreApplication::processEvents();

        QRegion results;
        for (const Changed& c : changed_) results += InWindow(c.widget());
        typedRegion_ = results + InWindow(typed_);
        plainRegion_ = results + InWindow(plain_);
    }

    const Case& definition() const { return case_; }
    CheckerWindow* window() const { return window_; }
    const std::vector<Changed>& changed() const { return changed_; }

    // The window is the active one and the typed box has the focus, as the user left them.
    void activate() {
        if (!window_->isActiveWindow()) {
            window_->raise();
            window_->activateWindow();
            (void)QTest::qWaitForWindowActive(window_);
        }
        focus(typed_);
    }

    // Alternates the program's keystroke and the baseline, timing each.
    void run(benchmark::State& state, Input input, bool repaint) {
        activate();
        using Clock = std::chrono::steady_clock;
        Clock::duration program{};
        Clock::duration baseline{};
        for (auto _ : state) {
            const int next = shown_ ^ 1;
            // The program: its box types or is written, and the window follows.
            focus(typed_);
            const auto t0 = Clock::now();
            deliver(typed_, input, next);
            if (repaint) window_->repaint(typedRegion_);
            const auto t1 = Clock::now();
            shown_ = next;

            // The baseline: the plain box takes the same digit, the changed boxes are written
            // with the other set of texts, and then written back untimed.
            focus(plain_);
            const int plainNext = plainShown_ ^ 1;
            const auto t2 = Clock::now();
            deliver(plain_, input, plainNext);
            for (const Changed& c : changed_) c.write(shown_ ^ 1);
            if (repaint) window_->repaint(plainRegion_);
            const auto t3 = Clock::now();
            plainShown_ = plainNext;
            for (const Changed& c : changed_) c.write(shown_);

            state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
            program += t1 - t0;
            baseline += t3 - t2;
        }
        focus(typed_);
        const double iterations = double(state.iterations());
        using Micro = std::chrono::duration<double, std::micro>;
        state.counters["base_us"] = Micro(baseline).count() / iterations;
        state.counters["ratio"] = Micro(program).count() / Micro(baseline).count();
        state.counters["changed"] = double(changed_.size());
        if (!consistent()) state.SkipWithError("the window no longer follows the typed box");
    }

    // The same keystroke with the load diagram open and closed, in turn: open, the diagram
    // takes the new content and repaints what changed in its picture too, as it asks the
    // toolkit to. "ratio" is open over closed. Beside it, untimed in the ratio: "paint_us",
    // the diagram's repaint alone, and "bare_us", the repaint of the same rectangle of a
    // bare widget of the picture's size that only fills its background, the least the
    // toolkit spends on repainting that much. "update_us": what the open keystroke spends
    // before the diagram's repaint beyond the closed one (the new content, its layout, what
    // changed). "floor": the closed keystroke with the bare repaint, over the closed one, the
    // ratio a diagram that cost nothing but the toolkit's repaint would reach.
    // afterShow: the keystroke timed is the first after the diagram was shown (its whole
    // picture just painted) or hidden. Otherwise an untimed keystroke comes first in the same
    // state, so that the ones timed follow another as in typing (the toggle's own repaints
    // and their caches' turnover stay out of them), and two are timed: the digit there and
    // back, as a label's search may cost more one way than the other.
    void runDiagram(benchmark::State& state, bool afterShow) {
        if (diagram_ == nullptr) {
            window_->run(springcheck::form::Command::Diagram);
            diagram_ = window_->diagramWindow();
            if (diagram_ == nullptr) return state.SkipWithError("no diagram window");
            diagram_->setAttribute(Qt::WA_ShowWithoutActivating);
            diagram_->plot()->installEventFilter(&paints_);
            bare_ = std::make_unique<BareWidget>();
            bare_->setAttribute(Qt::WA_ShowWithoutActivating);
        }
        bare_->resize(diagram_->plot()->size());
        bare_->show();
        (void)QTest::qWaitForWindowExposed(bare_.get());
        activate();
        using Clock = std::chrono::steady_clock;
        Clock::duration open{};
        Clock::duration closed{};
        Clock::duration paint{};
        Clock::duration bare{};
        Clock::duration before{};
        paints_.count = 0;
        // Settled, both ways of the digit's change are timed, one after the other.
        const int timed = afterShow ? 1 : 2;
        for (auto _ : state) {
            for (const bool shown : {true, false}) {
                diagram_->setVisible(shown);
                focus(typed_);
                if (!afterShow) {
                    deliver(typed_, Input::Key, shown_ ^ 1);
                    window_->repaint(typedRegion_);
                    if (shown) diagram_->plot()->repaint(diagram_->changedRect());
                    shown_ ^= 1;
                    focus(typed_);
                }
                double iterationTime = 0;
                for (int k = 0; k < timed; ++k) {
                    if (k > 0) focus(typed_);
                    const int next = shown_ ^ 1;
                    const auto t0 = Clock::now();
                    deliver(typed_, Input::Key, next);
                    window_->repaint(typedRegion_);
                    const auto tp = Clock::now();
                    if (shown) diagram_->plot()->repaint(diagram_->changedRect());
                    const auto t1 = Clock::now();
                    shown_ = next;
                    (shown ? open : closed) += t1 - t0;
                    before += shown ? tp - t0 : t0 - t1;
                    if (!shown) continue;
                    iterationTime += std::chrono::duration<double>(t1 - t0).count();
                    paint += t1 - tp;
                    const auto t2 = Clock::now();
                    bare_->repaint(diagram_->changedRect());
                    bare += Clock::now() - t2;
                }
                if (shown) state.SetIterationTime(iterationTime);
            }
        }
        diagram_->hide();
        bare_->hide();
        focus(typed_);
        // Per keystroke.
        const double iterations = double(state.iterations()) * timed;
        using Micro = std::chrono::duration<double, std::micro>;
        state.counters["closed_us"] = Micro(closed).count() / iterations;
        state.counters["ratio"] = Micro(open).count() / Micro(closed).count();
        state.counters["paint_us"] = Micro(paint).count() / iterations;
        state.counters["bare_us"] = Micro(bare).count() / iterations;
        state.counters["update_us"] = Micro(before).count() / iterations;
        state.counters["floor"] = Micro(closed + bare).count() / Micro(closed).count();
        // Each keystroke repainted the diagram (besides the repaints on showing it again).
        if (paints_.count < state.iterations())
            state.SkipWithError("the diagram was not repainted on every keystroke");
        if (!consistent() || !diagram_->content().complete())
            state.SkipWithError("the window no longer follows the typed box");
    }

    // "Find a Spring...": a digit typed over the last one of the requirement field (Load 2),
    // delivered as the platform delivers a key, then the synchronous repaint of the form's
    // status and of each table cell whose text changed: the search over the shipped stock
    // table, the table's update and its paint. In turn, in the same loop: the checker
    // window's own keystroke of run() with its repaint. "ratio" is the form's over the
    // checker's; "search_us" the search alone (the form's part of the keystroke before its
    // repaint); "solutions" how many designs fit; "cells" the cells changed a keystroke.
    void runFindSpring(benchmark::State& state) {
        if (form_ == nullptr) {
            form_ = springcheck::ui::ShowFindSpring(*window_);
            if (form_ == nullptr) return state.SkipWithError("no form");
            for (const auto& [name, text] : case_.needs) {
                QWidget* field = form_->field(name);
                if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->setText(QString::fromLatin1(text));
                if (auto* list = qobject_cast<QComboBox*>(field))
                    list->setCurrentIndex(list->findText(QString::fromLatin1(text)));
            }
            if (!qEnvironmentVariableIsEmpty("SPRINGCHECK_BENCH_BORE"))
                qobject_cast<QLineEdit*>(form_->field("MaxOutDia"))->setText(QString::fromLatin1(case_.bore));
            formField_ = qobject_cast<QLineEdit*>(form_->field(case_.field));
            if (formField_ == nullptr) return state.SkipWithError("no field");
            formTexts_[0] = formField_->text();
            formDigits_[0] = formTexts_[0].back().toLatin1();
            formDigits_[1] = formDigits_[0] == '9' ? '8' : char(formDigits_[0] + 1);
            formTexts_[1] = formTexts_[0].chopped(1) + QLatin1Char(formDigits_[1]);
            (void)QTest::qWaitForWindowExposed(form_);
        }
        // What a keystroke changes in the form: the status line and each table cell whose
        // text changed (the model tells the view of those alone), found from the table
        // before and after the key, untimed.
        QTableView* table = form_->table();
        const auto texts = [table] {
            QStringList all;
            const QAbstractItemModel* model = table->model();
            for (int r = 0; r < model->rowCount(); ++r)
                for (int c = 0; c < model->columnCount(); ++c)
                    all << model->index(r, c).data().toString();
            return all;
        };
        double changedCount = 0;
        const auto changedCells = [table, &changedCount](const QStringList& before, const QStringList& after) {
            const QAbstractItemModel* model = table->model();
            QRegion region;
            const int columns = model->columnCount();
            for (qsizetype k = 0; k < after.size(); ++k)
                if (k >= before.size() || before[k] != after[k]) {
                    ++changedCount;
                    const QRect cell = table->visualRect(model->index(int(k / columns), int(k % columns)));
                    region += QRect(table->viewport()->mapTo(table->window(), cell.topLeft()), cell.size());
                }
            return region;
        };
        QStringList shownTexts = texts();
        using Clock = std::chrono::steady_clock;
        Clock::duration form{};
        Clock::duration search{};
        Clock::duration checker{};
        double solutions = 0;
        for (auto _ : state) {
            // The form: its field takes the digit, the search runs, the table follows.
            if (!form_->isActiveWindow()) {
                form_->activateWindow();
                (void)QTest::qWaitForWindowActive(form_);
            }
            formField_->setFocus(Qt::PopupFocusReason);
            formField_->setSelection(int(formField_->text().size()) - 1, 1);
            QCoreApplication::processEvents();
            const int next = formShown_ ^ 1;
            const auto t0 = Clock::now();
            TypeKey(form_, formDigits_[next]);
            const auto tk = Clock::now();
            const QStringList now = texts();
            const QRegion cells = changedCells(shownTexts, now);
            shownTexts = now;
            const auto tr = Clock::now();
            form_->repaint(QRegion(InWindow(form_->status())) + cells);
            const auto t1 = Clock::now();
            formShown_ = next;
            solutions = double(form_->outcome().solutions);

            // The checker's keystroke, as run() times it.
            activate();
            const int turn = shown_ ^ 1;
            const auto t2 = Clock::now();
            deliver(typed_, Input::Key, turn);
            window_->repaint(typedRegion_);
            const auto t3 = Clock::now();
            shown_ = turn;

            state.SetIterationTime(std::chrono::duration<double>((tk - t0) + (t1 - tr)).count());
            form += (tk - t0) + (t1 - tr);
            search += tk - t0;
            checker += t3 - t2;
        }
        const double iterations = double(state.iterations());
        using Micro = std::chrono::duration<double, std::micro>;
        state.counters["checker_us"] = Micro(checker).count() / iterations;
        state.counters["search_us"] = Micro(search).count() / iterations;
        state.counters["ratio"] = Micro(form).count() / Micro(checker).count();
        state.counters["solutions"] = solutions;
        state.counters["cells"] = changedCount / iterations; // changed cells a keystroke
        if (formField_->text() != formTexts_[formShown_] || form_->outcome().solutions == 0 ||
            !form_->outcome().faults.empty() || !consistent())
            state.SkipWithError("the form or the window no longer follows the typed digit");
    }

    // What each part of the diagram's share of a keystroke costs, timed one by one on the
    // same change with the diagram open: the model's content ("content_us"), its comparison
    // with the last ("compare_us"), the layout ("layout_us"), what changed ("changed_us")
    // and the repaint of that part into an image of the picture's size ("paint_us"), with the
    // whole picture's paint beside it ("whole_us"). The recalculation itself is untimed.
    void runDiagramParts(benchmark::State& state) {
        if (diagram_ == nullptr) {
            window_->run(springcheck::form::Command::Diagram);
            diagram_ = window_->diagramWindow();
            if (diagram_ == nullptr) return state.SkipWithError("no diagram window");
            diagram_->setAttribute(Qt::WA_ShowWithoutActivating);
        }
        diagram_->show();
        (void)QTest::qWaitForWindowExposed(diagram_);
        double* value = window_->model().value(case_.box);
        if (value == nullptr) return state.SkipWithError("the box stores no value");
        const double values[2] = {texts_[0].toDouble(), texts_[1].toDouble()};
        auto& model = window_->model();
        const std::size_t choice =
            diagram_->chooser() != nullptr ? std::size_t(diagram_->chooser()->currentIndex()) : 0;
        const QSizeF size = diagram_->plot()->size();
        const QFont font = diagram_->scene().font;
        springcheck::ui::TextMeasure measure(font);
        const springcheck::ui::DiagramColors colors =
            springcheck::ui::LegibleColors(diagram_->scene().background, QColor(Qt::red));
        QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
        springcheck::ui::TextSprites sprites;
        int turn = shown_;
        *value = values[turn];
        (void)model.recalc();
        springcheck::diagram::Content last = model.diagram(choice);
        springcheck::ui::DiagramScene before = springcheck::ui::LayOut(last, size, measure, colors);
        using Clock = std::chrono::steady_clock;
        Clock::duration content{}, compare{}, layout{}, changed{}, paint{}, whole{};
        for (auto _ : state) {
            *value = values[turn ^= 1];
            (void)model.recalc();
            const auto t0 = Clock::now();
            springcheck::diagram::Content now = model.diagram(choice);
            const auto t1 = Clock::now();
            benchmark::DoNotOptimize(now == last);
            const auto t2 = Clock::now();
            springcheck::ui::DiagramScene after =
                springcheck::ui::LayOut(now, size, measure, colors);
            const auto t3 = Clock::now();
            const QRect dirty = springcheck::ui::ChangedRect(before, after);
            const auto t4 = Clock::now();
            {
                // As the window paints: what lies outside the part is skipped (the window's
                // own clip is the toolkit's, which an image's painter has not).
                QPainter painter(&image);
                springcheck::ui::Paint(after, painter, springcheck::ui::DiagramLayer::All,
                                       &sprites, dirty);
            }
            const auto t5 = Clock::now();
            {
                QPainter painter(&image);
                springcheck::ui::Paint(after, painter, springcheck::ui::DiagramLayer::All,
                                       &sprites);
            }
            const auto t6 = Clock::now();
            state.SetIterationTime(std::chrono::duration<double>(t5 - t0).count());
            content += t1 - t0;
            compare += t2 - t1;
            layout += t3 - t2;
            changed += t4 - t3;
            paint += t5 - t4;
            whole += t6 - t5;
            last = std::move(now);
            before = std::move(after);
        }
        *value = values[shown_];
        (void)model.recalc();
        diagram_->refresh();
        diagram_->hide();
        const double iterations = double(state.iterations());
        using Micro = std::chrono::duration<double, std::micro>;
        state.counters["content_us"] = Micro(content).count() / iterations;
        state.counters["compare_us"] = Micro(compare).count() / iterations;
        state.counters["layout_us"] = Micro(layout).count() / iterations;
        state.counters["changed_us"] = Micro(changed).count() / iterations;
        state.counters["paint_us"] = Micro(paint).count() / iterations;
        state.counters["whole_us"] = Micro(whole).count() / iterations;
    }

    // The toolkit-free share: the model's recalculation of the same change.
    void runRecalc(benchmark::State& state) {
        double* value = window_->model().value(case_.box);
        if (value == nullptr) return state.SkipWithError("the box stores no value");
        const double values[2] = {texts_[0].toDouble(), texts_[1].toDouble()};
        int turn = shown_;
        for (auto _ : state) {
            *value = values[turn ^= 1];
            benchmark::DoNotOptimize(window_->model().recalc());
        }
        *value = values[shown_];
        benchmark::DoNotOptimize(window_->model().recalc());
        if (!consistent()) state.SkipWithError("the window no longer follows the typed box");
    }

private:
    static bool fail(std::string& error, const char* what, const char* name) {
        error = std::string(what) + name;
        return false;
    }

    // Every text the window shows, but the typed box's and the plain box's own.
    std::map<QWidget*, QString> shown() const {
        std::map<QWidget*, QString> texts;
        for (QLineEdit* edit : window_->clientArea()->findChildren<QLineEdit*>())
            if (edit != typed_ && edit != plain_) texts[edit] = edit->text();
        for (QLabel* label : window_->clientArea()->findChildren<QLabel*>())
            texts[label] = label->text();
        return texts;
    }

    // Focus moves that the window takes for a popup's: no lost-focus handling runs, the
    // typed box keeps its text and the window its state.
    void focus(QLineEdit* box) {
        if (QApplication::focusWidget() != box) box->setFocus(Qt::PopupFocusReason);
        box->setSelection(int(box->text().size()) - 1, 1);
        // Settles the focus change's own repaint, untimed.
        QCoreApplication::processEvents();
    }

    // The box's text becomes texts_[set], by its last digit typed or by a program write.
    void deliver(QLineEdit* box, Input input, int set) {
        if (input == Input::Key)
            TypeKey(window_, digits_[set]);
        else
            box->setText(texts_[set]);
    }

    void retype(int set) {
        focus(typed_);
        TypeKey(window_, digits_[set]);
        shown_ = set;
    }

    bool consistent() const {
        if (typed_->text() != texts_[shown_]) return false;
        for (const Changed& c : changed_) {
            const QString now = c.edit != nullptr ? c.edit->text() : c.label->text();
            if (now != c.texts[shown_]) return false;
        }
        return true;
    }

    const Case& case_;
    std::shared_ptr<WindowDriver> driver_;
    CheckerWindow* window_ = nullptr;
    QLineEdit* typed_ = nullptr;
    QLineEdit* plain_ = nullptr;
    springcheck::ui::DiagramWindow* diagram_ = nullptr;
    springcheck::ui::FindSpringWindow* form_ = nullptr;
    QLineEdit* formField_ = nullptr;
    QString formTexts_[2];
    char formDigits_[2] = {};
    int formShown_ = 0;
    struct BareWidget : QWidget {
        BareWidget() { setAttribute(Qt::WA_OpaquePaintEvent); }
        void paintEvent(QPaintEvent* event) override {
            QPainter(this).fillRect(event->rect(), Qt::white);
        }
    };
    std::unique_ptr<BareWidget> bare_;
    struct PaintCounter : QObject {
        long long count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++count;
            return false;
        }
    } paints_;
    QString texts_[2];
    char digits_[2] = {};
    std::vector<Changed> changed_;
    QRegion typedRegion_;
    QRegion plainRegion_;
    int shown_ = 0;
    int plainShown_ = 0;
};

// The minimal program of the start-up benchmark must stay the compression window's match.
bool ShapeMatches(const CheckerWindow& window) {
    namespace shape = springcheck::bench::startup;
    const auto labels = window.findChildren<QLabel*>().size();
    const auto edits = window.findChildren<QLineEdit*>().size();
    int menus = 0;
    int items = 0;
    for (QAction* entry : window.menuBar()->actions()) {
        ++menus;
        if (entry->menu() != nullptr) items += int(entry->menu()->actions().size());
    }
    // The designed sizes of the captions and boxes, as many of each as the table says.
    bool fonts = true;
    for (const shape::FontShare& share : shape::kFonts) {
        int shareLabels = 0;
        int shareEdits = 0;
        for (const springcheck::form::ControlDef& def : window.definition().controls) {
            if (def.font != share.points) continue;
            if (def.kind == springcheck::form::ControlKind::Label) ++shareLabels;
            if (def.kind == springcheck::form::ControlKind::TextBox) ++shareEdits;
        }
        if (shareLabels != share.labels || shareEdits != share.lineEdits) {
            std::fprintf(stderr, "%g points: %d labels and %d line edits\n", share.points,
                         shareLabels, shareEdits);
            fonts = false;
        }
    }
    // The other controls, which the whole-window floor program has in plain Qt widgets.
    int frames = 0, options = 0, listItems = 0, buttons = 0, lines = 0;
    for (const springcheck::form::ControlDef& def : window.definition().controls) {
        using springcheck::form::ControlKind;
        frames += def.kind == ControlKind::Frame;
        options += def.kind == ControlKind::Option;
        listItems += int(def.items.size());
        buttons += def.kind == ControlKind::Button;
        lines += def.kind == ControlKind::Line;
    }
    if (frames != shape::kFrames || options != shape::kFrames * shape::kOptionsPerFrame ||
        listItems != shape::kListItems || buttons != shape::kButtons || lines != shape::kLines) {
        std::fprintf(stderr, "%d frames, %d options, %d list entries, %d buttons, %d lines\n",
                     frames, options, listItems, buttons, lines);
        fonts = false;
    }
    if (fonts && labels == shape::kLabels && edits == shape::kLineEdits && menus == shape::kMenus &&
        items == shape::kMenuItems && window.width() == shape::kWidth &&
        window.height() == shape::kHeight)
        return true;
    std::fprintf(stderr,
                 "bench/startup_window_shape.h no longer matches the compression window: "
                 "%d labels, %d line edits, %d menu bar entries, %d menu items, %dx%d\n",
                 int(labels), int(edits), menus, items, window.width(), window.height());
    return false;
}

void Report(const Rig& rig) {
    std::fprintf(stderr, "%s: a digit in %s changes %zu texts:", rig.definition().checker,
                 rig.definition().box, rig.changed().size());
    for (const Changed& c : rig.changed())
        std::fprintf(stderr, " %s", qPrintable(c.widget()->objectName()));
    std::fprintf(stderr, "\n");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    // The checkers as the program registers them, so that each window finds its form.
    for (const springcheck::designs::CheckerDescription* c : springcheck::checkers::AllCheckers())
        springcheck::ui::RegisterDesignChecker(*c);
    std::vector<std::unique_ptr<Rig>> rigs;
    for (const Case& c : kCases) {
        auto& rig = rigs.emplace_back(std::make_unique<Rig>(c));
        std::string error;
        if (!rig->open(error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        Report(*rig);
    }
    if (!ShapeMatches(*rigs.front()->window())) return 1;
    for (const auto& rig : rigs) rig->addPlainBox();

    for (const auto& owned : rigs) {
        Rig* rig = owned.get();
        const std::string name = std::string(rig->definition().checker) + "/";
        const std::string box = rig->definition().box;
        benchmark::RegisterBenchmark((name + "Keystroke/" + box).c_str(), [rig](
                                                                              benchmark::State& s) {
            rig->run(s, Input::Key, true);
        })->UseManualTime();
        benchmark::RegisterBenchmark((name + "KeystrokeNoRepaint/" + box).c_str(),
                                     [rig](benchmark::State& s) { rig->run(s, Input::Key, false); })
            ->UseManualTime();
        benchmark::RegisterBenchmark(
            (name + "ProgramWrite/" + box).c_str(),
            [rig](benchmark::State& s) { rig->run(s, Input::ProgramWrite, false); })
            ->UseManualTime();
        benchmark::RegisterBenchmark((name + "KeystrokeDiagram/" + box).c_str(),
                                     [rig](benchmark::State& s) { rig->runDiagram(s, false); })
            ->UseManualTime();
        benchmark::RegisterBenchmark((name + "KeystrokeDiagramAfterShow/" + box).c_str(),
                                     [rig](benchmark::State& s) { rig->runDiagram(s, true); })
            ->UseManualTime();
        benchmark::RegisterBenchmark((name + "KeystrokeFindSpring/" + box).c_str(),
                                     [rig](benchmark::State& s) { rig->runFindSpring(s); })
            ->UseManualTime();
        benchmark::RegisterBenchmark((name + "DiagramParts/" + box).c_str(),
                                     [rig](benchmark::State& s) { rig->runDiagramParts(s); })
            ->UseManualTime();
        benchmark::RegisterBenchmark((name + "ModelRecalc/" + box).c_str(),
                                     [rig](benchmark::State& s) { rig->runRecalc(s); });
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rigs.clear();
    return 0;
}
