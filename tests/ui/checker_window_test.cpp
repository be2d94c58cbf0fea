// SPDX-License-Identifier: GPL-3.0-or-later
// The shared checker window with a small made-up checker: the behaviour that the
// compression window does not use (a recalculation-only box, an option that tints and reads
// a box), the output written back by name whatever its order, colour values and twips.
#include "../support/fake_checker.h"
#include "ui/checker_window.h"
#include "ui/colors.h"
#include "ui/shell.h"
#include "ui/twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRubberBand>
#include <QTest>

#include <map>

namespace ui = springcheck::ui;
namespace form = springcheck::form;
using springcheck::Mark;
using springcheck::RecalcOutput;

using namespace springcheck::ui::testing;

class CheckerWindowTest : public QObject {
    Q_OBJECT

private slots:
    void recalcOnlyBoxIsRewrittenFromItsOwnText() {
        Fixture f;
        QVERIFY(f.active);
        // A baseline, so that recalculations run while the window was opening do not count.
        const int start = f.model->recalcs;
        f.focus("ActCls");
        QTest::keyClicks(f.box("ActCls"), QStringLiteral("2"));
        QCOMPARE(f.model->recalcs, start + 1);
        f.focus("DevLen");
        QCOMPARE(f.box("ActCls")->text(), QStringLiteral("2.0"));
        QCOMPARE(f.model->recalcs, start + 2); // the rewrite changed the text
        // Each recalculation reads the box's text as it is then, also one an option runs.
        QTest::mouseClick(f.option("MetUni"), Qt::LeftButton);
        // The last three records are the keystroke ("2"), the rewrite on lost focus ("2.0") and
        // the click on MetUni ("2.0" again).
        const std::vector<std::string> seen(f.model->actClsAtRecalc.end() - 3,
                                            f.model->actClsAtRecalc.end());
        QCOMPARE(seen, (std::vector<std::string>{"2", "2.0", "2.0"}));
    }

    void linkedOptionTintsItsBoxAndReadsItOnClick() {
        Fixture f;
        QVERIFY(f.active);
        const QColor base = QApplication::palette().color(QPalette::Base);
        f.focus("LopDev");
        QCOMPARE(f.box("DevLen")->palette().color(QPalette::Base), QColor(0, 255, 15));
        QCOMPARE(f.option("LopDev")->palette().color(QPalette::Button), QColor(240, 255, 15));
        f.focus("ActCls");
        QCOMPARE(f.box("DevLen")->palette().color(QPalette::Base), base);
        QCOMPARE(f.option("LopDev")->palette().color(QPalette::Button),
                 QApplication::palette().color(QPalette::Button));

        // Its text typed while the option was not selected, then read by the click.
        f.box("DevLen")->blockSignals(true);
        // With its signals blocked the box changes without telling the window, so the model still
        // holds 0.0. The 7.5 can then reach the model only if the click itself reads the box, and
        // it must do so before recalculating, since the value is taken from the record of that
        // recalculation.
        f.box("DevLen")->setText(QStringLiteral("7.5"));
        f.box("DevLen")->blockSignals(false);
        QCOMPARE(f.model->devLen, 0.0);
        QTest::mouseClick(f.option("LopDev"), Qt::LeftButton);
        QCOMPARE(f.model->devLenAtRecalc.back(), 7.5);
    }

