// SPDX-License-Identifier: GPL-3.0-or-later
// Control characters kept out of a checker window: what is pasted into a box keeps its
// other characters and loses its control characters (NUL, SOH, ESC, DEL, C1), so the report
// and the clipboard made after such pastes, under a caption answer holding them too, are the
// report of the same design typed plainly. Each check takes the checker's own window.
#pragma once

#include "line_break_checks.h"
#include "window_driver.h"

#include <QRegularExpression>
#include <QTest>

namespace springcheck::ui::testing {

// The clipboard's text after the copy command, with the caption answer given.
inline QString CopiedReport(WindowDriver& w, const char* copy, const QString& caption) {
    w.platform().textAnswers = {caption};
    w->menuAction(copy)->trigger();
    return w.platform().clipboard;
}

// A control character other than the report's own TAB, CR and LF.
inline qsizetype FirstStrayControl(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || (c >= 0x7F && c <= 0x9F)) return i;
    }
    return -1;
}

// Pastes over the whole text of a box, as a user does after clicking into it.
inline void PasteOver(WindowDriver& w, const char* box, const QString& text) {
    w.click(box);
    PasteByKey(w.box(box), text);
}

// The report after "10" NUL NUL NUL pasted into tol1 and "5" NUL SOH ESC DEL into tol2, and
// again after 64 KiB of NULs pasted after the "10", equals the report of "10" and "5" typed.
inline void CheckPastedControlCharactersNeverReachTheReport(WindowDriver& w, const char* copy,
                                                            const char* tol1, const char* tol2) {
    const QChar nul(0);
    const auto pastedTexts = [&] {
        PasteOver(w, tol1, QStringLiteral("10") + nul + nul + nul);
        PasteOver(w, tol2, QStringLiteral("5") + nul + QStringLiteral("\x01\x1b\x7f"));
        w.tab();
        QCOMPARE(w.text(tol1), QStringLiteral("10"));
        QCOMPARE(w.text(tol2), QStringLiteral("5"));
    };
    const QString noisyCaption = QStringLiteral("C") + nul + QStringLiteral("a\x1b\u009bp\x7f");
    // The report holds the time to the second: made again when a second went by between.
    for (int attempt = 0; attempt < 2; ++attempt) {
        w.type(tol1, "10");
        w.type(tol2, "5");
        w.tab();
        const QString plain = CopiedReport(w, copy, QStringLiteral("Cap"));
        QVERIFY(plain.contains(QStringLiteral("Cap")));
        QCOMPARE(FirstStrayControl(plain), qsizetype(-1));

        pastedTexts();
        const QString pasted = CopiedReport(w, copy, noisyCaption);
        QCOMPARE(FirstStrayControl(pasted), qsizetype(-1));

        w.click(tol1);
        w.box(tol1)->end(false);
        PasteByKey(w.box(tol1), QString(64 * 1024, nul));
        QCOMPARE(w.text(tol1), QStringLiteral("10"));
        w.tab();
        const QString flood = CopiedReport(w, copy, QStringLiteral("Cap"));
        QCOMPARE(FirstStrayControl(flood), qsizetype(-1));
        if ((pasted == plain && flood == plain) || attempt == 1) {
            // A slow machine may pass a second on every attempt: the time stamp aside, the
            // reports must be the same.
            static const QRegularExpression stamp(
                QStringLiteral("\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d"));
            const auto unstamped = [](QString text) {
                return text.replace(stamp, QStringLiteral("TIME"));
            };
            QCOMPARE(unstamped(pasted), unstamped(plain));
            QCOMPARE(unstamped(flood), unstamped(plain));
            break;
        }
    }
}

} // namespace springcheck::ui::testing
