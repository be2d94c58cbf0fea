// SPDX-License-Identifier: GPL-3.0-or-later
// A checker's load diagram in a window of its own: the picture drawn from the checker's
// model after every recalculation, an optional chooser the model offers, and the commands to
// copy, save and print the picture. Modeless, one per checker window, which owns it: it
// closes with the checker; Esc or its close box only hide it. F1 shows its own help, Ctrl+Q
// ends the program as the checker's Exit does.
#pragma once

#include "form/checker_model.h"
#include "ui/diagram_layout.h"
#include "ui/diagram_paint.h"
#include "ui/diagram_svg.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QPageSize;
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
    // Checked: copies, files and prints are drawn on white, whatever the checker's colours.
    QCheckBox* whiteBackground() const { return white_; }

    // The picture at the size the window shows it, in pixels of the screen.
    QImage picture() const;
    // What a saved, copied or printed picture names under it: the checker, the design, the
    // date and where the design came from.
    QStringList titleBlock() const;
    // The picture as it leaves the window, title block included, in the export's colours: at
    // the window's width (taller by the block), or laid out to fill `size`.
    DiagramScene exportScene(QSizeF size = {}) const;
    QImage exportImage() const;
    QByteArray svg() const;
    // The picture laid out for a page of that size, landscape, within the print margins.
    DiagramScene pageScene(const QPageSize& page) const;
    // Writes the picture in the kind its suffix names (.svg, .png, .pdf); false on failure,
    // with the reason in `why` when given.
    bool writePicture(const QString& path, QString* why = nullptr) const;

    void copyPicture();
    void savePicture();
    void printPicture();
    void showHelp();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const DiagramColors& colors() const;
    DiagramColors exportColors() const;
    std::size_t choice() const;

    form::CheckerModel& model_;
    diagram::Content content_;
    DiagramPlot* plot_ = nullptr;
    QComboBox* chooser_ = nullptr;
    QCheckBox* white_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* print_ = nullptr;
    mutable DiagramColors colors_;
    mutable QColor colorsFor_;
    bool drawn_ = false;
    bool drawnOnce_ = false;
};

} // namespace springcheck::ui