    void outputIsWrittenByNameWhateverItsOrder() {
        Fixture f;
        QVERIFY(f.active);
        // Nothing is written yet: the model hands this output over at the next recalculation,
        // which the keystroke in DevLen sets off.
        f.model->next.texts = {{"First", "1"}, {"Second", "2"}};
        f.model->next.captions = {{"ErrLab", "ERROR"}};
        f.model->next.marks = {{"First", Mark::Error}};
        f.focus("DevLen");
        QTest::keyClicks(f.box("DevLen"), QStringLiteral("1"));
        QCOMPARE(f.box("First")->text(), QStringLiteral("1"));
        QCOMPARE(f.box("Second")->text(), QStringLiteral("2"));
        QCOMPARE(f.window->control<QLabel>("ErrLab")->text(), QStringLiteral("ERROR"));
        QCOMPARE(f.box("First")->palette().color(QPalette::Base), QColor(255, 0, 0));

        // The names come in the opposite order with an unknown one between them. Writing by
        // position would swap the two texts, and stopping at "Unknown" would leave First at "1".
        f.model->next.texts = {{"Second", "b"}, {"Unknown", "x"}, {"First", "a"}};
        f.model->next.captions = {{"ErrLab", ""}};
        f.model->next.marks = {{"Second", Mark::Normal}, {"First", Mark::Keep}};
        QTest::keyClicks(f.box("DevLen"), QStringLiteral("2"));
        QCOMPARE(f.box("First")->text(), QStringLiteral("a"));
        QCOMPARE(f.box("Second")->text(), QStringLiteral("b"));
        QCOMPARE(f.window->control<QLabel>("ErrLab")->text(), QString());
        // Keep leaves the error pair; Normal sets black on white.
        QCOMPARE(f.box("First")->palette().color(QPalette::Base), QColor(255, 0, 0));
        QCOMPARE(f.box("First")->palette().color(QPalette::Text), QColor(255, 255, 255));
        QCOMPARE(f.box("Second")->palette().color(QPalette::Base), QColor(255, 255, 255));
        QCOMPARE(f.box("Second")->palette().color(QPalette::Text), QColor(0, 0, 0));

        f.model->next.beep = true;
        // Two keystrokes mean two recalculations and so two beeps. The count runs from the start
        // of the test, so it also shows that the Error mark and the "ERROR" caption above made no
        // sound by themselves: the beep flag decides.
        QTest::keyClicks(f.box("DevLen"), QStringLiteral("34"));
        QCOMPARE(f.platform.beeps, 2);
    }

    void unitsOptionSetsCaptionsBeforeRecalculating() {
        Fixture f;
        QVERIFY(f.active);
        auto* caption = f.window->control<QLabel>("GenUni");
        QCOMPARE(caption->text(), QStringLiteral("at start"));
        QTest::mouseClick(f.option("MetUni"), Qt::LeftButton);
        QCOMPARE(caption->text(), QStringLiteral("metric"));
        // The units as the model saw them during the recalculation. A window that recalculated
        // first and switched the units afterwards would show the right caption here but record the
        // wrong flag.
        QVERIFY(f.model->metricAtRecalc.back());
        QTest::mouseClick(f.option("ImpUni"), Qt::LeftButton);
        QCOMPARE(caption->text(), QStringLiteral("imperial"));
        QVERIFY(!f.model->metricAtRecalc.back());
    }

