// SPDX-License-Identifier: GPL-3.0-or-later
// A checker's load diagram in a window of its own: the picture drawn from the checker's
// model after every recalculation, an optional chooser the model offers, and the commands to
// copy, save and print the picture. Modeless, one per checker window, which owns it: it
// closes with the checker; Esc or its close box only hide it.
#pragma once

#include "form/checker_model.h"
#include "ui/diagram_scene.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QWidget>

class QComboBox;
class QPushButton;

namespace springcheck::ui {

class DiagramPlot;

class DiagramWindow : public QWidget {
    Q_OBJECT

public:
    // checker: the window whose model this draws; it becomes the parent.
    DiagramWindow(form::CheckerModel& model, QWidget* checker);
    ~DiagramWindow() override;

    // Takes the model's content anew and repaints, while shown; a hidden window waits until
    // it is shown again.
    void refresh();

    const diagram::Content& content() const { return content_; }
    // The layout of the picture as the window shows it now.
    const DiagramScene& scene() const;
    QWidget* plot() const;
    // What the last refresh asked to repaint in the plot.
    QRect changedRect() const;
    QComboBox* chooser() const { return chooser_; }

    // The picture at the size the window shows it, in pixels of the screen.
    QImage picture() const;
    QByteArray svg() const;
    // Writes the picture in the kind its suffix names (.svg, .png, .pdf); false on failure.
    bool writePicture(const QString& path) const;

    void copyPicture();
    void savePicture();
    void printPicture();

protected:
    void showEvent(QShowEvent* event) override;

private:
    DiagramColors colors() const;

    form::CheckerModel& model_;
    diagram::Content content_;
    DiagramPlot* plot_ = nullptr;
    QComboBox* chooser_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* print_ = nullptr;
    bool drawn_ = false;
    bool drawnOnce_ = false;
};

} // namespace springcheck::ui
