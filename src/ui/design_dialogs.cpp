// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's dialogs for designs in files, each built when first asked for: the file
// chooser, the question before a modified design is left, and the list of a catalogue's
// designs, picked with the keyboard or the mouse.
#include "ui/accessibility.h"
#include "ui/platform.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace springcheck::ui {

namespace {

const QString kFilter = QStringLiteral("CSV files (*.csv);;All files (*)");

// The rows as a table, read by the view only where it shows them: a catalogue of ten
// thousand designs costs no widget per row.
class DesignRows final : public QAbstractTableModel {
public:
    DesignRows(const QStringList& columns, const std::vector<QStringList>& rows)
        : columns_(columns), rows_(rows) {}
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : int(columns_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        const QStringList& row = rows_[std::size_t(index.row())];
        return index.column() < row.size() ? row[index.column()] : QString();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
        return section < columns_.size() ? columns_[section] : QString();
    }

private:
    const QStringList& columns_;
    const std::vector<QStringList>& rows_;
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

int Platform::chooseDesign(QWidget* parent, const QString& title, const QStringList& columns,
                           const std::vector<QStringList>& rows) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("DesignList"));
    dialog.setWindowTitle(title);
    ExposeAsFrame(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    DesignRows model(columns, rows);
    auto* view = new QTableView(&dialog);
    view->setObjectName(QStringLiteral("DesignRows"));
    view->setModel(&model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Measured on the first rows only, so a long catalogue opens as fast as a short one.
    view->horizontalHeader()->setResizeContentsPrecision(50);
    view->resizeColumnsToContents();
    layout->addWidget(view);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(view, &QTableView::activated, &dialog, &QDialog::accept);
    if (!rows.empty()) view->selectRow(0);
    view->setFocus();
    int width = 0;
    for (int k = 0; k < model.columnCount({}); ++k) width += view->columnWidth(k);
    // Never wider than the screen it opens on, at any display scale.
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const int room = screen != nullptr ? screen->availableGeometry().width() * 9 / 10 : 1000;
    dialog.resize(std::min({width + 60, 1000, room}), 360);
    if (dialog.exec() != QDialog::Accepted) return -1;
    const QModelIndexList chosen = view->selectionModel()->selectedRows();
    return chosen.isEmpty() ? -1 : chosen.constFirst().row();
}

} // namespace springcheck::ui