    void deactivatingTheWindowRunsNoLostFocus() {
        Fixture f;
        QVERIFY(f.active);
        f.focus("LodTl2");
        // A second top-level window takes the activation away. Qt then sends the box a focus-out
        // event although it remains its own window's focus widget, and that event must not be
        // treated as the user leaving the box.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // Lets deferred focus moves run; without this a wrongly queued return to the units could
        // go unnoticed.
        QCoreApplication::processEvents();
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window));
        QCoreApplication::processEvents();
        // The box kept the focus within its window: no return to the units.
        QCOMPARE(QApplication::focusWidget(), f.box("LodTl2"));
    }

    void clientAreaHoldsEveryControl() {
        Fixture f;
        QVERIFY(f.active);
        const ui::TwipScale scale;
        QVERIFY(f.window->clientArea()->width() >= scale.pixels(5000));
        QCOMPARE(f.window->clientArea()->height(), scale.pixels(3000));
        // The expected rectangle is worked out from twips with a default TwipScale, so no pixel
        // numbers are fixed here; the window has to place its controls by the same scale.
        QCOMPARE(f.window->control("DevLen")->geometry(), scale.rect({2600, 800, 972, 360}));
    }

    void aWrittenTextWiderThanItsBoxShowsItsStart() {
        Fixture f;
        QVERIFY(f.active);
        f.model->next.texts = {{"First", "-83,871,134,000,000,000"}};
        f.focus("DevLen");
        QTest::keyClicks(f.box("DevLen"), QStringLiteral("1"));
        QLineEdit* box = f.box("First");
        // Makes sure that the text really overflows, or the caret check would say little.
        // QLineEdit::setText leaves the caret at the end, which would scroll the minus sign out of
        // view, so the window has to move it back to 0.
        QVERIFY(box->fontMetrics().horizontalAdvance(box->text()) > box->width());
        // The caret decides what a line edit shows: at 0, the minus sign is in view.
        QCOMPARE(box->cursorPosition(), 0);
        // Also for a box rewritten on losing the focus.
        f.focus("ActCls");
        QTest::keyClicks(f.box("ActCls"), QStringLiteral("123456789012.51234"));
        f.focus("DevLen");
        QCOMPARE(f.box("ActCls")->text(), QStringLiteral("123456789012.512"));
        QCOMPARE(f.box("ActCls")->cursorPosition(), 0);
    }

    void aCaptionTheRecalculationWritesIsFittedToItsPlace() {
        Fixture f;
        QVERIFY(f.active);
        auto* caption = f.window->control<QLabel>("GenUni");
        const QFont designed = caption->font();
        const QString wide = QStringLiteral("Dimensionsinmillimetresandmore");
        // Guards the test itself: if the text fitted in the designed font, there would be no
        // reason for the font to change.
        QVERIFY(QFontMetrics(designed).horizontalAdvance(wide) > caption->width());
        f.model->next.captions = {{"GenUni", wide.toStdString()}};
        f.focus("DevLen");
        QTest::keyClicks(f.box("DevLen"), QStringLiteral("1"));
        QCOMPARE(caption->text(), wide);
        QVERIFY(caption->font() != designed);
        QVERIFY(QFontMetrics(caption->font()).horizontalAdvance(wide) <= caption->width());
        // A caption that fits again gets the designed font back.
        f.model->next.captions = {{"GenUni", "short"}};
        // The shorter caption must be fitted starting from the designed font, not from the
        // narrowed one, or the label would stay narrow after one long text.
        QTest::keyClicks(f.box("DevLen"), QStringLiteral("2"));
        QCOMPARE(caption->font(), designed);
    }

    void theWindowIsNoSmallerThanDesigned() {
        Fixture f;
        QVERIFY(f.active);
        const QSize designed = f.window->size();
        QCOMPARE(f.window->minimumSize(), designed);
        // Qt holds a resize to the minimum size, so asking for half leaves the window as it was.
        f.window->resize(designed / 2);
        QCOMPARE(f.window->size(), designed);
    }

    void aDragOutlineFollowsTheMouseAndTheDropDoesNothing() {
        Fixture f;
        QVERIFY(f.active);
        QWidget* label = f.window->control("ModUni");
        const QRect at = label->geometry();
        // Counts visible bands, not existing ones, since a hidden band may remain a child of the
        // client area after the drop.
        auto outlines = [&] {
            int shown = 0;
            for (auto* band : f.window->clientArea()->findChildren<QRubberBand*>())
                shown += band->isVisible() ? 1 : 0;
            return shown;
        };
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(outlines(), 1);
        // Built by hand to state that the left button is still down: a move event has NoButton as
        // its button and carries the held ones in its buttons. From the press at (5,5) to (35,25)
        // is a shift of (30,20), which the outline must follow while the label itself stays put.
        QMouseEvent move(QEvent::MouseMove, QPointF(35, 25), label->mapToGlobal(QPointF(35, 25)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(label, &move);
        auto* band = f.window->clientArea()->findChild<QRubberBand*>();
        QVERIFY(band != nullptr);
        QCOMPARE(band->geometry(), at.translated(30, 20));
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(35, 25));
        QCOMPARE(outlines(), 0);
        QCOMPARE(label->geometry(), at);
        // A label without drag mode takes no outline.
        QTest::mousePress(f.window->control("GenUni"), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(outlines(), 0);
        QTest::mouseRelease(f.window->control("GenUni"), Qt::LeftButton, {}, QPoint(5, 5));
    }

    void aCommandButtonShowsItsDesignedColourFlat() {
        Fixture f;
        QVERIFY(f.active);
        QWidget* redo = f.window->control("RedKey");
        const QImage face = redo->grab().toImage();
        // Inside the border and away from the caption: the designed blue, not a gradient.
        for (QPoint at : {QPoint(3, 3), QPoint(3, face.height() - 4),
                          QPoint(face.width() - 4, face.height() / 2)})
            QCOMPARE(face.pixelColor(at), QColor(0, 0, 255));
        // The caption reads on it: light letters, since dark ones would all but vanish.
        int light = 0;
        // A pixel counts as light above 200 of 255. The pure blue face has a lightness of about
        // 127 and white has 255, so the face adds nothing and the letters do.
        for (int y = 2; y < face.height() - 2; ++y) // inside the border
            for (int x = 2; x < face.width() - 2; ++x)
                light += face.pixelColor(x, y).lightness() > 200;
        QVERIFY(light > 10);
        // The focus mark shows on the blue face.
        redo->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), redo);
        // The first picture was taken before the button got the focus, so a difference between the
        // two is the focus mark. The Tab reason makes it keyboard focus, which styles may need
        // before they draw one.
        QVERIFY(redo->grab().toImage() != face);
    }

    void unregisteredCheckerShowsNothing() {
        QCOMPARE(ui::ShowChecker("no such checker"), nullptr);
        QCOMPARE(ui::FindChecker("no such checker"), nullptr);
    }

    void colorValues() {
        const QPalette palette = QApplication::palette();
        // Red sits in the lowest byte and blue in the highest, the reverse of the usual RRGGBB:
        // 0x0FFFF0 is red 0xF0 = 240, green 0xFF = 255 and blue 0x0F = 15.
        QCOMPARE(ui::ColorFromValue(0x0000FF), QColor(255, 0, 0));
        QCOMPARE(ui::ColorFromValue(0xC00000), QColor(0, 0, 192));
        QCOMPARE(ui::ColorFromValue(0x0FFFF0), QColor(240, 255, 15));
        QCOMPARE(ui::ColorFromValue(0x00FFFFFF), QColor(255, 255, 255));
        QCOMPARE(ui::ColorFromValue(form::kButtonFace, palette), palette.color(QPalette::Button));
        QCOMPARE(ui::ColorFromValue(form::kWindowBackground, palette), palette.color(QPalette::Base));
        QCOMPARE(ui::ColorFromValue(form::kButtonText, palette), palette.color(QPalette::ButtonText));
        // The round trip must give back the same number. 0x123456 has three different bytes, so a
        // swap of channels in just one direction would show.
        for (form::ColorValue value : {0x000000u, 0x0FFF00u, 0x123456u, 0xFFFFFFu})
            QCOMPARE(ui::ValueFromColor(ui::ColorFromValue(value)), value);
    }

    void twips() {
        const ui::TwipScale at96(96);
        QCOMPARE(at96.pixels(1440), 96);
        // At 96 dots per inch a pixel is 1440 / 96 = 15 twips, and 972 / 15 = 64.8 rounds up to
        // 65.
        QCOMPARE(at96.pixels(972), 65);
        // Rounded at both edges: neighbours that touch in twips touch in pixels.
        const QRect a = at96.rect({120, 2640, 972, 252});
        const QRect b = at96.rect({1092, 2640, 972, 252});
        // The shared edge at 1092 twips is 72.8 pixels and rounds to 73 for both rectangles.
        // QRect::right() is the last pixel inside, 72, hence the + 1.
        QCOMPARE(a.right() + 1, b.left());
        const ui::TwipScale at144(144);
        QCOMPARE(at144.pixels(1440), 144);
        // At 144 a pixel is 10 twips: 958.8 rounds up to 959 and 632.4 down to 632.
        QCOMPARE(at144.rect({0, 0, 9588, 6324}).size(), QSize(959, 632));
    }
};

QTEST_MAIN(CheckerWindowTest)
#include "checker_window_test.moc"
