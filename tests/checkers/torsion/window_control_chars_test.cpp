// SPDX-License-Identifier: GPL-3.0-or-later
// Control characters in the torsion window: pasted into the tolerance boxes and the caption
// answer, none reaches a box, the report or the clipboard.
#include "../../support/control_char_checks.h"
#include "window_fixture.h"

using namespace springcheck::torsion::testing;
using namespace springcheck::ui::testing;

class WindowControlChars : public QObject {
    Q_OBJECT

private slots:
    void pastedControlCharactersNeverReachTheReport() {
        Window w;
        QVERIFY(w.active());
        w.enter(kImperialExample);
        CheckPastedControlCharactersNeverReachTheReport(w, "mnuCopy", "LodTl1", "LodTl2");
    }
};

QTEST_MAIN(WindowControlChars)
#include "window_control_chars_test.moc"
