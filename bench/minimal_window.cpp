// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up benchmark's baseline: the least a Qt Widgets program does to show a window
// shaped like the compression window, the one SpringCheck starts with: as many labels and
// line edits (bench/startup_window_shape.h, checked against the real window by the window
// benchmark), the same menu bar, the same size, and nothing else: no fonts of its own, no
// tables, no model.
//
// Built a second time with SPRINGCHECK_DESIGNED_FONTS, its captions and boxes are shown in
// the designed fonts (ui::DesignFont, at the window's sizes and in its numbers), the fonts
// the real program cannot do without: what that costs alone is the floor of the start-up
// ratio.
//
// Built a third time with SPRINGCHECK_WHOLE_WINDOW as well, it also has the window's other
// controls, in plain Qt widgets: the frames with their option buttons, the material list,
// the command button and the separator lines, and the captions and boxes in the window's
// colours. That is what the toolkit itself takes to show the same window: the floor of the
// ratio that the program can be measured against.
//
// Like the real program it has no way of its own to quit at its first frame: the start-up
// script loads the same first-frame plugin into all of them (bench/first_frame_exit.cpp).
#include "startup_window_shape.h"

#ifdef SPRINGCHECK_DESIGNED_FONTS
#include "ui/fonts.h"
#endif

#include <QApplication>
#ifdef SPRINGCHECK_WHOLE_WINDOW
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#endif
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <vector>

namespace shape = springcheck::bench::startup;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal window"));

    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    for (int i = 0; i < shape::kMenuItems; ++i)
        file->addAction(QStringLiteral("Item &%1").arg(i + 1));
    for (int i = 1; i < shape::kMenus; ++i)
        window.menuBar()->addAction(QStringLiteral("&Command %1").arg(i));

    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
#ifdef SPRINGCHECK_DESIGNED_FONTS
    std::vector<QFont> labelFonts;
    std::vector<QFont> editFonts;
    for (const shape::FontShare& share : shape::kFonts) {
        const QFont font = springcheck::ui::DesignFont(share.points);
        labelFonts.insert(labelFonts.end(), share.labels, font);
        editFonts.insert(editFonts.end(), share.lineEdits, font);
    }
#endif
    // Rows of a caption and its box, in columns, the remaining captions alone.
    constexpr int kRowsPerColumn = 20;
    for (int i = 0; i < std::max(shape::kLabels, shape::kLineEdits); ++i) {
        const int x = (i / kRowsPerColumn) * 160 + 4;
        const int y = (i % kRowsPerColumn) * 20 + 4;
        if (i < shape::kLabels) {
            auto* label = new QLabel(QStringLiteral("Caption %1").arg(i + 1), client);
            label->setGeometry(x, y, 76, 18);
#ifdef SPRINGCHECK_DESIGNED_FONTS
            label->setFont(labelFonts[std::size_t(i)]);
#endif
#ifdef SPRINGCHECK_WHOLE_WINDOW
            label->setWordWrap(true);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, QColor(0, 0, 0xC0));
            label->setPalette(palette);
#endif
        }
        if (i < shape::kLineEdits) {
            auto* edit = new QLineEdit(client);
            edit->setGeometry(x + 78, y, 76, 18);
#ifdef SPRINGCHECK_DESIGNED_FONTS
            edit->setFont(editFonts[std::size_t(i)]);
#endif
#ifdef SPRINGCHECK_WHOLE_WINDOW
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, Qt::white);
            palette.setColor(QPalette::Text, Qt::black);
            edit->setPalette(palette);
#endif
        }
    }
#ifdef SPRINGCHECK_WHOLE_WINDOW
    const QFont normal = springcheck::ui::DesignFont(9.6);
    const QFont small = springcheck::ui::DesignFont(7.8);
    for (int f = 0; f < shape::kFrames; ++f) {
        auto* frame = new QGroupBox(QStringLiteral("Frame %1").arg(f + 1), client);
        frame->setFont(small);
        frame->setGeometry(490, 4 + f * 56, 150, 52);
        for (int o = 0; o < shape::kOptionsPerFrame; ++o) {
            auto* option = new QRadioButton(QStringLiteral("Option %1").arg(o + 1), frame);
            option->setFont(normal);
            option->setChecked(o == 0);
            option->setAutoFillBackground(true);
            option->setGeometry(4 + o * 72, 20, 70, 18);
        }
    }
    auto* list = new QComboBox(client);
    list->setFont(normal);
    for (int i = 0; i < shape::kListItems; ++i)
        list->addItem(QStringLiteral("Material %1").arg(i + 1));
    list->setGeometry(490, 180, 150, 22);
    for (int i = 0; i < shape::kButtons; ++i) {
        auto* button = new QPushButton(QStringLiteral("&Redo"), client);
        button->setFont(normal);
        button->setGeometry(490, 210 + i * 26, 80, 24);
    }
    for (int i = 0; i < shape::kLines; ++i) {
        auto* line = new QFrame(client);
        line->setFrameShape(QFrame::HLine);
        line->setGeometry(4, 405 + i * 2, 480, 1);
    }
#endif
    window.resize(shape::kWidth, shape::kHeight);
    window.show();
    return QApplication::exec();
}
