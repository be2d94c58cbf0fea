// SPDX-License-Identifier: GPL-3.0-or-later
// The torsion window without a display gives what the window on screen gives.
#include "../../support/headless_checks.h"
#include "../../support/headless_steps_checks.h"
#include "window_fixture.h"

namespace springcheck::torsion::testing {
namespace {

// Types each design of one table into the torsion window on screen and into TorsionModel, which
// needs no display, and compares what the two give. Both tests take their rows from Cases(), so a
// row's index stands for the same design in each. The table covers both unit systems, each of the
// three coil diameters as the typed one, and texts that give no usable number. The second test
// goes on from the finished design with further steps.
const std::vector<ui::testing::AgreementCase>& Cases() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for the _data slots and the tests alike.
    static const std::vector<ui::testing::AgreementCase> cases = {
        {"imperial example",
         {{"TtlLeg", "2"},
          {"WirDia", "0.08"},
          {"MenDia", "0.72"},
          {"ActCls", "6"},
          {"FreAng", "180"},
          {"LodAng1", "120"},
          {"LodTl1", "10"},
          {"LodAng2", "90"},
          {"LodTl2", "10"}}},
        {"metric example",
         {{"MetUni"},
          {"TtlLeg", "50"},
          {"WirDia", "2"},
          {"MenDia", "18"},
          {"ActCls", "6"},
          {"FreAng", "180"},
          {"LodAng1", "120"},
          {"LodTl1", "10"},
          {"LodAng2", "90"},
          {"LodTl2", "10"}}},
        {"outside diameter, last material, over-stressed",
         {{"MtlTyp", {}, 5},
          {"TtlLeg", "1"},
          {"WirDia", "0.05"},
          {"OutDia", "0.4"},
          {"ActCls", "4.25"},
          {"FreAng", "90"},
          {"LodAng1", "360"},
          {"LodTl1", "5"}}},
        {"inside diameter",
         {{"WirDia", "0.1"},
          {"InsDia", "0.8"},
          {"ActCls", "10"},
          {"FreAng", "270"},
          {"LodAng1", "200"},
          {"LodTl1", "1"},
          {"LodAng2", "100"},
          {"LodTl2", "1"}}},
        {"texts that are no numbers or out of range",
         {{"TtlLeg", "1E400"},
          {"WirDia", "-."},
          {"MenDia", ".1"},
          {"ActCls", "6"},
          {"FreAng", "1e-400"},
          {"LodAng1", "99999999999999999999"}}},
    };
    return cases;
}

class WindowHeadlessTest : public QObject {
    Q_OBJECT

private slots:
    void agreesWithTheWindow_data() { ui::testing::AddAgreementRows(Cases()); }
    void agreesWithTheWindow() { ui::testing::CheckAgreementRow<Window, TorsionModel>(Cases()); }

    // Pastes, a click elsewhere and Redo, step by step, after each case's design.
    void stepsAgreeWithTheWindow_data() { ui::testing::AddAgreementRows(Cases()); }
    // Qt Test calls this once for each row of the _data slot. The window and the model are new
    // each time, so no step of one design can carry over into the next.
    void stepsAgreeWithTheWindow() {
        QFETCH(int, index);
        Window window;
        QVERIFY(window.active());
        ui::testing::CheckStepsAgree(window, std::make_unique<TorsionModel>(),
                                     Cases()[std::size_t(index)].design, "WirDia", "MenDia", "ImpUni");
    }
};

} // namespace
} // namespace springcheck::torsion::testing

QTEST_MAIN(springcheck::torsion::testing::WindowHeadlessTest)
#include "window_headless_test.moc"
