// SPDX-License-Identifier: GPL-3.0-or-later
// A number too long for its box in the tension window: a working point far beyond the
// worked example's.
#include "../../support/elision_checks.h"
#include "window_fixture.h"

using namespace springcheck::tension::testing;
using namespace springcheck::ui::testing;

class WindowElision : public QObject {
    Q_OBJECT

private slots:
    void longTextIsMarkedAtTheCut() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        w.type("LodLn1", "1e12");
        w.tab();
        CheckLongTextIsMarkedAtTheCut(w, "LodLd1", "LodLd2", "mnuCopy");
    }
};

QTEST_MAIN(WindowElision)
#include "window_elision_test.moc"
