// SPDX-License-Identifier: GPL-3.0-or-later
// The design commands of every checker window: Open, Save, Save As, the recent designs, the
// question before a modified design is left, and a file dropped on the window. The toolkit-
// free document and library of files of designs read, decide and write; this file only
// asks, tells and types the design in.
#include "ui/design_file.h"
#include "ui/design_list.h"

#include "core/numeric_text.h"
#include "core/utf8.h"
#include "ui/checker_window.h"
#include "ui/menu_pointer.h"
#include "ui/platform.h"
#include "ui/shell.h"
#include "ui/text.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QRadioButton>
#include <QSettings>
#include <QTimer>
#include <QUrl>

namespace springcheck::ui {

namespace {

using designs::CheckerDescription;
using designs::CatalogueRow;
using designs::CheckerColumns;
using designs::ColumnKind;
using designs::DesignCatalogue;

constexpr char kRecentKey[] = "recentDesigns";

// The list is built on the first call, so a checker can register itself during static
// initialisation, whatever the order of the source files. It holds plain pointers and owns
// nothing: a registered description must live as long as the list is used.
std::vector<const CheckerDescription*>& Registered() {
    static std::vector<const CheckerDescription*> checkers;
    return checkers;
}

// Empty until SetDesignWriterFactory fills it; NewWriter then falls back to files::SafeFile.
DesignWriterFactory& WriterFactory() {
    static DesignWriterFactory factory;
    return factory;
}

// The user's configuration: $XDG_CONFIG_HOME/SpringCheck/springcheck.conf. Opened on use only.
std::unique_ptr<QSettings> Settings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("SpringCheck"),
                                       QStringLiteral("springcheck"));
}

// The old entry is removed before the path goes to the front, so a path stands in the list once:
// with a, b, c stored, remembering c gives c, a, b. Paths are compared as text, which is why the
// callers hand in absolute ones. The oldest entries drop off past kRecentDesigns.
void RememberRecent(const QString& path) {
    const auto settings = Settings();
    QStringList recent = settings->value(kRecentKey).toStringList();
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > kRecentDesigns) recent.removeLast();
    settings->setValue(kRecentKey, recent);
}

void ForgetRecent(const QString& path) {
    const auto settings = Settings();
    QStringList recent = settings->value(kRecentKey).toStringList();
    recent.removeAll(path);
    settings->setValue(kRecentKey, recent);
}

// The path in the bytes the file system uses, for the library that knows no Qt strings.
std::string Local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

void Tell(QWidget* parent, const QString& title, const QString& message) {
    CurrentPlatform().tellFailure(parent, title, message);
}

// Null when no registered checker has the id; OpenDesignFile then tells the user that the checker
// keeps no designs.
const CheckerDescription* CheckerById(std::string_view id) {
    for (const CheckerDescription* checker : Registered())
        if (checker->id == id) return checker;
    return nullptr;
}

// The file as a window already holds it, where the file is still so and was read for the same
// checker: opening it again shares that window's catalogue, which costs no second copy.
std::optional<DesignCatalogue> HeldAlready(const std::string& path,
                                           const CheckerDescription& opener) {
    for (const CheckerDescription* checker : Registered()) {
        const auto* window = qobject_cast<CheckerWindow*>(FindChecker(checker->id));
        if (window == nullptr) continue;
        const designs::DesignDocument& document = window->designCommands().document();
        // The cheap tests come first, and the file's contents are compared only when a document is
        // held under the same path text for the same opener. The opener is compared by address, as
        // registered descriptions are in RegisterDesignChecker.
        if (document.held() && document.path() == path && &document.file().opener() == &opener &&
            designs::FileHolds(path, document.file().bytes()))
            return document.file();
    }
    return std::nullopt;
}

// The list of a catalogue's designs: the line, the file's own columns, the main inputs.
int ChooseRow(QWidget* parent, const QString& path, const DesignCatalogue& file) {
    // Gives the index of the chosen design in the file's order, however the list was sorted or
    // filtered, or -1 when the user cancels.
    return CurrentPlatform().chooseDesign(
        parent, QStringLiteral("Open Design - %1").arg(QFileInfo(path).fileName()),
        CatalogueList(file));
}

} // namespace

// Registering the same description twice has no effect; sameness is the address, not the id.
void RegisterDesignChecker(const CheckerDescription& checker) {
    for (const CheckerDescription* known : Registered())
        if (known == &checker) return;
    Registered().push_back(&checker);
}

