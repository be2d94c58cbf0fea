// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help_window.h"

#include "ui/accessibility.h"
#include "ui/colors.h"
#include "ui/fonts.h"
#include "ui/shell.h"
#include "ui/spring_icon.h"
#include "ui/text.h"
#include "ui/twips.h"

#include <QFontMetricsF>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>

namespace springcheck::ui {

namespace {
constexpr form::ColorValue kCyan = 0xFFFF00;
constexpr int kTabColumns = 8;
} // namespace

QString HelpText(const form::HelpDefinition& help) {
    QString text;
    for (std::size_t i = 0; i < help.lines.size(); ++i) {
        if (i > 0) text += QStringLiteral("\r\n");
        text += ToQString(help.lines[i]);
    }
    return text;
}

HelpWindow::HelpWindow(const form::HelpDefinition& help, QWidget* parent)
    : QWidget(parent, Qt::Window), text_(new QPlainTextEdit(this)), exit_(new QPushButton(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(ToQString(help.windowName));
    setWindowTitle(ToQString(help.caption));
    ExposeAsFrame(this);
    setWindowIcon(SpringIcon());

    QPalette white = palette();
    white.setColor(QPalette::Window, ColorFromValue(form::kWhite));
    setPalette(white);
    setAutoFillBackground(true);

    const TwipScale scale;
    move(scale.point(help.place.left, help.place.top));
    resize(scale.pixels(help.place.width), scale.pixels(help.place.height));

    text_->setObjectName(QStringLiteral("Text1"));
    text_->setGeometry(scale.rect(help.text));
    // The text box's own face is not the window's 9.6 point: at that size the longest help
    // text would run past the bottom of its box, which has no scroll bars.
    text_->setFont(DesignFont(form::kSmallFont));
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to "&Exit", next in the tab order, instead of typing a TAB.
    text_->setTabChangesFocus(true);
    text_->setTabStopDistance(kTabColumns * QFontMetricsF(text_->font()).averageCharWidth());
    QPalette cyan = text_->palette();
    cyan.setColor(QPalette::Base, ColorFromValue(kCyan));
    text_->setPalette(cyan);
    // The box shows paragraphs; the CR LF pairs of the text become its line ends.
    text_->setPlainText(HelpText(help).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    exit_->setObjectName(QStringLiteral("ExhKey"));
    exit_->setText(QStringLiteral("&Exit"));
    exit_->setFont(DesignFont(help.exitFont));
    exit_->setGeometry(scale.rect(help.exit));
    exit_->raise();
    const auto exit = [this] {
        hide();
        ExitIfNoWindowShown();
    };
    connect(exit_, &QPushButton::clicked, this, exit);
    // The desktop's own keys: Esc and Ctrl+W do what "&Exit" does, Ctrl+Q ends the program.
    AddWindowKey(this, "keyEscape", QKeySequence(Qt::Key_Escape), exit);
    AddWindowKey(this, "keyClose", QKeySequence(Qt::CTRL | Qt::Key_W), exit);
    AddWindowKey(this, "keyQuit", QKeySequence(Qt::CTRL | Qt::Key_Q), [] { ExitProgram(); });

    setTabOrder(text_, exit_);
    text_->setFocus(Qt::OtherFocusReason);
}

} // namespace springcheck::ui
