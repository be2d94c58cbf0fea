// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's dialogs for designs in files, each built when first asked for: the file
// chooser, the question before a modified design is left, and the list of a catalogue's
// designs, filtered as the user types, sorted by any column, picked with the keyboard or the
// mouse.
#include "ui/accessibility.h"
#include "ui/platform.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace springcheck::ui {

namespace {

const QString kFilter = QStringLiteral("CSV files (*.csv);;All files (*)");

// The rows as a table, read by the view only where it shows them: a catalogue of a hundred
// thousand designs costs no widget and no copy per row. The whole text of a cell is its
// tooltip, for a cell too narrow to show it; the sort key reads numbers as numbers.
class DesignRows final : public QAbstractTableModel {
public:
    explicit DesignRows(const DesignList& list) : list_(list) {}
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : list_.rows();
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : list_.columns();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return list_.text(index.row(), index.column());
        if (role == kSortRole) {
            const QString text = list_.text(index.row(), index.column());
            bool number = false;
            const double value = text.toDouble(&number);
            return number ? QVariant(value) : QVariant(text);
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
        return list_.header(section);
    }
    static constexpr int kSortRole = Qt::UserRole;

private:
    const DesignList& list_;
};

// Numbers before texts, each in its own order; the file's order where they are equal.
class SortedRows final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        const QVariant a = left.data(DesignRows::kSortRole);
        const QVariant b = right.data(DesignRows::kSortRole);
        const bool numberA = a.typeId() == QMetaType::Double;
        const bool numberB = b.typeId() == QMetaType::Double;
        if (numberA != numberB) return numberA;
        if (numberA && a.toDouble() != b.toDouble()) return a.toDouble() < b.toDouble();
        if (!numberA) {
            const int order = QString::localeAwareCompare(a.toString(), b.toString());
            if (order != 0) return order < 0;
        }
        return left.row() < right.row();
    }
};

// The filter box and the list share the keyboard: the keys that move through a list go to
// the list from the box, and a text typed in the list goes to the box, so that typing always
// searches every column, never only the list's current one.
class SharedKeys final : public QObject {
public:
    SharedKeys(QObject* parent, QLineEdit* filter, QAbstractItemView* view)
        : QObject(parent), filter_(filter), view_(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == filter_) {
            switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                QCoreApplication::sendEvent(view_, event);
                return true;
            default:
                break;
            }
        } else if (watched == view_) {
            const bool plain =
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
            const QString text = key->text();
            if (plain && !text.isEmpty() && text.at(0).isPrint()) {
                filter_->setFocus(Qt::OtherFocusReason);
                filter_->insert(text);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* filter_;
    QAbstractItemView* view_;
};

} // namespace

QString Platform::askDesignPath(QWidget* parent, bool save, const QString& start) {
    QFileDialog dialog(parent, save ? QStringLiteral("Save Design As")
                                    : QStringLiteral("Open Design"));
    dialog.setNameFilter(kFilter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) dialog.setDefaultSuffix(QStringLiteral("csv"));
    const QFileInfo info(start);
    if (info.isDir()) {
        dialog.setDirectory(start);
    } else {
        dialog.setDirectory(info.absolutePath());
        if (save) dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

Platform::SaveChanges Platform::askSaveChanges(QWidget* parent, const QString& title,
                                               const QString& question) {
    QMessageBox box(QMessageBox::Warning, title, question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChanges::Save;
    case QMessageBox::Discard:
        return SaveChanges::Discard;
    default:
        return SaveChanges::Cancel;
    }
}

int Platform::chooseDesign(QWidget* parent, const QString& title, const DesignList& list) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("DesignList"));
    dialog.setWindowTitle(title);
    ExposeAsFrame(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    auto* filterRow = new QHBoxLayout;
    auto* filter = new QLineEdit(&dialog);
    filter->setObjectName(QStringLiteral("DesignFilter"));
    filter->setPlaceholderText(QStringLiteral("Part number, note or any value"));
    filter->setClearButtonEnabled(true);
    auto* filterLabel = new QLabel(QStringLiteral("&Find:"), &dialog);
    filterLabel->setBuddy(filter);
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(filter);
    layout->addLayout(filterRow);

    DesignRows model(list);
    SortedRows sorted;
    sorted.setSourceModel(&model);
    sorted.setFilterKeyColumn(-1); // every column
    sorted.setFilterCaseSensitivity(Qt::CaseInsensitive);
    auto* view = new QTableView(&dialog);
    view->setObjectName(QStringLiteral("DesignRows"));
    view->setModel(&sorted);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideRight);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Unsorted until a heading is clicked: the file's order, and no sort of a long file.
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view->setSortingEnabled(true);
    // Each column as wide as its longest text in the whole file, up to a limit past which
    // its texts are cut short with the whole text as their tooltip.
    const QFontMetrics metrics = view->fontMetrics();
    const int pad = metrics.averageCharWidth() * 2 + 8;
    const int widest = metrics.averageCharWidth() * 40;
    int width = 0;
    for (int k = 0; k < list.columns(); ++k) {
        const int text = std::max(metrics.horizontalAdvance(list.widest(k)),
                                  view->horizontalHeader()->fontMetrics().horizontalAdvance(
                                      list.header(k)));
        view->setColumnWidth(k, std::min(text + pad, widest));
        width += view->columnWidth(k);
    }
    layout->addWidget(view);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(view, &QTableView::activated, &dialog, &QDialog::accept);
    auto* keys = new SharedKeys(&dialog, filter, view);
    filter->installEventFilter(keys);
    view->installEventFilter(keys);
    // The matches show as the user types; the first of them is the one Return opens.
    QObject::connect(filter, &QLineEdit::textChanged, &dialog, [&sorted, view](const QString& text) {
        sorted.setFilterFixedString(text);
        if (sorted.rowCount() > 0) view->selectRow(0);
    });
    QObject::connect(filter, &QLineEdit::returnPressed, &dialog, [&dialog, view] {
        if (view->selectionModel()->hasSelection()) dialog.accept();
    });
    if (list.rows() > 0) view->selectRow(0);
    view->setFocus();
    // Never wider than the screen it opens on, at any display scale.
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const int room = screen != nullptr ? screen->availableGeometry().width() * 9 / 10 : 1000;
    dialog.resize(std::min({width + 60, 1000, room}), 360);
    if (dialog.exec() != QDialog::Accepted) return -1;
    const QModelIndexList chosen = view->selectionModel()->selectedRows();
    return chosen.isEmpty() ? -1 : sorted.mapToSource(chosen.constFirst()).row();
}

} // namespace springcheck::ui
