// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers too long for their boxes in the compression window: the loads and stresses of
// loaded lengths far beyond the free length.
#include "../../support/elision_checks.h"
#include "window_fixture.h"

using namespace springcheck::compression::testing;
using namespace springcheck::ui::testing;

class WindowElision : public QObject {
    Q_OBJECT

private slots:
    void longTextIsMarkedAtTheCut() {
        Window w;
        QVERIFY(w.active());
        w.enter({{"WirDia", "0.062"}, {"MenDia", "0.55"}, {"ActCls", "9"}, {"FreLng", "2.25"},
                 {"LodLn1", "1e9"}, {"LodTl1", "10"}, {"LodLn2", "999999"}, {"LodTl2", "5"}});
        // Shown as "-141854798" and "-96,072,883" before: numbers 100 and a million times
        // too small.
        QCOMPARE(w.text("LodLd1"), QStringLiteral("-14185479891.282"));
        QCOMPARE(w.text("LodSt1"), QStringLiteral("-96,072,883,125,449"));
        CheckLongTextIsMarkedAtTheCut(w, "LodLd1", "LodLd2", "mnuCopy");
        CheckLongTextIsMarkedAtTheCut(w, "LodSt1", "LodLd2", "mnuCopy");
    }
};

QTEST_MAIN(WindowElision)
#include "window_elision_test.moc"
