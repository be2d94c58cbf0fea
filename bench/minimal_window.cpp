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
// Like the real program it has no way of its own to quit at its first frame: the start-up
// script loads the same first-frame plugin into all of them (bench/first_frame_exit.cpp).
#include "startup_window_shape.h"

#ifdef SPRINGCHECK_DESIGNED_FONTS
#include "ui/fonts.h"
#endif

#include <QApplication>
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
        }
        if (i < shape::kLineEdits) {
            auto* edit = new QLineEdit(client);
            edit->setGeometry(x + 78, y, 76, 18);
#ifdef SPRINGCHECK_DESIGNED_FONTS
            edit->setFont(editFonts[std::size_t(i)]);
#endif
        }
    }
    window.resize(shape::kWidth, shape::kHeight);
    window.show();
    return QApplication::exec();
}