// The span looks straight into the list, so a later registration can invalidate it: ask again
// instead of keeping it.
std::span<const CheckerDescription* const> DesignCheckers() {
    return Registered();
}

void SetDesignWriterFactory(DesignWriterFactory factory) {
    WriterFactory() = std::move(factory);
}

QStringList RecentDesigns() {
    return Settings()->value(kRecentKey).toStringList();
}

CheckerWindow* OpenDesignFile(QWidget* parent, std::string_view opener, const QString& path,
                              std::uint64_t line) {
    const QString title = QStringLiteral("Open Design");
    const CheckerDescription* checker = CheckerById(opener);
    if (checker == nullptr) {
        Tell(parent, title, QStringLiteral("This checker keeps no designs in files."));
        return nullptr;
    }
    std::string message;
    // Looked up by the absolute path, because that is the form in which documents hold their path;
    // a relative one would not match.
    std::optional<DesignCatalogue> file =
        HeldAlready(Local(QFileInfo(path).absoluteFilePath()), *checker);
    if (!file) file = DesignCatalogue::Open(Local(path), DesignCheckers(), *checker, message);
    if (!file) {
        Tell(parent, title, ToQString(message));
        return nullptr;
    }
    // A file with a single design opens it without showing the list.
    std::size_t index = 0;
    if (line != 0) {
        const CatalogueRow* row = file->rowAt(line);
        if (const CatalogueRow* holder = row == nullptr ? file->rowHolding(line) : nullptr;
            holder != nullptr) {
            Tell(parent, title,
                 QStringLiteral("%1:%2: no design starts on line %2: it lies inside the design "
                                "that starts on line %3, whose quoted field runs on to line %4: "
                                "open line %3 for that design")
                     .arg(path)
                     .arg(line)
                     .arg(holder->line)
                     .arg(file->lastLine(*holder)));
            return nullptr;
        }
        if (row == nullptr) {
            Tell(parent, title,
                 QStringLiteral("%1:%2: no design starts on line %2; the designs start on lines "
                                "%3 to %4")
                     .arg(path)
                     .arg(line)
                     .arg(file->rows().front().line)
                     .arg(file->rows().back().line));
            return nullptr;
        }
        // The row found is an element of rows(), so its distance from the first one is its index.
        index = static_cast<std::size_t>(row - file->rows().data());
    } else if (file->rows().size() > 1) {
        const int chosen = ChooseRow(parent, path, *file);
        // The negative test must come first: cast to an unsigned type, -1 would become a huge
        // number.
        if (chosen < 0 || std::size_t(chosen) >= file->rows().size()) return nullptr;
        index = std::size_t(chosen);
    }
    // This reference points into the catalogue, so it must not be used once the file has been
    // moved into hold() below.
    const CatalogueRow& row = file->rows()[index];
    // The window that holds the row's checker now gives up its design first.
    if (auto* holder = qobject_cast<CheckerWindow*>(FindChecker(row.checker->id));
        holder != nullptr && !holder->designCommands().mayLeave())
        return nullptr;
    // From here on parent is not touched, since the fresh window may have taken its place.
    auto* window = qobject_cast<CheckerWindow*>(ShowFreshChecker(row.checker->id));
    if (window == nullptr) return nullptr;
    // The design is typed in before hold(), because hold() records what the window shows at that
    // moment as the unchanged state and takes off the modified mark.
    window->enterDesign(file->entries(row));
    const QString absolute = QFileInfo(path).absoluteFilePath();
    window->designCommands().hold(absolute, std::move(*file), index);
    RememberRecent(absolute);
    return window;
}

// ---------------------------------------------------------------------------------------
// A window's commands

DesignCommands::DesignCommands(QWidget& window, const form::CheckerDefinition& definition,
                               ShownDesign shown)
    : QObject(&window), window_(window), definition_(definition), shown_(std::move(shown)) {
    window_.setAcceptDrops(true); // a file of designs dropped on the window opens
    // The filter sees the window's close, drag and drop events before the window does; see
    // eventFilter.
    window_.installEventFilter(this);
}

