// SPDX-License-Identifier: GPL-3.0-or-later
// A print job on a worker thread of its own: libcups blocks for as long as the scheduler
// takes to answer (a stopped scheduler: about a minute per request), and the window's thread
// must never wait on it. The window's thread keeps what needs Qt: rendering the document and
// hearing the outcome.
#include "ui/print_cups.h"

#include <QCoreApplication>
#include <QPointer>

#include <cups/cups.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace springcheck::ui {

namespace {

// How long the job's state is watched after the printer took it: long enough for a
// printer that fails a job at once to say so, short enough not to wait on a long job.
constexpr auto kJobWatch = std::chrono::seconds(3);
constexpr auto kJobPoll = std::chrono::milliseconds(100);
constexpr std::size_t kChunk = 64 * 1024;
// The soname of Debian's libcups2.
constexpr char kCupsLibrary[] = "libcups.so.2";

// libcups is opened on the first print, not linked: loading it and what it needs at every
// start took a sixth of the start-up time and 3.4 MB, for a command most runs never give.
#define SC_CUPS_FUNCTIONS(X)                                                                       \
    X(cupsCancelDestJob)                                                                           \
    X(cupsCopyDestInfo)                                                                            \
    X(cupsCreateDestJob)                                                                           \
    X(cupsDoRequest)                                                                               \
    X(cupsFindDestDefault)                                                                         \
    X(cupsFinishDestDocument)                                                                      \
    X(cupsFreeDestInfo)                                                                            \
    X(cupsFreeDests)                                                                               \
    X(cupsGetNamedDest)                                                                            \
    X(cupsGetOption)                                                                               \
    X(cupsLastErrorString)                                                                         \
    X(cupsStartDestDocument)                                                                       \
    X(cupsUser)                                                                                    \
    X(cupsWriteRequestData)                                                                        \
    X(ippAddInteger)                                                                               \
    X(ippAddString)                                                                                \
    X(ippAddStrings)                                                                               \
    X(ippDelete)                                                                                   \
    X(ippFindAttribute)                                                                            \
    X(ippGetCount)                                                                                 \
    X(ippGetInteger)                                                                               \
    X(ippGetString)                                                                                \
    X(ippNewRequest)                                                                               \
    X(pwgMediaForLegacy)                                                                           \
    X(pwgMediaForPPD)                                                                              \
    X(pwgMediaForPWG)

struct CupsLibrary {
#define SC_CUPS_POINTER(name) decltype(&::name) name = nullptr;
    SC_CUPS_FUNCTIONS(SC_CUPS_POINTER)
#undef SC_CUPS_POINTER
};

// Why the library could not be opened, once LoadCups() has failed.
std::string cupsLoadError;

// The library's functions, or nullptr when it cannot be opened; opened once, on the first
// job's thread.
const CupsLibrary* LoadCups() {
    static const CupsLibrary* const loaded = []() -> const CupsLibrary* {
        void* handle = dlopen(kCupsLibrary, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = dlerror();
            cupsLoadError = why != nullptr ? why : "";
            return nullptr;
        }
        static CupsLibrary library;
#define SC_CUPS_RESOLVE(name)                                                                      \
    library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                      \
    if (library.name == nullptr) {                                                                 \
        cupsLoadError = std::string("it lacks ") + #name;                                          \
        return nullptr;                                                                            \
    }
        SC_CUPS_FUNCTIONS(SC_CUPS_RESOLVE)
#undef SC_CUPS_RESOLVE
        return &library;
    }();
    return loaded;
}

// Only after LoadCups() succeeded.
const CupsLibrary& Cups() {
    return *LoadCups();
}

class Relay;

// What the window's thread and the worker share, under the mutex.
struct Channel {
    std::mutex mutex;
    std::condition_variable changed;
    Relay* relay = nullptr; // hears the worker; null once nobody does
    bool withdrawn = false;
    bool handed = false;  // the document was handed over (empty: it could not be made)
    std::string document; // the PDF
};

// The paper in hundredths of millimetres, as PWG media names give it.
struct Paper {
    int width = 0;
    int length = 0;
};

// The window's thread's end of a job: renders the document when the printer is known and
// hands the outcome on. Lives until the outcome, a withdrawal or the application's end.
class Relay final : public QObject {
public:
    Relay(std::shared_ptr<Channel> channel, PdfRenderer render, PrintDone done)
        : QObject(QCoreApplication::instance()), channel_(std::move(channel)),
          render_(std::move(render)), done_(std::move(done)) {
        const std::lock_guard lock(channel_->mutex);
        channel_->relay = this;
    }
    ~Relay() override { detach(false); }
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    void found(const QString& printer, std::optional<Paper> paper) {
        if (finished_) return;
        PrintTarget target{printer, std::nullopt};
        if (paper)
            target.pageSize = QPageSize(QSizeF(paper->width / 100.0, paper->length / 100.0),
                                        QPageSize::Millimeter);
        const QByteArray pdf = render_(target);
        {
            const std::lock_guard lock(channel_->mutex);
            channel_->document.assign(pdf.constData(), std::size_t(pdf.size()));
            channel_->handed = true;
        }
        channel_->changed.notify_all();
        if (pdf.isEmpty())
            finish({PrintOutcome::Kind::Failed,
                    QStringLiteral("the document for the printer \"%1\" could not be made.")
                        .arg(printer)});
    }

