// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/display_start.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <unistd.h>
#include <utility>
#include <vector>

namespace springcheck::app {

namespace {

// A message and its context; the context's strings are Qt's literals, which outlive the
// application object.
struct Held {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

QtMessageHandler previous = nullptr;
std::vector<Held>& HeldMessages() {
    static std::vector<Held> held;
    return held;
}

// The Debian package of each platform plugin that Qt may name.
QString PackageOf(const QString& plugin) {
    if (plugin.startsWith(QLatin1String("wayland"))) return QStringLiteral("qt6-wayland");
    static const QStringList gui = {QStringLiteral("xcb"),        QStringLiteral("eglfs"),
                                    QStringLiteral("linuxfb"),    QStringLiteral("minimal"),
                                    QStringLiteral("minimalegl"), QStringLiteral("offscreen"),
                                    QStringLiteral("vnc"),        QStringLiteral("vkkhrdisplay")};
    return gui.contains(plugin) ? QStringLiteral("libqt6gui6") : QString();
}

QString Variable(const char* name) {
    return QString::fromLocal8Bit(qgetenv(name));
}

// What failed, from Qt's messages on the way: the plugins it could not find, those it found
// but could not start (a display that is not set or refused the connection), and the
// plugins that are there, which its last message lists.
QString WhatFailed(const std::vector<Held>& held, const QString& last) {
    static const QRegularExpression notFound(
        QStringLiteral(R"re(Could not find the Qt platform plugin "([^"]*)")re"));
    static const QRegularExpression notStarted(
        QStringLiteral(R"re(Could not load the Qt platform plugin "([^"]*)".*even though it was found)re"));
    static const QRegularExpression available(
        QStringLiteral(R"re(Available platform plugins are: ([^\n]*?)\.?\s*$)re"));
    const QRegularExpressionMatch there = available.match(last);
    const QString installed = there.hasMatch() ? there.captured(1) : QString();
    QStringList reasons;
    for (const Held& message : held) {
        if (const auto missing = notFound.match(message.text); missing.hasMatch()) {
            const QString plugin = missing.captured(1);
            const QString package = PackageOf(plugin);
            reasons << (package.isEmpty()
                            ? QStringLiteral("there is no Qt platform plugin \"%1\" (installed: %2)")
                                  .arg(plugin, installed)
                            : QStringLiteral("the Qt platform plugin \"%1\" is not installed "
                                             "(the package %2 brings it)")
                                  .arg(plugin, package));
        } else if (const auto failed = notStarted.match(message.text); failed.hasMatch()) {
            const QString plugin = failed.captured(1);
            const bool wayland = plugin.startsWith(QLatin1String("wayland"));
            const char* variable = wayland ? "WAYLAND_DISPLAY" : "DISPLAY";
            const QString display = Variable(variable);
            if (plugin != QLatin1String("xcb") && !wayland)
                reasons << QStringLiteral("the Qt platform plugin \"%1\" could not start").arg(plugin);
            else if (display.isEmpty() && !wayland && Variable("WAYLAND_DISPLAY").isEmpty())
                reasons << QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
            else if (display.isEmpty())
                reasons << QStringLiteral("%1 is not set").arg(QLatin1String(variable));
            else
                reasons << QStringLiteral("the display \"%1\" that %2 names refused the connection")
                               .arg(display, QLatin1String(variable));
        }
    }
    if (reasons.isEmpty()) reasons << last.section(QLatin1Char('\n'), 0, 0);
    return QStringLiteral("springcheck: cannot open a display: ") + reasons.join(QStringLiteral("; ")) +
           QLatin1Char('\n');
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt gives up on the platform (and would abort): what it said before is its own
        // account of the same failure, told here in one line.
        const QByteArray line = WhatFailed(HeldMessages(), text).toLocal8Bit();
        const ssize_t ignored = ::write(STDERR_FILENO, line.constData(), std::size_t(line.size()));
        (void)ignored;
        ::_exit(1);
    }
    HeldMessages().push_back(
        {type, context.file, context.line, context.function, context.category, text});
}

} // namespace

DisplayStart::DisplayStart() {
    previous = qInstallMessageHandler(Hold);
}

DisplayStart::~DisplayStart() {
    qInstallMessageHandler(previous);
    std::vector<Held> held = std::move(HeldMessages());
    HeldMessages().clear();
    for (const Held& message : held) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace springcheck::app
