// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/display_start.h"

#include <QString>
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

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt gives up on the platform (and would abort): what it said before is its own
        // account of the same failure.
        const ssize_t ignored = ::write(STDERR_FILENO, kNoDisplayLine, sizeof kNoDisplayLine - 1);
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
