// SPDX-License-Identifier: GPL-3.0-or-later
// The tension window without a display gives what the window on screen gives.
#include "../../support/headless_checks.h"
#include "../../support/headless_steps_checks.h"
#include "window_fixture.h"

namespace springcheck::tension::testing {
namespace {

const std::vector<ui::testing::AgreementCase>& Cases() {
    static const std::vector<ui::testing::AgreementCase> cases = {
        {"imperial example, music wire",
         {{"MtlTyp", {}, 1},
          {"WirDia", "0.062"},
          {"MenDia", "0.5"},
          {"ActCls", "20"},
          {"FreLng", "1.75"},
          {"LodLn1", "2.25"},
          {"LodTl1", "10"},
          {"LodLn2", "2.75"},
          {"LodTl2", "5"}}},
        {"metric example, body length and half loops",
         {{"MetUni"},
          {"LopHlf"},
          {"WirDia", "1.6"},
          {"MenDia", "12"},
          {"BodLen"},
          {"ActCls", "40"},
          {"FreLng", "60"},
          {"LodLn1", "75"},
          {"LodTl1", "10"},
          {"LodLn2", "90"},
          {"LodTl2", "8"}}},
        // The option reads the box before it is typed: the developed length stays 0 until
        // the box's own change handling stores it.
        {"developed length",
         {{"LopDev"},
          {"DevLen", "0.4"},
          {"WirDia", "0.062"},
          {"OutDia", "0.562"},
          {"ActCls", "20"},
          {"FreLng", "2"},
          {"LodLn1", "2.5"},
          {"LodTl1", "8"}}},
        {"body length of a thin wire",
         {{"WirDia", "0.062"},
          {"InsDia", "0.4"},
          {"BodLen"},
          {"ActCls", "20"},
          {"FreLng", "1.5"},
          {"LodLn1", "3"},
          {"LodTl1", "50"},
          {"LodLn2", "1"},
          {"LodTl2", "1"}}},
        {"texts that are no numbers or out of range",
         {{"DevLen", "x"},
          {"WirDia", "1e400"},
          {"MenDia", "0 .2 5"},
          {"ActCls", "+5"},
          {"FreLng", "-.0"},
          {"LodLn1", "0x10"}}},
    };
    return cases;
}

class WindowHeadlessTest : public QObject {
    Q_OBJECT

private slots:
    void agreesWithTheWindow_data() { ui::testing::AddAgreementRows(Cases()); }
    void agreesWithTheWindow() { ui::testing::CheckAgreementRow<Window, TensionModel>(Cases()); }

    // Pastes, a click elsewhere and Redo, step by step, after each case's design.
    void stepsAgreeWithTheWindow_data() { ui::testing::AddAgreementRows(Cases()); }
    void stepsAgreeWithTheWindow() {
        QFETCH(int, index);
        Window window;
        QVERIFY(window.active());
        ui::testing::CheckStepsAgree(window, std::make_unique<TensionModel>(),
                                     Cases()[std::size_t(index)].design, "WirDia", "MenDia", "ImpUni");
    }
};

} // namespace
} // namespace springcheck::tension::testing

QTEST_MAIN(springcheck::tension::testing::WindowHeadlessTest)
#include "window_headless_test.moc"