// Adds the design items to the File menu and returns each action with its name, in menu order,
// including the one that opens the recent designs.
std::vector<std::pair<std::string_view, QAction*>> DesignCommands::addItems(QMenu* file) {
    struct Item {
        std::string_view name;
        const char* caption;
        QKeySequence keys;
    };
    // Access keys that no other item of the File menu uses: C, P, S and E are taken.
    const Item items[] = {
        {kOpenDesignItem, "&Open Design...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {kSaveDesignItem, "Save &Design", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {kSaveDesignAsItem, "Save Design &As...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
    };
    std::vector<std::pair<std::string_view, QAction*>> added;
    for (const Item& item : items) {
        QAction* action = file->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(ToQString(item.name));
        action->setShortcut(item.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        window_.addAction(action); // the shortcut works while the menu is closed
        added.emplace_back(item.name, action);
        // The lambda takes its own copy of the name, since the items array is gone by the time the
        // action is triggered.
        const std::string_view name = item.name;
        connect(action, &QAction::triggered, this, [this, name] {
            if (name == kOpenDesignItem)
                openChosen();
            else if (name == kSaveDesignItem)
                save();
            else
                saveAs();
        });
    }
    QMenu* recent = file->addMenu(QStringLiteral("&Recent Designs"));
    recent->setObjectName(ToQString(kRecentDesignsItem));
    KeepMenuToKeysWhilePointerRests(recent);
    recent->menuAction()->setObjectName(ToQString(kRecentDesignsItem));
    added.emplace_back(kRecentDesignsItem, recent->menuAction());
    // Read from the configuration when the menu opens, not at start-up.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] {
        // Clearing deletes the entries of the previous opening along with their connections, so
        // they do not pile up.
        recent->clear();
        const QStringList paths = RecentDesigns();
        // A disabled entry stands in for an empty list, so that the menu still has something to
        // show.
        if (paths.isEmpty()) recent->addAction(QStringLiteral("(none)"))->setEnabled(false);
        for (int k = 0; k < paths.size(); ++k) {
            const QString path = paths[k];
            // A "&" of the path is shown, not taken as an access key.
            QAction* action = recent->addAction(
                QStringLiteral("&%1 %2").arg(k + 1).arg(
                    QString(path).replace(QLatin1Char('&'), QStringLiteral("&&"))));
            connect(action, &QAction::triggered, this, [this, path] {
                // Checked at the click, as the file may have gone since the menu was filled. A
                // folder now at that path counts as gone too.
                if (!QFileInfo(path).isFile()) {
                    ForgetRecent(path);
                    Tell(&window_, QStringLiteral("Recent Designs"),
                         QStringLiteral("%1 is gone; it is taken off the recent designs.")
                             .arg(path));
                    return;
                }
                open(path);
            });
        }
    });
    file->addSeparator();
    return added;
}

// The chooser starts at the held file, else at the latest recent design, else in the home folder;
// value(0) of an empty list is an empty string.
void DesignCommands::openChosen() {
    QString start = document_.held() ? path() : RecentDesigns().value(0);
    if (start.isEmpty()) start = QDir::homePath();
    const QString path = CurrentPlatform().askDesignPath(&window_, false, start);
    if (!path.isEmpty()) open(path);
}

// No member is used after the call, because opening may replace the window that owns this object.
// A window without a registered checker passes an empty id.
bool DesignCommands::open(const QString& path, std::uint64_t line) {
    const CheckerDescription* own = checker();
    return OpenDesignFile(&window_, own != nullptr ? own->id : std::string_view(), path, line) !=
           nullptr;
}

QString DesignCommands::path() const {
    return document_.held() ? ToQString(document_.path()) : QString();
}

// The checker is found by the address of its form definition, so the window must have been built
// from the very object that the description returns. Null when none matches.
const CheckerDescription* DesignCommands::checker() const {
    for (const CheckerDescription* checker : Registered())
        if (&checker->definition() == &definition_) return checker;
    return nullptr;
}

// This only sets the mark; showHeld() and save() take it off.
void DesignCommands::edited(std::string_view typedDiameter) {
    document_.edited(typedDiameter);
    if (document_.modified()) window_.setWindowModified(true);
}

void DesignCommands::hold(const QString& path, DesignCatalogue file, std::size_t row) {
    // The design as the window shows it once typed in: what the user then leaves as it is
    // keeps its bytes.
    designs::DesignValues shown;
    // Without a registered checker there are no columns to read, and the shown values stay empty.
    if (const CheckerDescription* own = checker(); own != nullptr)
        shown = shown_(CheckerColumns(*own));
    document_.hold(Local(path), std::move(file), row, std::move(shown));
    showHeld();
}

QString DesignCommands::shownName() const {
    QString name = QFileInfo(path()).fileName();
    if (const std::uint64_t line = document_.shownLine(); line != 0)
        name += QStringLiteral(":%1").arg(line);
    return name;
}

