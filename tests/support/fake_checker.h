// SPDX-License-Identifier: GPL-3.0-or-later
// A small made-up checker on the shared window: the controls and behaviours that the
// framework offers, each once, and a model that records what the window asks of it.
#pragma once

#include "fake_platform.h"
#include "test_colors.h"
#include "ui/checker_window.h"
#include "ui/shell.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <map>
#include <string>
#include <vector>

namespace springcheck::ui::testing {

// The lambda builds the definition on the first call, and later calls return that same object,
// which lives until the program ends, so references to it stay good across tests. The lists refer
// to controls by name alone: a control renamed here has to be renamed in the tab order, inputs,
// links and colour order too, and in the FakeModel strings.
inline const form::CheckerDefinition& Definition() {
    static const form::CheckerDefinition def = [] {
        form::CheckerDefinition d;
        d.windowName = "Test_Form1";
        d.caption = "Test Checker";
        d.place = {0, 0, 4000, 3000};
        // An option with a frame is placed from that frame's corner: LopFll at 120, 240 in Frame2
        // at 120, 800 lands at 240, 1040. That is why both frames can give their options the same
        // numbers. The two Label1 entries share a name and differ by index, with index 1 listed
        // first.
        d.controls = {
            {.kind = form::ControlKind::Frame,
             .name = "Frame1",
             .caption = "Units",
             .at = {120, 120, 2400, 612}},
            {.kind = form::ControlKind::Option,
             .name = "ImpUni",
             .caption = "Imperial",
             .at = {120, 240, 1000, 252},
             .frame = "Frame1",
             .selected = true},
            {.kind = form::ControlKind::Option,
             .name = "MetUni",
             .caption = "Metric",
             .at = {1200, 240, 1000, 252},
             .frame = "Frame1"},
            {.kind = form::ControlKind::Frame, .name = "Frame2", .at = {120, 800, 2400, 612}},
            {.kind = form::ControlKind::Option,
             .name = "LopFll",
             .caption = "Full",
             .at = {120, 240, 1000, 252},
             .frame = "Frame2",
             .selected = true},
            {.kind = form::ControlKind::Option,
             .name = "LopDev",
             .caption = "Dev Len",
             .at = {1200, 240, 1000, 252},
             .frame = "Frame2"},
            {.kind = form::ControlKind::TextBox, .name = "DevLen", .at = {2600, 800, 972, 360}},
            {.kind = form::ControlKind::TextBox, .name = "ActCls", .at = {120, 1500, 972, 360}},
            {.kind = form::ControlKind::TextBox, .name = "LodTl2", .at = {120, 1900, 972, 360}},
            {.kind = form::ControlKind::TextBox, .name = "First", .at = {2600, 1500, 972, 360}},
            {.kind = form::ControlKind::TextBox, .name = "Second", .at = {2600, 1900, 972, 360}},
            {.kind = form::ControlKind::Label, .name = "ErrLab", .at = {2600, 2300, 972, 252}},
            {.kind = form::ControlKind::Label,
             .name = "GenUni",
             .caption = "at start",
             .at = {120, 2300, 2000, 252}},
            {.kind = form::ControlKind::Label,
             .name = "Label1",
             .index = 1,
             .caption = "one",
             .at = {1200, 1900, 1300, 252}},
            {.kind = form::ControlKind::Label,
             .name = "Label1",
             .index = 0,
             .caption = "zero",
             .at = {1200, 1500, 1300, 252}},
            {.kind = form::ControlKind::List,
             .name = "MtlTyp",
             .at = {2600, 120, 1300, 336},
             .items = {"first", "second"}},
            {.kind = form::ControlKind::Button,
             .name = "RedKey",
             .caption = "&Redo",
             .at = {2600, 2560, 732, 372},
             .back = 0xFF0000,
             .command = form::Command::Redo},
            {.kind = form::ControlKind::Label,
             .name = "ModUni",
             .caption = "drag",
             .at = {3620, 1900, 360, 252},
             .dragOutline = true},
            // Reaches past the designed size: the client area grows to hold it.
            {.kind = form::ControlKind::Line, .name = "Line1", .line = {120, 2800, 5000, 2800}},
        };
        // First and Second are left out here and from the inputs, though both are text boxes.
        d.tabOrder = {"ImpUni", "MetUni", "MtlTyp", "LopFll", "LopDev",
                      "DevLen", "ActCls", "LodTl2", "RedKey"};
        d.inputs = {
            {.box = "DevLen"},
            {.box = "ActCls", .change = form::ChangeKind::RecalcOnly, .rewriteMask = "##0.0##"},
            {.box = "LodTl2", .returnsFocusToUnits = true},
        };
        d.optionLinks = {
            {.option = "LopDev", .box = "DevLen", .focusTint = 0x0FFF00, .parsesOnClick = true}};
        d.imperialOption = "ImpUni";
        d.metricOption = "MetUni";
        // GenUni is designed with "at start", which is neither of these captions, so a test can
        // tell a caption that was switched from one left untouched.
        d.unitCaptions = {{"GenUni", "imperial", "metric"}};
        d.defaultCaption = "Test Details";
        d.materialList = "MtlTyp";
        // First stands for a result box that Redo empties without keeping a value.
        d.clearOrder = {"DevLen", "ActCls", "First", "LodTl2"};
        d.colorOrder = {"ErrLab", "Frame1", "ImpUni", "MetUni", "Frame2",
                        "LopFll", "LopDev", "GenUni", "ModUni"};
        return d;
    }();
    return def;
}

// Records what the window asks of it; its output is set by the test.
class FakeModel : public form::CheckerModel {
public:
    // Grows in step with the four AtRecalc vectors, so entry i of each belongs to recalculation i
    // + 1.
    int recalcs = 0;
    // The values the change handling stores: DevLen and LodTl2 have one, ActCls none.
    std::map<std::string, double, std::less<>> values{{"DevLen", 0}, {"LodTl2", 0}};
    // Refers into the map, so values must be declared first and its DevLen entry must never be
    // erased; adding other entries does not disturb the reference.
    double& devLen = values["DevLen"];
    std::vector<double> devLenAtRecalc;
    std::vector<double> lodTl2AtRecalc;
    std::vector<bool> metricAtRecalc;
    std::vector<std::string> actClsAtRecalc;
    // Handed back by each recalc until a test sets another.
    RecalcOutput next;
    const bool* metric = nullptr;
    const std::string* actCls = nullptr;
    std::uint32_t formBack = 0;

