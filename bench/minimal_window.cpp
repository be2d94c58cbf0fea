// The start-up benchmark's baseline: the least a Qt Widgets program does to show a window
// shaped like the compression window, the one SpringCheck starts with: as many labels and
// line edits (bench/startup_window_shape.h, checked against the real window by the window
// benchmark), the same menu bar, the same size, and nothing else: no fonts of its own, no
// tables, no model.
//
// Like the real program it has no way of its own to quit at its first frame: the start-up
// script loads the same first-frame plugin into both (bench/first_frame_exit.cpp).
#include "startup_window_shape.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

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
    // Rows of a caption and its box, in columns, the remaining captions alone.
    constexpr int kRowsPerColumn = 20;
    for (int i = 0; i < std::max(shape::kLabels, shape::kLineEdits); ++i) {
        const int x = (i / kRowsPerColumn) * 160 + 4;
        const int y = (i % kRowsPerColumn) * 20 + 4;
        if (i < shape::kLabels) {
            auto* label = new QLabel(QStringLiteral("Caption %1").arg(i + 1), client);
            label->setGeometry(x, y, 76, 18);
        }
        if (i < shape::kLineEdits) {
            auto* edit = new QLineEdit(client);
            edit->setGeometry(x + 78, y, 76, 18);
        }
    }
    window.resize(shape::kWidth, shape::kHeight);
    window.show();
    return QApplication::exec();
}
