// SPDX-License-Identifier: GPL-3.0-or-later
// A command button in its designed colour: a flat face in the palette's button colour,
// where the style would paint its own gradient, with a raised or pressed border, the focus
// mark and the access key's underline.
#pragma once

#include <QPushButton>

namespace springcheck::ui {

class FlatButton : public QPushButton {
public:
    FlatButton(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace springcheck::ui
