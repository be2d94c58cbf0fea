// SPDX-License-Identifier: GPL-3.0-or-later
// The line edit of every box of a checker window. While it does not have the focus, a text
// too long for it even in the face fitted to it shows its start and an elision mark ("…")
// at the cut, so that it never reads as a shorter number; the whole text is its tooltip.
// Its text, which the report, the clipboard and the accessible value read, stays whole; with
// the focus the box shows and edits that text as any line edit does.
#pragma once

#include <QLineEdit>

namespace springcheck::ui {

class BoxEdit final : public QLineEdit {
    Q_OBJECT

public:
    explicit BoxEdit(QWidget* parent = nullptr);

    // True while the text is wider than the box's line: what then shows without the focus
    // is shownText().
    bool elided() const;
    // The text as it shows without the focus: the whole text, or its longest start that
    // fits with the elision mark after it.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The rectangle the line edit lays its one line out in.
    QRect lineRect() const;
    void updateTip();
};

} // namespace springcheck::ui
