// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/single_line.h"

#include "core/one_line_text.h"

#include <QLineEdit>
#include <QValidator>

namespace springcheck::ui {

namespace {

// The line edit asks its validator about every change before it announces the new text, so
// a change handling never sees a line break. The text around an insertion held none, and
// the caret stands at the insertion's end: a break before the caret lies in the inserted
// text, whose rest up to the caret goes. A break after the caret (only where an input
// method moved it) ends the text there.
class SingleLineValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& pos) const override {
        const qsizetype at = FirstLineBreak(text);
        if (at >= 0) {
            if (at < pos) {
                text.remove(at, pos - at);
                pos = int(at);
            }
            const qsizetype after = FirstLineBreak(QStringView(text).sliced(pos));
            if (after >= 0) text.truncate(pos + after);
        }
        DropControlCharacters(text, pos);
        return Acceptable;
    }

private:
    // Every other control character goes one by one; the caret keeps its place among the
    // characters that stay.
    static void DropControlCharacters(QString& text, int& pos) {
        qsizetype kept = 0;
        int caret = pos;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (IsControlChar(text[i].unicode())) {
                if (i < pos) --caret;
                continue;
            }
            text[kept++] = text[i];
        }
        if (kept == text.size()) return;
        text.truncate(kept);
        pos = caret;
    }
};

} // namespace

qsizetype FirstLineBreak(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (IsLineBreak(text[i].unicode())) return i;
    return -1;
}

void KeepSingleLine(QLineEdit* edit) {
    edit->setValidator(new SingleLineValidator(edit));
}

} // namespace springcheck::ui
