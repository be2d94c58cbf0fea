// SPDX-License-Identifier: GPL-3.0-or-later
// The outlines that the style draws around text boxes, the material list and the option
// circles, read from the pixels of each control: a colour scheme recolours the window
// around them, never the outlines themselves.
#pragma once

#include "ui/checker_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>

#include <map>
#include <vector>

namespace springcheck::ui::testing {

// Where a control's outline runs, in its own pixels: the left edge at mid-height for a box
// and a list, and the left of the circle at its middle row for an option.
inline QPoint OutlinePoint(QWidget* widget) {
    if (auto* option = qobject_cast<QRadioButton*>(widget)) {
        QStyleOptionButton style;
        style.initFrom(option);
        const QRect circle =
            option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &style, option);
        return {circle.left(), circle.center().y()};
    }
    return {0, widget->height() / 2};
}

// The outline colour of every box, list and option of the window as it shows now (the
// darkest of the first pixels from the outline point inwards), by control name.
inline std::map<QString, QColor> Outlines(QWidget* client) {
    std::map<QString, QColor> outlines;
    std::vector<QWidget*> controls;
    for (QLineEdit* w : client->findChildren<QLineEdit*>()) controls.push_back(w);
    for (QComboBox* w : client->findChildren<QComboBox*>()) controls.push_back(w);
    for (QRadioButton* w : client->findChildren<QRadioButton*>()) controls.push_back(w);
    for (QWidget* widget : controls) {
        if (!widget->isVisible()) continue;
        const QImage image = widget->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QPoint at = OutlinePoint(widget) * ratio;
        QColor darkest(255, 255, 255);
        for (int dx = 0; dx < int(3 * ratio); ++dx) {
            const QColor c = image.pixelColor(at.x() + dx, at.y());
            if (qGray(c.rgb()) < qGray(darkest.rgb())) darkest = c;
        }
        outlines[widget->objectName()] = darkest;
    }
    return outlines;
}

} // namespace springcheck::ui::testing