    void finish(const PrintOutcome& outcome) {
        if (finished_) return;
        finished_ = true;
        detach(false);
        PrintDone done = std::move(done_);
        deleteLater();
        if (done) done(outcome);
    }

    void withdraw() {
        if (finished_) return;
        finished_ = true;
        detach(true);
        done_ = {};
        deleteLater();
    }

private:
    // Nobody hears the worker any more. A job whose document was never handed over cannot
    // go on, so it ends; one that has it goes on unless it is withdrawn.
    void detach(bool withdraw) {
        {
            const std::lock_guard lock(channel_->mutex);
            if (channel_->relay == this) channel_->relay = nullptr;
            if (withdraw || !channel_->handed) channel_->withdrawn = true;
        }
        channel_->changed.notify_all();
    }

    std::shared_ptr<Channel> channel_;
    PdfRenderer render_;
    PrintDone done_;
    bool finished_ = false;
};

class Ticket final : public PrintTicket {
public:
    explicit Ticket(Relay* relay) : relay_(relay) {}
    void withdraw() override {
        if (relay_) relay_->withdraw();
    }

private:
    QPointer<Relay> relay_;
};

// Hands `f(relay)` to the window's thread, unless nobody hears the worker any more. The
// event goes to the relay, so it is dropped if the relay is deleted before it runs.
template <typename F> void Tell(Channel& channel, F f) {
    const std::lock_guard lock(channel.mutex);
    if (channel.relay == nullptr) return;
    Relay* relay = channel.relay;
    QMetaObject::invokeMethod(
        relay, [relay, f = std::move(f)] { f(relay); }, Qt::QueuedConnection);
}

void TellOutcome(Channel& channel, PrintOutcome outcome) {
    Tell(channel, [outcome = std::move(outcome)](Relay* relay) { relay->finish(outcome); });
}

bool Withdrawn(Channel& channel) {
    const std::lock_guard lock(channel.mutex);
    return channel.withdrawn;
}

// What the print system last said on this thread, as a sentence.
QString LastError() {
    QString said = QString::fromUtf8(Cups().cupsLastErrorString()).trimmed();
    if (said.isEmpty()) said = QStringLiteral("no reason given");
    if (!said.endsWith(QLatin1Char('.'))) said += QLatin1Char('.');
    return said;
}

QString Refused(const QString& printer) {
    return QStringLiteral("the printer \"%1\" refused the job. The print system said: %2")
        .arg(printer, LastError());
}

std::optional<Paper> PaperOf(cups_dest_t* dest, cups_dinfo_t* info) {
    // The user's own choice (lpoptions) first, then the printer's default.
    const char* media = Cups().cupsGetOption("media", dest->num_options, dest->options);
    if (media == nullptr && info != nullptr)
        if (ipp_attribute_t* found =
                Cups().cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA))
            media = Cups().ippGetString(found, 0, nullptr);
    if (media == nullptr) return std::nullopt;
    pwg_media_t* size = Cups().pwgMediaForPWG(media);
    if (size == nullptr) size = Cups().pwgMediaForLegacy(media);
    if (size == nullptr) size = Cups().pwgMediaForPPD(media);
    if (size == nullptr || size->width <= 0 || size->length <= 0) return std::nullopt;
    return Paper{size->width, size->length};
}

