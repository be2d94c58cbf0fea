// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of a checker window fits the place designed for it, whatever face the system
// puts in for "MS Sans Serif": each caption wrapped as its label wraps it, each box's text,
// every entry of a list, the option and button captions and the frame titles where the
// frame draws them. Misfits gives one line for each text that does not fit.
#pragma once

#include "rect_text.h"
#include "ui/checker_window.h"
#include "ui/frame_control.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

namespace springcheck::ui::testing {

namespace fit {

using springcheck::testing::RectText;

inline QString Describe(const QWidget* widget, const QString& text) {
    return QStringLiteral("%1 [%2]").arg(widget->objectName(), text);
}

inline QSize TextSize(const QFontMetrics& metrics, const QString& text) {
    return metrics.size(Qt::TextShowMnemonic, text);
}

inline void CheckWithin(const QWidget* widget, const QString& text, const QSize& need,
                        const QRect& room, QStringList& faults) {
    if (need.width() > room.width() || need.height() > room.height())
        faults << Describe(widget, text) + QStringLiteral(" needs %1 x %2 within %3")
                                               .arg(need.width())
                                               .arg(need.height())
                                               .arg(RectText(room));
}

// The caption as the label lays it out: word-wrapped inside its contents.
inline void CheckLabel(const QLabel* label, QStringList& faults) {
    const QRect room = label->contentsRect();
    const QRect need = label->fontMetrics().boundingRect(
        room, int(label->alignment()) | Qt::TextWordWrap, label->text());
    if (!room.contains(need))
        faults << Describe(label, label->text()) +
                      QStringLiteral(" needs %1 within %2").arg(RectText(need), RectText(room));
}

// One line of text, left at the box's inner margin and centred in its height.
inline void CheckBox(const QLineEdit* edit, QStringList& faults) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.state |= QStyle::State_Sunken;
    constexpr int kInnerMargin = 2; // QLineEdit's own horizontal margin
    const QRect room = edit->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                           .marginsRemoved(edit->textMargins())
                           .adjusted(kInnerMargin, 0, -kInnerMargin, 0);
    const QFontMetrics metrics = edit->fontMetrics();
    CheckWithin(edit, edit->text(),
                QSize(metrics.horizontalAdvance(edit->text()), metrics.height()), room, faults);
}

inline void CheckOption(const QRadioButton* button, QStringList& faults) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    option.text = button->text();
    const QRect room =
        button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    CheckWithin(button, button->text(), TextSize(button->fontMetrics(), button->text()), room,
                faults);
}

inline void CheckButton(const QPushButton* button, QStringList& faults) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    option.text = button->text();
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    CheckWithin(button, button->text(), TextSize(button->fontMetrics(), button->text()), room,
                faults);
}

// Every entry, not only the one shown, must fit the list's text field.
inline void CheckList(const QComboBox* list, QStringList& faults) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.rect = list->rect();
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    const QRect room = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, list);
    for (int i = 0; i < list->count(); ++i)
        CheckWithin(list, list->itemText(i), TextSize(list->fontMetrics(), list->itemText(i)), room,
                    faults);
}

// The title, where the frame draws it, fits the frame's width and ends above the buttons
// inside it.
inline void CheckFrame(const QGroupBox* frame, QStringList& faults) {
    if (frame->title().isEmpty()) return;
    const auto* drawn = dynamic_cast<const FrameControl*>(frame);
    if (drawn == nullptr) {
        faults << Describe(frame, frame->title()) + QStringLiteral(" is not a designed frame");
        return;
    }
    const QRect title = drawn->captionRect();
    const QSize need = TextSize(frame->fontMetrics(), frame->title());
    CheckWithin(frame, frame->title(), need, title.intersected(frame->rect()), faults);
    for (const QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->geometry().top() < title.top() + need.height())
            faults << Describe(frame, frame->title()) +
                          QStringLiteral(" ends at y %1, below the top of %2 at %3")
                              .arg(title.top() + need.height())
                              .arg(child->objectName())
                              .arg(child->geometry().top());
}

} // namespace fit

inline QStringList Misfits(const CheckerWindow& window) {
    QStringList faults;
    const QWidget* client = window.clientArea();
    for (const QLabel* label : client->findChildren<QLabel*>()) fit::CheckLabel(label, faults);
    for (const QLineEdit* edit : client->findChildren<QLineEdit*>()) fit::CheckBox(edit, faults);
    for (const QRadioButton* button : client->findChildren<QRadioButton*>())
        fit::CheckOption(button, faults);
    for (const QPushButton* button : client->findChildren<QPushButton*>())
        fit::CheckButton(button, faults);
    for (const QComboBox* list : client->findChildren<QComboBox*>()) fit::CheckList(list, faults);
    for (const QGroupBox* frame : client->findChildren<QGroupBox*>())
        fit::CheckFrame(frame, faults);
    return faults;
}

} // namespace springcheck::ui::testing