    // Keeps pointers, not copies, so recalc reads what the controls hold at that moment. The
    // control states must therefore outlive the model's use of them.
    void bind(const form::ControlStates& controls) override {
        metric = controls.optionSelected("MetUni");
        actCls = controls.inputText("ActCls");
    }
    void keepStart() override { start = values; }
    // Writes each value back into its existing entry instead of assigning the whole map, which
    // could leave devLen dangling. With DevLen kept at 2 and later changed to 5, it returns to 2.
    // Without an earlier keepStart, the lookup in start creates zeros and the values become 0.
    void restart() override {
        for (auto& [box, value] : values) value = start[box];
    }
    std::map<std::string, double, std::less<>> start;
    // Uses find, since operator[] would add an entry for an unknown box. ActCls therefore gets
    // null, while DevLen gets the address that devLen also refers to.
    double* value(std::string_view box) override {
        auto it = values.find(box);
        return it == values.end() ? nullptr : &it->second;
    }
    bool* editingFlag(std::string_view) override { return nullptr; }
    std::uint32_t& formBackColor() override { return formBack; }
    RecalcOutput recalc() override {
        ++recalcs;
        devLenAtRecalc.push_back(devLen);
        lodTl2AtRecalc.push_back(values["LodTl2"]);
        metricAtRecalc.push_back(metric != nullptr && *metric);
        actClsAtRecalc.push_back(actCls != nullptr ? *actCls : "<none>");
        return next;
    }
    // Leaves recalcs and the records alone, so loading does not count as a recalculation.
    RecalcOutput load() override { return {}; }
    void buildDetails(const CaptionPrompt&, const WindowSnapshot&) override {}
    bool& detailsCancelled() override { return cancelled; }
    const std::string& detailsText() const override { return text; }

private:
    bool cancelled = false;
    std::string text;
};

// The platform is declared first because its constructor registers it, and the window must be
// created after that. The destructor deletes the window before the members go, so the platform is
// still registered while the window closes.
struct Fixture {
    FakePlatform platform;
    // The window takes ownership through the unique_ptr below; this pointer only observes and must
    // not be used once the window is gone.
    FakeModel* model = new FakeModel;
    QPointer<CheckerWindow> window =
        new CheckerWindow(Definition(), std::unique_ptr<FakeModel>(model));

    // The wait can time out, for example where the desktop grants no activation. The result is
    // kept in active, so a test that depends on focus should check it first.
    Fixture() {
        window->show();
        window->activateWindow();
        active = QTest::qWaitForWindowActive(window);
    }
    // The QPointer turns null if a test has already destroyed the window, and deleting null does
    // nothing.
    ~Fixture() { delete window.data(); }

    QLineEdit* box(const char* name) const { return window->control<QLineEdit>(name); }
    QRadioButton* option(const char* name) const { return window->control<QRadioButton>(name); }
    // With the mouse reason a QLineEdit does not select all its text, as it would on Tab. Pending
    // events are then processed, so queued reactions to the focus change have run before this
    // returns.
    void focus(const char* name) {
        window->control(name)->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    bool active = false;
};

} // namespace springcheck::ui::testing
