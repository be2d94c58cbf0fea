// SPDX-License-Identifier: GPL-3.0-or-later
// The design commands of every checker window: Open, Save, Save As, the recent designs, the
// question before a modified design is left, and a file dropped on the window. The toolkit-
// free library of files of designs reads, checks and writes; this file only asks, tells and
// types the design in.
#include "ui/design_file.h"
#include "ui/design_list.h"

#include "core/numeric_text.h"
#include "ui/checker_window.h"
#include "ui/platform.h"
#include "ui/shell.h"
#include "ui/text.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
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

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace springcheck::ui {

namespace {

using designs::CheckerDescription;
using designs::CatalogueRow;
using designs::CheckerColumns;
using designs::ColumnKind;
using designs::DesignCatalogue;

constexpr char kRecentKey[] = "recentDesigns";

std::vector<const CheckerDescription*>& Registered() {
    static std::vector<const CheckerDescription*> checkers;
    return checkers;
}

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

std::string Local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString Shown(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void Tell(QWidget* parent, const QString& title, const QString& message) {
    CurrentPlatform().tellFailure(parent, title, message);
}

const CheckerDescription* CheckerById(std::string_view id) {
    for (const CheckerDescription* checker : Registered())
        if (checker->id == id) return checker;
    return nullptr;
}

// The bytes of a UTF-8 character from its first byte.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The list of a catalogue's designs: the line, the file's own columns, the main inputs.
int ChooseRow(QWidget* parent, const QString& path, const DesignCatalogue& file) {
    return CurrentPlatform().chooseDesign(
        parent, QStringLiteral("Open Design - %1").arg(QFileInfo(path).fileName()),
        CatalogueList(file));
}

} // namespace

void RegisterDesignChecker(const CheckerDescription& checker) {
    for (const CheckerDescription* known : Registered())
        if (known == &checker) return;
    Registered().push_back(&checker);
}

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
    std::optional<DesignCatalogue> file =
        DesignCatalogue::Open(Local(path), DesignCheckers(), *checker, message);
    if (!file) {
        Tell(parent, title, Shown(message));
        return nullptr;
    }
    std::size_t index = 0;
    if (line != 0) {
        const CatalogueRow* row = file->rowAt(line);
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
        index = static_cast<std::size_t>(row - file->rows().data());
    } else if (file->rows().size() > 1) {
        const int chosen = ChooseRow(parent, path, *file);
        if (chosen < 0 || std::size_t(chosen) >= file->rows().size()) return nullptr;
        index = std::size_t(chosen);
    }
    const CatalogueRow& row = file->rows()[index];
    // The window that holds the row's checker now gives up its design first.
    if (auto* holder = qobject_cast<CheckerWindow*>(FindChecker(row.checker->id));
        holder != nullptr && !holder->mayLeaveDesign())
        return nullptr;
    auto* window = qobject_cast<CheckerWindow*>(ShowFreshChecker(row.checker->id));
    if (window == nullptr) return nullptr;
    window->enterDesign(file->entries(row));
    const QString absolute = QFileInfo(path).absoluteFilePath();
    window->holdDesign({absolute, std::move(file), index});
    RememberRecent(absolute);
    return window;
}

// ---------------------------------------------------------------------------------------
// The window's side

void CheckerWindow::buildDesignItems(QMenu* file) {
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
    for (const Item& item : items) {
        QAction* action = file->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(ToQString(item.name));
        action->setShortcut(item.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action); // the shortcut works while the menu is closed
        actions_[std::string(item.name)] = action;
        const std::string_view name = item.name;
        connect(action, &QAction::triggered, this, [this, name] {
            if (name == kOpenDesignItem)
                openDesign();
            else if (name == kSaveDesignItem)
                saveDesign();
            else
                saveDesignAs();
        });
    }
    QMenu* recent = file->addMenu(QStringLiteral("&Recent Designs"));
    recent->setObjectName(ToQString(kRecentDesignsItem));
    recent->menuAction()->setObjectName(ToQString(kRecentDesignsItem));
    actions_[std::string(kRecentDesignsItem)] = recent->menuAction();
    // Read from the configuration when the menu opens, not at start-up.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] {
        recent->clear();
        const QStringList paths = RecentDesigns();
        if (paths.isEmpty()) recent->addAction(QStringLiteral("(none)"))->setEnabled(false);
        for (int k = 0; k < paths.size(); ++k) {
            const QString path = paths[k];
            QAction* action = recent->addAction(QStringLiteral("&%1 %2").arg(k + 1).arg(path));
            connect(action, &QAction::triggered, this, [this, path] {
                if (!QFileInfo(path).isFile()) {
                    ForgetRecent(path);
                    Tell(this, QStringLiteral("Recent Designs"),
                         QStringLiteral("%1 is gone; it is taken off the recent designs.")
                             .arg(path));
                    return;
                }
                openDesignFile(path);
            });
        }
    });
    file->addSeparator();
}

void CheckerWindow::openDesign() {
    QString start = document_ != nullptr ? document_->path : RecentDesigns().value(0);
    if (start.isEmpty()) start = QDir::homePath();
    const QString path = CurrentPlatform().askDesignPath(this, false, start);
    if (!path.isEmpty()) openDesignFile(path);
}

