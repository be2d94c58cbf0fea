// SPDX-License-Identifier: GPL-3.0-or-later
// A frame as designed: opaque, so that a later frame covers an earlier one where they
// overlap, with its caption set into the top of an etched border. The style's own group box
// puts the caption above the border, which then runs behind the option buttons placed just
// under the frame's top.
#pragma once

#include <QGroupBox>
#include <QRect>
#include <QString>

namespace springcheck::ui {

class FrameControl : public QGroupBox {
public:
    FrameControl(const QString& caption, QWidget* parent);

    // Where the caption is drawn, in the frame's own coordinates; empty without a caption.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace springcheck::ui
