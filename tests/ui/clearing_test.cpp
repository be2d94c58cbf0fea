// SPDX-License-Identifier: GPL-3.0-or-later
// Redo on the made-up checker: the boxes emptied in their order through their own change
// actions, the values that stay 0, the focus that ends on the selected units option.
#include "../support/fake_checker.h"

#include <QPushButton>

using namespace springcheck::ui::testing;

namespace {

// Fills three inputs and the result box the clear order names, through the change handling.
void Fill(Fixture& f) {
    f.box("DevLen")->setText(QStringLiteral("5"));
    f.box("ActCls")->setText(QStringLiteral("2"));
    f.box("First")->setText(QStringLiteral("typed into a result"));
    f.box("LodTl2")->setText(QStringLiteral("3"));
}

template <class T> std::vector<T> Last(const std::vector<T>& all, std::size_t n) {
    return {all.end() - std::ptrdiff_t(n), all.end()};
}

} // namespace

class ClearingTest : public QObject {
    Q_OBJECT

private slots:
    void emptiesTheBoxesInOrderThroughTheirChangeActions() {
        Fixture f;
        QVERIFY(f.active);
        Fill(f);
        const int start = f.model->recalcs;
        QTest::mouseClick(f.window->control("RedKey"), Qt::LeftButton);

        for (const char* name : {"DevLen", "ActCls", "First", "LodTl2"})
            QCOMPARE(f.box(name)->text(), QString());
        // DevLen, ActCls and LodTl2 each recalculate on emptying, the result box does not,
        // then one recalculation more.
        QCOMPARE(f.model->recalcs, start + 4);
        QCOMPARE(Last(f.model->devLenAtRecalc, 4), (std::vector<double>{0, 0, 0, 0}));
        QCOMPARE(Last(f.model->actClsAtRecalc, 4), (std::vector<std::string>{"2", "", "", ""}));
        QCOMPARE(Last(f.model->lodTl2AtRecalc, 4), (std::vector<double>{3, 3, 0, 0}));
        QCOMPARE(QApplication::focusWidget(), f.option("ImpUni"));
    }

    void anEmptyWindowRunsNoChangeActionAndStillStoresZero() {
        Fixture f;
        QVERIFY(f.active);
        // Values that no text shows: the clear stores 0 whatever the box holds.
        f.model->values["DevLen"] = 4;
        f.model->values["LodTl2"] = 6;
        const int start = f.model->recalcs;
        f.window->run(springcheck::form::Command::Redo);
        QCOMPARE(f.model->recalcs, start + 1);
        QCOMPARE(f.model->values["DevLen"], 0.0);
        QCOMPARE(f.model->values["LodTl2"], 0.0);
    }

    void aFocusedBoxLosesTheFocusBeforeTheClear() {
        Fixture f;
        QVERIFY(f.active);
        f.focus("ActCls");
        QTest::keyClicks(f.box("ActCls"), QStringLiteral("2"));
        const std::size_t before = f.model->actClsAtRecalc.size();
        // The access key clicks the button (after its press is shown) but leaves the focus
        // in the box.
        QTest::keyClick(f.box("ActCls"), Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(f.box("ActCls")->text(), QString());
        const std::vector<std::string> seen(f.model->actClsAtRecalc.begin() +
                                                std::ptrdiff_t(before),
                                            f.model->actClsAtRecalc.end());
        // The lost-focus rewrite (2 -> 2.0) ran first, then the clear.
        QCOMPARE(seen, (std::vector<std::string>{"2.0", "", ""}));
        QCOMPARE(f.box("ActCls")->text(), QString());
        QCOMPARE(QApplication::focusWidget(), f.option("ImpUni"));
        QCOMPARE(f.box("ActCls")->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Base));
    }

    void afterAClearInMetricMetricHasTheFocus() {
        Fixture f;
        QVERIFY(f.active);
        QTest::mouseClick(f.option("MetUni"), Qt::LeftButton);
        Fill(f);
        QTest::mouseClick(f.window->control("RedKey"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(f.option("MetUni")->isChecked());
        QCOMPARE(QApplication::focusWidget(), f.option("MetUni"));
        QCOMPARE(f.option("MetUni")->palette().color(QPalette::Button), kHighlight);
        QVERIFY(f.model->metricAtRecalc.back());
    }
};

QTEST_MAIN(ClearingTest)
#include "clearing_test.moc"