bool CheckerWindow::openDesignFile(const QString& path, std::uint64_t line) {
    const CheckerDescription* checker = designChecker();
    return OpenDesignFile(this, checker != nullptr ? checker->id : std::string_view(), path,
                          line) != nullptr;
}

QString CheckerWindow::designPath() const {
    return document_ != nullptr ? document_->path : QString();
}

const CheckerDescription* CheckerWindow::designChecker() const {
    for (const CheckerDescription* checker : Registered())
        if (&checker->definition() == &def_) return checker;
    return nullptr;
}

void CheckerWindow::designEdited(const Input* typed) {
    if (typed != nullptr && (typed->def->change == form::ChangeKind::OutsideDia ||
                             typed->def->change == form::ChangeKind::MeanDia ||
                             typed->def->change == form::ChangeKind::InsideDia))
        typedDiameter_ = typed->def->box;
    if (document_ != nullptr) setWindowModified(true);
}

void CheckerWindow::holdDesign(DesignDocument document) {
    document_ = std::make_unique<DesignDocument>(std::move(document));
    QString name = QFileInfo(document_->path).fileName();
    if (document_->file && document_->file->rows().size() > 1)
        name += QStringLiteral(":%1").arg(document_->file->rows()[document_->row].line);
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(name, ToQString(def_.caption)));
    setWindowModified(false);
}

void CheckerWindow::enterDesign(const std::vector<form::HeadlessWindow::Entry>& entries) {
    const auto leaveBox = [this] {
        if (auto it = inputOf_.find(focused_); it != inputOf_.end()) focusLeft(focused_);
    };
    for (std::string_view control : def_.tabOrder) {
        for (const form::HeadlessWindow::Entry& entry : entries) {
            if (entry.control != control) continue;
            if (auto option = optionByName_.find(control); option != optionByName_.end()) {
                if (option->second->selected) continue;
                leaveBox();
                option->second->button->setChecked(true);
                onClicked(*option->second);
            } else if (auto list = lists_.find(control); list != lists_.end()) {
                leaveBox();
                if (entry.position >= 0 && entry.position < list->second->count())
                    list->second->setCurrentIndex(entry.position);
            } else if (auto box = boxByName_.find(control); box != boxByName_.end()) {
                auto in = inputOf_.find(box->second->edit);
                if (in == inputOf_.end()) continue;
                leaveBox();
                Input& input = *in->second;
                onFocusIn(input);
                // Key by key, as the user types it.
                const std::string_view text = entry.text;
                for (std::size_t at = 0; at < text.size();) {
                    at = std::min(text.size(), at + SequenceLength(std::uint8_t(text[at])));
                    input.box->edit->setText(QString::fromUtf8(text.data(), qsizetype(at)));
                }
                onFocusOut(input);
            }
        }
    }
    leaveBox();
}

std::vector<std::string> CheckerWindow::designValues() {
    const CheckerDescription* checker = designChecker();
    if (checker == nullptr) return {};
    // A box being edited is saved as it reads once left, rewritten in its mask; the window
    // itself is left as it is.
    const Input* editing = nullptr;
    if (auto it = inputOf_.find(focused_); it != inputOf_.end()) editing = it->second;
    const CheckerColumns columns(*checker);
    std::vector<std::string> values;
    for (const designs::Column& column : columns.inputs()) {
        std::string value;
        switch (column.kind) {
        case ColumnKind::Checker:
            value = checker->id;
            break;
        case ColumnKind::Option:
            for (const designs::Choice& choice : column.choices)
                if (auto it = optionByName_.find(choice.control);
                    it != optionByName_.end() && it->second->selected)
                    value = choice.spelling;
            break;
        case ColumnKind::List:
            if (!column.choices.empty())
                if (const int* position = listPosition(column.choices.front().control);
                    position != nullptr && *position >= 0 &&
                    std::size_t(*position) < column.choices.size())
                    value = column.choices[std::size_t(*position)].spelling;
            break;
        case ColumnKind::Box:
            if (auto it = boxByName_.find(column.name); it != boxByName_.end())
                value = it->second->edit->text().toStdString();
            if (editing != nullptr && editing->def->box == column.name &&
                !editing->def->rewriteMask.empty() && !value.empty()) {
                const double* number = model_->value(column.name);
                value = FormatValue(number != nullptr ? *number : ParseNumber(value),
                                    editing->def->rewriteMask);
            }
            break;
        }
        values.push_back(std::move(value));
    }
    return values;
}

bool CheckerWindow::writeDesign(const QString& path, const std::string& bytes) {
    const QString title = QStringLiteral("Save Design");
    const std::string target = Local(path);
    struct stat info {};
    if (stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        Tell(this, title,
             QStringLiteral("The design was not saved: %1 is not a regular file.").arg(path));
        return false;
    }
    std::unique_ptr<files::FileWriter> writer =
        WriterFactory() ? WriterFactory()() : std::make_unique<files::SafeFile>();
    std::string error;
    if (!files::WriteWhole(*writer, target, bytes, error)) {
        Tell(this, title,
             QStringLiteral("The design was not saved: %1. The file is as it was.")
                 .arg(Shown(error)));
        return false;
    }
    return true;
}

