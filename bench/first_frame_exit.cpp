// SPDX-License-Identifier: GPL-3.0-or-later
// Ends a Qt program at its first painted window, for the start-up benchmark: a generic Qt
// plugin that Qt itself loads into any program started with
//   QT_PLUGIN_PATH=<build>/bench/plugins QT_QPA_GENERIC_PLUGINS=scfirstframe
// so the program under test carries no code, option or variable of its own for it.
//
// Once the first top-level window has been painted (its paint sent, the frame flushed when
// the event loop is back), it writes one line to standard error and exits at once, with no
// teardown:
//   first-frame: monotonic_ns=<CLOCK_MONOTONIC> vmhwm_kb=<VmHWM> vmrss_kb=<VmRSS>
#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

// The kB figure of a /proc/self/status line ("VmHWM:   31337 kB"); -1 when it is missing.
long StatusKb(const char* field) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return -1;
    char line[256];
    long kb = -1;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            kb = std::strtol(line + length + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kb;
}

[[noreturn]] void ReportAndExit() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
    std::fprintf(stderr, "first-frame: monotonic_ns=%lld vmhwm_kb=%ld vmrss_kb=%ld\n", ns,
                 StatusKb("VmHWM"), StatusKb("VmRSS"));
    std::fflush(stderr);
    _exit(0);
}

class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || seen_) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !widget->isWindow() || !widget->isVisible() ||
            widget->windowHandle() == nullptr || !widget->windowHandle()->isExposed())
            return false;
        seen_ = true;
        // Queued: the whole window paints and is flushed before the event loop runs it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { ReportAndExit(); }, Qt::QueuedConnection);
        return false;
    }

private:
    bool seen_ = false;
};

class FirstFrameExitPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "first_frame_exit.json")

public:
    QObject* create(const QString& key, const QString&) override {
        return key.compare(QLatin1String("scfirstframe"), Qt::CaseInsensitive) == 0
                   ? new FirstFrameWatch
                   : nullptr;
    }
};

} // namespace

#include "first_frame_exit.moc"
