// SPDX-License-Identifier: GPL-3.0-or-later
// Colors on the made-up checker: the chooser's answer on the window, the caption labels by
// index, the named controls and the focused control; a cancel changes nothing.
#include "../support/fake_checker.h"
#include "ui/colors.h"

#include <QComboBox>

using namespace springcheck::ui::testing;
namespace ui = springcheck::ui;
namespace form = springcheck::form;

namespace {

const QColor kChosen(10, 200, 30);

QColor Back(QWidget* widget, QPalette::ColorRole role = QPalette::Window) {
    return widget->palette().color(role);
}

// What the window's own colours would look like in a screenshot of the control.
bool Fills(QWidget* widget) {
    return widget->autoFillBackground();
}

} // namespace

class ColorSchemeTest : public QObject {
    Q_OBJECT

private slots:
    void aCancelChangesNothing() {
        Fixture f;
        QVERIFY(f.active);
        const QColor face = QApplication::palette().color(QPalette::Button);
        f.platform.colorAnswers = {std::nullopt};
        f.window->run(form::Command::Colors);
        QCOMPARE(f.platform.colorInitials.size(), std::size_t(1));
        QCOMPARE(f.platform.colorInitials[0], face); // the chooser opens on the current colour
        QCOMPARE(f.model->formBack, form::kButtonFace);
        QCOMPARE(Back(f.window->clientArea()), face);
        QVERIFY(!Fills(f.window->control("Label1(0)")));
        // The focused option goes back to the button face when it loses the focus.
        f.focus("DevLen");
        QCOMPARE(Back(f.option("ImpUni"), QPalette::Button), face);
    }

    void theChosenColourGoesOnEveryLabelFrameAndOption() {
        Fixture f;
        QVERIFY(f.active);
        QCOMPARE(QApplication::focusWidget(), f.option("ImpUni"));
        const QColor base = QApplication::palette().color(QPalette::Base);
        f.platform.colorAnswers = {kChosen};
        f.window->run(form::Command::Colors);

        QCOMPARE(f.model->formBack, ui::ValueFromColor(kChosen));
        QCOMPARE(Back(f.window->clientArea()), kChosen);
        for (const char* name : {"Label1(0)", "Label1(1)", "ErrLab", "GenUni", "ModUni"}) {
            QVERIFY2(Fills(f.window->control(name)), name);
            QCOMPARE(Back(f.window->control(name)), kChosen);
        }
        for (const char* name : {"Frame1", "Frame2"})
            QCOMPARE(Back(f.window->control(name)), kChosen);
        for (const char* name : {"MetUni", "LopFll", "LopDev"})
            QCOMPARE(Back(f.option(name), QPalette::Button), kChosen);
        // The focused option is highlighted again, and takes the new colour on losing focus.
        QCOMPARE(Back(f.option("ImpUni"), QPalette::Button), kHighlight);
        // Text boxes, the list and the Redo button keep their own colours.
        for (const char* name : {"DevLen", "ActCls", "First"})
            QCOMPARE(Back(f.box(name), QPalette::Base), base);
        QCOMPARE(Back(f.window->control("RedKey"), QPalette::Button), QColor(0, 0, 255));
        QCOMPARE(Back(f.window->control("MtlTyp"), QPalette::Button),
                 QApplication::palette().color(QPalette::Button));

        f.focus("DevLen");
        QCOMPARE(Back(f.option("ImpUni"), QPalette::Button), kChosen);
        QCOMPARE(Back(f.box("DevLen"), QPalette::Base), kHighlight);
    }

    void aFocusedTextBoxStaysHighlighted() {
        Fixture f;
        QVERIFY(f.active);
        f.focus("ActCls");
        f.platform.colorAnswers = {kChosen};
        f.window->run(form::Command::Colors);
        QCOMPARE(Back(f.box("ActCls"), QPalette::Base), kHighlight);
        QCOMPARE(Back(f.option("ImpUni"), QPalette::Button), kChosen);
        f.focus("DevLen");
        QCOMPARE(Back(f.box("ActCls"), QPalette::Base),
                 QApplication::palette().color(QPalette::Base));
    }

    void theFocusedListOrRedoKeepsTheHighlightAfterwards() {
        for (const char* name : {"MtlTyp", "RedKey"}) {
            Fixture f;
            QVERIFY(f.active);
            f.focus(name);
            f.platform.colorAnswers = {kChosen};
            f.window->run(form::Command::Colors);
            f.focus("DevLen");
            // Neither has a lost-focus action of its own.
            QCOMPARE(Back(f.window->control(name), QPalette::Button), kHighlight);
        }
    }

    void eachWindowKeepsItsOwnColour() {
        Fixture f;
        QVERIFY(f.active);
        auto* otherModel = new FakeModel;
        QPointer<ui::CheckerWindow> other =
            new ui::CheckerWindow(Definition(), std::unique_ptr<FakeModel>(otherModel));
        other->show();
        f.platform.colorAnswers = {kChosen};
        f.window->run(form::Command::Colors);
        QCOMPARE(otherModel->formBack, form::kButtonFace);
        QCOMPARE(Back(other->clientArea()), QApplication::palette().color(QPalette::Button));
        QVERIFY(!Fills(other->control("Label1(0)")));
        delete other.data();
    }
};

QTEST_MAIN(ColorSchemeTest)
#include "color_scheme_test.moc"