bool CheckerWindow::saveDesign() {
    if (document_ == nullptr || !document_->file) return saveDesignAs();
    const QString title = QStringLiteral("Save Design");
    const CheckerDescription* checker = designChecker();
    if (checker == nullptr) return false;
    DesignCatalogue& file = *document_->file;
    const CatalogueRow& row = file.rows()[document_->row];
    const CheckerColumns& columns = file.columns(row);
    const std::vector<std::string> values = designValues();
    std::string missing;
    // The coil diameter the user typed, else the one the row gave, stays the one it gives,
    // where it can.
    const designs::DesignValues saved = designs::DesignToSave(
        columns, values, file.present(row), missing,
        !typedDiameter_.empty() ? typedDiameter_
                                : designs::GivenDiameter(columns, file.values(row)));
    if (const std::string faults = designs::CheckValues(columns, saved); !faults.empty()) {
        Tell(this, title, QStringLiteral("The design was not saved: %1").arg(Shown(faults)));
        return false;
    }
    if (!missing.empty()) {
        Tell(this, title,
             QStringLiteral("The design was not saved: %1 has no column %2, so its row cannot "
                            "hold the design. Save Design As... saves it to a file of its own.")
                 .arg(document_->path, Shown(missing)));
        return false;
    }
    std::string onDisk;
    std::string error;
    if ((!designs::ReadDesignFile(Local(document_->path), onDisk, error) ||
         onDisk != file.bytes()) &&
        !CurrentPlatform().confirm(
            this, title,
            QStringLiteral("%1 has changed since this design was opened or saved. Save over it? "
                           "What was changed there is lost.")
                .arg(document_->path)))
        return false;
    std::string bytes = file.withRow(row, saved);
    if (!writeDesign(document_->path, bytes)) return false;
    std::string message;
    std::optional<DesignCatalogue> again = DesignCatalogue::Parse(
        Local(document_->path), std::move(bytes), DesignCheckers(), *row.checker, message);
    if (again && again->rows().size() == file.rows().size()) document_->file = std::move(again);
    setWindowModified(false);
    RememberRecent(document_->path);
    return true;
}

bool CheckerWindow::saveDesignAs() {
    const QString title = QStringLiteral("Save Design");
    const CheckerDescription* checker = designChecker();
    if (checker == nullptr) {
        Tell(this, title, QStringLiteral("This checker keeps no designs in files."));
        return false;
    }
    QString start = document_ != nullptr ? document_->path : QString();
    if (start.isEmpty()) {
        const QString recent = RecentDesigns().value(0);
        const QDir folder = recent.isEmpty() ? QDir::home() : QFileInfo(recent).dir();
        start = folder.filePath(ToQString(checker->id) + QStringLiteral(".csv"));
    }
    const QString path = CurrentPlatform().askDesignPath(this, true, start);
    if (path.isEmpty()) return false;
    const CheckerColumns columns(*checker);
    const std::vector<std::string> values = designValues();
    std::string missing;
    std::string_view preferred = typedDiameter_;
    if (preferred.empty() && document_ != nullptr && document_->file) {
        const CatalogueRow& row = document_->file->rows()[document_->row];
        if (row.checker == checker)
            preferred = designs::GivenDiameter(columns, document_->file->values(row));
    }
    const designs::DesignValues saved = designs::DesignToSave(
        columns, values, std::vector<bool>(columns.inputs().size(), true), missing, preferred);
    if (const std::string faults = designs::CheckValues(columns, saved); !faults.empty()) {
        Tell(this, title, QStringLiteral("The design was not saved: %1").arg(Shown(faults)));
        return false;
    }
    std::string bytes = designs::SingleDesignFile(columns, saved);
    if (!writeDesign(path, bytes)) return false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    std::string message;
    std::optional<DesignCatalogue> file = DesignCatalogue::Parse(
        Local(absolute), std::move(bytes), DesignCheckers(), *checker, message);
    if (!file) return false;
    holdDesign({absolute, std::move(file), 0});
    RememberRecent(absolute);
    return true;
}

bool CheckerWindow::mayLeaveDesign() {
    if (document_ == nullptr || !isWindowModified()) return true;
    BringToFront(this);
    switch (CurrentPlatform().askSaveChanges(
        this, QStringLiteral("Save Design"),
        QStringLiteral("The design from %1 has changed. Save it?")
            .arg(QFileInfo(document_->path).fileName()))) {
    case Platform::SaveChanges::Save:
        return saveDesign();
    case Platform::SaveChanges::Discard:
        return true;
    case Platform::SaveChanges::Cancel:
        break;
    }
    return false;
}

void CheckerWindow::closeEvent(QCloseEvent* event) {
    if (!mayLeaveDesign()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

namespace {

QString DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

} // namespace

void CheckerWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CheckerWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // After the drop has ended: opening may put a fresh window in this one's place.
    QTimer::singleShot(0, this, [this, path] { openDesignFile(path); });
}

} // namespace springcheck::ui