struct JobState {
    int state = 0; // ipp_jstate_t; 0 when the print system did not say
    QString said;  // its message for the job, or the reasons
};

JobState StateOf(cups_dest_t* dest, int job) {
    std::string uri;
    if (const char* supported =
            Cups().cupsGetOption("printer-uri-supported", dest->num_options, dest->options))
        uri = supported;
    else
        uri = std::string("ipp://localhost/printers/") + dest->name;
    ipp_t* request = Cups().ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                        uri.c_str());
    Cups().ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                        Cups().cupsUser());
    static const char* const kWanted[] = {"job-state", "job-state-reasons",
                                          "job-printer-state-message"};
    Cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                         int(std::size(kWanted)), nullptr, kWanted);
    ipp_t* response = Cups().cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    JobState found;
    if (response == nullptr) return found;
    if (ipp_attribute_t* state = Cups().ippFindAttribute(response, "job-state", IPP_TAG_ENUM))
        found.state = Cups().ippGetInteger(state, 0);
    if (ipp_attribute_t* message =
            Cups().ippFindAttribute(response, "job-printer-state-message", IPP_TAG_TEXT))
        found.said = QString::fromUtf8(Cups().ippGetString(message, 0, nullptr)).trimmed();
    if (found.said.isEmpty())
        if (ipp_attribute_t* reasons =
                Cups().ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD)) {
            QStringList keywords;
            for (int i = 0; i < Cups().ippGetCount(reasons); ++i)
                if (const char* reason = Cups().ippGetString(reasons, i, nullptr);
                    reason != nullptr && std::string_view(reason) != "none")
                    keywords << QString::fromUtf8(reason);
            found.said = keywords.join(QStringLiteral(", "));
        }
    Cups().ippDelete(response);
    return found;
}

// Sends the document as one job; empty when the printer took it, else why not.
std::optional<QString> Submit(cups_dest_t* dest, cups_dinfo_t* info, const std::string& title,
                              const std::string& document, int& job) {
    const QString printer = QString::fromUtf8(dest->name);
    job = 0;
    if (info == nullptr) return Refused(printer);
    const ipp_status_t created =
        Cups().cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest, info, &job, title.c_str(), 0, nullptr);
    if (job == 0 || created > IPP_STATUS_OK_EVENTS_COMPLETE) {
        job = 0;
        return Refused(printer);
    }
    if (Cups().cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest, info, job, title.c_str(),
                                     CUPS_FORMAT_PDF, 0, nullptr, 1) != HTTP_STATUS_CONTINUE)
        return Refused(printer);
    bool written = true;
    for (std::size_t at = 0; written && at < document.size(); at += kChunk)
        written = Cups().cupsWriteRequestData(CUPS_HTTP_DEFAULT, document.data() + at,
                                              std::min(kChunk, document.size() - at)) ==
                  HTTP_STATUS_CONTINUE;
    const ipp_status_t finished = Cups().cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest, info);
    if (!written || finished > IPP_STATUS_OK_EVENTS_COMPLETE) return Refused(printer);
    return std::nullopt;
}