// Qt shows its modified mark where the title has [*], so the placeholder must stay in the text for
// setWindowModified to have a visible effect.
void DesignCommands::showHeld() {
    window_.setWindowTitle(
        QStringLiteral("%1[*] - %2").arg(shownName(), ToQString(definition_.caption)));
    window_.setWindowModified(false);
}

void CheckerWindow::enterDesign(const std::vector<form::DesignEntry>& entries) {
    form::TypeDesign(def_, entries, *this, *this);
}

// Runs the lost-focus action of the input that has the focus, and does nothing when there is none.
// The three methods below call it before their own change, so that the previous box is finished
// first, as when a user moves on.
void CheckerWindow::leaveBox() {
    if (auto it = inputOf_.find(focused_); it != inputOf_.end()) focusLeft(focused_);
}

void CheckerWindow::clickOption(std::string_view name) {
    auto option = optionByName_.find(name);
    if (option == optionByName_.end()) return;
    leaveBox();
    // setChecked() does not emit clicked, so the click handling is called directly afterwards.
    option->second->button->setChecked(true);
    onClicked(*option->second);
}

void CheckerWindow::chooseEntry(std::string_view name, int position) {
    auto list = lists_.find(name);
    if (list == lists_.end()) return;
    leaveBox();
    // A position outside the list leaves the selection alone, though the focused box has been left
    // by then.
    if (position >= 0 && position < list->second->count()) list->second->setCurrentIndex(position);
}

// Plays the whole visit to a box: the previous one is left, this one gets the focus, its text
// changes, and it loses the focus again, so each handler runs in the order a user would cause. An
// unknown name, or a box that is no input, is passed over before any of this.
void CheckerWindow::typeBox(std::string_view name, std::string_view text) {
    auto box = boxByName_.find(name);
    if (box == boxByName_.end()) return;
    auto in = inputOf_.find(box->second->edit);
    if (in == inputOf_.end()) return;
    leaveBox();
    Input& input = *in->second;
    onFocusIn(input);
    // At once where that leaves what typing key by key leaves, as the batch checker fills
    // its window: each key would run the change handling and a recalculation, so a long
    // number would take as many. Else key by key, as the user types it.
    const std::string_view beside = form::BesideBox(def_, input.def->change);
    // Null when the change action has no box beside it.
    const double* other = beside.empty() ? nullptr : model_->value(beside);
    if (form::TypesAtOnce(input.def->change, input.box->edit->text().toStdString(), text, other)) {
        input.box->edit->setText(ToQString(text));
    } else {
        // Each step shows a prefix that is one whole UTF-8 character longer, never half of one:
        // 1.25 is set as 1, then 1., then 1.2, then 1.25, and each text runs the change handling.
        for (std::size_t at = 0; at < text.size();) {
            at += utf8::Decode(text, at).length;
            input.box->edit->setText(ToQString(text.substr(0, at)));
        }
    }
    onFocusOut(input);
}

namespace {

// The question before a save that would lose something, or write a deleted file again: %1
// is the file, %2 the design's line as last read or written. The default button is the
// answer that loses nothing.
struct Question {
    designs::SaveQuestion kind;
    const char* text;
    Platform::Answer byDefault;
};
constexpr Question kQuestions[] = {
    {designs::SaveQuestion::FileDeleted,
     "%1 was deleted since this design was opened or saved. Save the file again there, with "
     "this design?",
     Platform::Answer::Yes},
    {designs::SaveQuestion::LineChanged,
     "Line %2 of %1 has changed since this design was opened or saved. Save over that line? "
     "What was changed on it is lost.",
     Platform::Answer::No},
    {designs::SaveQuestion::FileChanged,
     "%1 has changed since this design was opened or saved, and line %2 no longer holds it. "
     "Save over the whole file? What was changed there is lost.",
     Platform::Answer::No},
};

// Null for a kind without an entry in the table; save() then goes on without asking.
const Question* QuestionFor(designs::SaveQuestion kind) {
    for (const Question& question : kQuestions)
        if (question.kind == kind) return &question;
    return nullptr;
}

// Each call makes a new writer, from the factory if one is set.
std::unique_ptr<files::FileWriter> NewWriter() {
    return WriterFactory() ? WriterFactory()() : std::make_unique<files::SafeFile>();
}

// Only the first local file counts; further files and remote addresses are ignored. An empty
// result means there is nothing to open.
QString DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

} // namespace

// The temporary writer lives until WriteDesignFile returns. On failure the user has been told
// before false comes back, so callers need not report it again.
bool DesignCommands::write(const QString& path, const std::string& bytes) {
    std::string message;
    if (designs::WriteDesignFile(Local(path), bytes, *NewWriter(), message)) return true;
    Tell(&window_, QStringLiteral("Save Design"), ToQString(message));
    return false;
}

