// SPDX-License-Identifier: GPL-3.0-or-later
// Drives a real tension window the way a user does (see the shared driver), with its state
// record, its options as the window holds them, and the two worked examples.
#pragma once

#include "../../support/box_texts.h"
#include "../../support/window_driver.h"
#include "checkers/tension/calc.h"
#include "checkers/tension/columns.h"
#include "checkers/tension/definition.h"
#include "checkers/tension/model.h"
#include "ui/checker_window.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <map>

namespace springcheck::tension::testing {

using ui::testing::Entry;
using ui::testing::kBlack;
using ui::testing::kDevLenTint;
using ui::testing::kHighlight;
using ui::testing::kRed;
using ui::testing::kWhite;

// The inputs of the worked examples in tab order; the options come apart (below).
inline constexpr Entry kImperialExample[] = {
    {"WirDia", "0.062"}, {"MenDia", "0.5"}, {"ActCls", "20"},   {"FreLng", "1.75"},
    {"LodLn1", "2.25"},  {"LodTl1", "10"},  {"LodLn2", "2.75"}, {"LodTl2", "5"},
};
// With Body Ln selected, so ActCls holds the body length 40.
inline constexpr Entry kMetricExample[] = {
    {"WirDia", "1.6"}, {"MenDia", "12"}, {"ActCls", "40"}, {"FreLng", "60"},
    {"LodLn1", "75"},  {"LodTl1", "10"}, {"LodLn2", "90"}, {"LodTl2", "8"},
};

// Every box that a recalculation writes, in the order it writes them.
inline const char* const kResultBoxes[] = {
    "ModRig", "BdyLen", "WgtThs", "SfeStr", "MxsLen", "SprRte", "SprInd",
    "MxsLod", "LodLd1", "LodSt1", "FltLd1", "BstLt1", "BstLp1", "LodLd2",
    "LodSt2", "FltLd2", "BstLt2", "BstLp2", "IniTmi", "IniTmx",
};
// The boxes whose colours a recalculation sets.
inline const char* const kMarkedBoxes[] = {"SprInd", "LodLn1", "LodSt1", "LodLn2", "LodSt2"};

class Window : public ui::testing::WindowDriver {
public:
    Window() : WindowDriver(kWindowId, []() -> QWidget* { return ui::CreateCheckerWindow(Description()); }) {}
    TensState& state() const { return static_cast<TensionModel&>(get()->model()).state(); }
    form::WindowValues& window() const {
        return static_cast<TensionModel&>(get()->model()).window();
    }
    TensOptions options() const { return static_cast<TensionModel&>(get()->model()).options(); }

    // Chooses a material with the keyboard, as a user does who tabs to the list.
    void chooseMaterial(int position) {
        QComboBox* materials = list("MtlTyp");
        materials->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        while (materials->currentIndex() < position) QTest::keyClick(materials, Qt::Key_Down);
        while (materials->currentIndex() > position) QTest::keyClick(materials, Qt::Key_Up);
    }

    // Music Wire, No Coils and Full loops (the last two as at start), then the inputs.
    void enterImperialExample() {
        chooseMaterial(1);
        enter(kImperialExample);
    }
    // Metric, Carbon Steel (as at start), Body Ln and Half loops, then the inputs.
    void enterMetricExample() {
        click("MetUni");
        click("BodLen");
        click("LopHlf");
        enter(kMetricExample);
    }

    // The text of every box on the window, by name.
    std::map<QString, QString> boxTexts() const { return ui::testing::BoxTexts(*get()); }
    QString caption(const char* name) const { return label(name)->text(); }
};

// The window background of a text box without the focus.
inline QColor WindowBackground() {
    return QApplication::palette().color(QPalette::Base);
}

} // namespace springcheck::tension::testing