// The job's state for a few seconds: why it failed, if the printer aborted or cancelled it.
// Ends early once the job is done or withdrawn.
std::optional<QString> Watch(Channel& channel, cups_dest_t* dest, int job) {
    const QString printer = QString::fromUtf8(dest->name);
    const auto until = std::chrono::steady_clock::now() + kJobWatch;
    for (;;) {
        const JobState state = StateOf(dest, job);
        if (state.state == IPP_JSTATE_ABORTED || state.state == IPP_JSTATE_CANCELED) {
            QString reason =
                QStringLiteral("the printer \"%1\" %2 the job.")
                    .arg(printer, state.state == IPP_JSTATE_ABORTED ? QStringLiteral("aborted")
                                                                    : QStringLiteral("cancelled"));
            if (!state.said.isEmpty())
                reason += QStringLiteral(" The print system said: ") + state.said +
                          (state.said.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
            return reason;
        }
        // Completed, or no state to be had: the printer has the job.
        if (state.state == IPP_JSTATE_COMPLETED || state.state == 0) return std::nullopt;
        std::unique_lock lock(channel.mutex);
        if (channel.changed.wait_until(lock,
                                       std::min(until, std::chrono::steady_clock::now() + kJobPoll),
                                       [&channel] { return channel.withdrawn; }) ||
            std::chrono::steady_clock::now() >= until)
            return std::nullopt;
    }
}

void RunJob(const std::shared_ptr<Channel>& channel, const std::string& title) {
    if (LoadCups() == nullptr) {
        TellOutcome(*channel,
                    {PrintOutcome::Kind::Failed,
                     QStringLiteral("the print system's library (%1) could not be loaded: %2")
                         .arg(QString::fromLatin1(kCupsLibrary),
                              QString::fromLocal8Bit(cupsLoadError.c_str()))});
        return;
    }
    cups_dest_t* dest = Cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (dest == nullptr) {
        TellOutcome(*channel, {PrintOutcome::Kind::NoPrinter, {}});
        return;
    }
    cups_dinfo_t* info = Cups().cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    const auto release = [&] {
        if (info != nullptr) Cups().cupsFreeDestInfo(info);
        Cups().cupsFreeDests(1, dest);
    };
    const QString printer = QString::fromUtf8(dest->name);
    const std::optional<Paper> paper = PaperOf(dest, info);
    Tell(*channel, [printer, paper](Relay* relay) { relay->found(printer, paper); });

    std::string document;
    {
        std::unique_lock lock(channel->mutex);
        channel->changed.wait(lock, [&] { return channel->handed || channel->withdrawn; });
        if (channel->withdrawn || channel->document.empty()) {
            lock.unlock();
            release();
            return;
        }
        document = std::move(channel->document);
    }

    int job = 0;
    std::optional<QString> failed = Submit(dest, info, title, document, job);
    if (!failed && job != 0 && !Withdrawn(*channel)) failed = Watch(*channel, dest, job);
    // Given up on meanwhile: the user was told it failed, so it must not print now.
    if (job != 0 && (failed || Withdrawn(*channel)))
        Cups().cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest, job);
    release();
    if (failed)
        TellOutcome(*channel, {PrintOutcome::Kind::Failed, *failed});
    else
        TellOutcome(*channel, {PrintOutcome::Kind::Printed, {}});
}

} // namespace

std::shared_ptr<PrintTicket> PrintOnDefaultPrinter(const QString& title, PdfRenderer render,
                                                   PrintDone done) {
    auto channel = std::make_shared<Channel>();
    auto* relay = new Relay(channel, std::move(render), std::move(done));
    auto ticket = std::make_shared<Ticket>(relay);
    try {
        // Detached: a worker waiting on a hung scheduler must not hold up the program's
        // exit. It owns what it uses, and only reaches the window's thread through the
        // channel, whose relay is cleared before the relay goes.
        std::thread(RunJob, channel, title.toStdString()).detach();
    } catch (const std::system_error& error) {
        relay->finish({PrintOutcome::Kind::Failed,
                       QStringLiteral("no thread could be started for the job (%1).")
                           .arg(QString::fromLocal8Bit(error.what()))});
    }
    return ticket;
}

} // namespace springcheck::ui