// Writes the design back to its own file, or asks for a path when none is held. The document
// counts as saved only after the write has succeeded: a fault, a refused question or a failed
// write returns false with the modified mark still on.
bool DesignCommands::save() {
    if (!document_.held()) return saveAs();
    const QString title = QStringLiteral("Save Design");
    const CheckerDescription* own = checker();
    if (own == nullptr) return false;
    // Taken before the draft, as the question names the line last read or written.
    const std::uint64_t line = document_.row().line;
    designs::SaveDraft draft = document_.draftSave(shown_(CheckerColumns(*own)), DesignCheckers());
    if (!draft.fault.empty()) {
        Tell(&window_, title, ToQString(draft.fault));
        return false;
    }
    if (const Question* question = QuestionFor(draft.question);
        question != nullptr &&
        !CurrentPlatform().confirm(
            &window_, title, QString::fromLatin1(question->text).arg(path(), QString::number(line)),
            question->byDefault))
        return false;
    if (!write(path(), draft.bytes)) return false;
    // The bytes are handed over only now, since write() still needed them.
    document_.saved(std::move(draft.bytes), DesignCheckers());
    window_.setWindowModified(false);
    RememberRecent(path());
    return true;
}

bool DesignCommands::saveAs() {
    const QString title = QStringLiteral("Save Design");
    const CheckerDescription* own = checker();
    if (own == nullptr) {
        Tell(&window_, title, QStringLiteral("This checker keeps no designs in files."));
        return false;
    }
    // Suggests the held file, else the checker's id with .csv in the folder of the latest recent
    // design, or in the home folder when there is none.
    QString start = path();
    if (start.isEmpty()) {
        const QString recent = RecentDesigns().value(0);
        const QDir folder = recent.isEmpty() ? QDir::home() : QFileInfo(recent).dir();
        start = folder.filePath(ToQString(own->id) + QStringLiteral(".csv"));
    }
    // From here on this name hides the method path(), so the held path had to be read above.
    const QString path = CurrentPlatform().askDesignPath(&window_, true, start);
    if (path.isEmpty()) return false;
    designs::SaveDraft draft = document_.draftSaveAs(*own, shown_(CheckerColumns(*own)));
    if (!draft.fault.empty()) {
        Tell(&window_, title, ToQString(draft.fault));
        return false;
    }
    if (!write(path, draft.bytes)) return false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The absolute path is stored, which lets HeldAlready recognise the file later. If the
    // document does not take the bytes, the title, mark and recent designs stay as they are,
    // although the file has been written.
    if (!document_.savedAs(Local(absolute), std::move(draft.bytes), DesignCheckers(), *own))
        return false;
    showHeld();
    RememberRecent(absolute);
    return true;
}

// Tells whether the window may give up its design; an unmodified one goes without a question. The
// answer Save counts only if the save succeeds, so cancelling the path or a failed write keeps the
// window.
bool DesignCommands::mayLeave() {
    if (!document_.modified()) return true;
    // The question can come from an open command in another window, so the window it concerns is
    // brought forward first.
    BringToFront(&window_);
    switch (CurrentPlatform().askSaveChanges(
        &window_, QStringLiteral("Save Design"),
        QStringLiteral("The design from %1 has changed. Save it?").arg(shownName()))) {
    case Platform::SaveChanges::Save:
        return save();
    case Platform::SaveChanges::Discard:
        return true;
    case Platform::SaveChanges::Cancel:
        break;
    }
    return false;
}

bool DesignCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) return false;
    switch (event->type()) {
    case QEvent::Close:
        // False passes the event on and the window closes as usual. Otherwise the event is ignored
        // and stopped here, which keeps the window open.
        if (mayLeave()) return false;
        event->ignore();
        return true;
    case QEvent::DragEnter: {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        if (DroppedFile(enter->mimeData()).isEmpty()) return false;
        // Qt delivers the drop only if the drag was accepted on entering.
        enter->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // The path is copied out now, because the dropped data is not to be relied on after the
        // event.
        const QString path = DroppedFile(drop->mimeData());
        if (path.isEmpty()) return false;
        drop->acceptProposedAction();
        // After the drop has ended: opening may put a fresh window in this one's place.
        QTimer::singleShot(0, this, [this, path] { open(path); });
        return true;
    }
    default:
        return false;
    }
}

} // namespace springcheck::ui
