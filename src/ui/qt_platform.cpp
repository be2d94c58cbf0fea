// SPDX-License-Identifier: GPL-3.0-or-later
// The real platform: Qt's dialogs, clipboard, beep and the system's default printer.
#include "ui/platform.h"
#include "ui/print_cups.h"
#include "ui/report_output.h"
#include "ui/single_line.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QMimeData>
#include <QStandardPaths>
#include <QStyle>

#include <algorithm>

namespace springcheck::ui {

namespace {

Q_LOGGING_CATEGORY(lcOutput, "springcheck.output")

class QtPlatform final : public Platform {
public:
    QString askText(QWidget* parent, const QString& message, const QString& title,
                    const QString& preset) override {
        QInputDialog dialog(parent);
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setWindowTitle(title);
        dialog.setLabelText(message);
        dialog.setTextValue(preset);
        if (auto* edit = dialog.findChild<QLineEdit*>()) {
            KeepSingleLine(edit); // a caption is one line, whatever is pasted
            // Wide enough for the whole preset: its frame, 2 px of the box's own on each side,
            // the caret, and a little room to type on.
            const int frame =
                edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
            const QFontMetrics metrics = edit->fontMetrics();
            const int wide = metrics.horizontalAdvance(preset) + 2 * frame + 4 + 1 +
                             2 * metrics.averageCharWidth();
            edit->setMinimumWidth(std::max(edit->minimumWidth(), wide));
        }
        // Cancel is the empty text, whatever the field held.
        return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
    }

    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override {
        const QColor color = QColorDialog::getColor(initial, parent);
        if (!color.isValid()) return std::nullopt;
        return color;
    }

    void beep() override { QApplication::beep(); }

    bool setClipboardText(const QString& text) override {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard == nullptr) return false;
        clipboard->clear();
        // Plain text only, so no earlier picture or rich text survives beside it.
        auto* mime = new QMimeData;
        mime->setText(text);
        clipboard->setMimeData(mime);
        // Another program may hold the clipboard: only a read-back proves it took.
        return clipboard->text() == text;
    }

    bool setClipboardImage(const QImage& image) override {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard == nullptr) return false;
        clipboard->clear();
        auto* mime = new QMimeData;
        mime->setImageData(image);
        clipboard->setMimeData(mime);
        return clipboard->mimeData() != nullptr && clipboard->mimeData()->hasImage();
    }

    QString askPicturePath(QWidget* parent, const QString& suggestedName) override {
        QString start = suggestedName;
        if (QFileInfo(start).isRelative()) {
            QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
            if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
            start = QDir(folder).filePath(suggestedName);
        }
        const QStringList filters = {QObject::tr("SVG pictures (*.svg)"),
                                     QObject::tr("PNG pictures (*.png)"),
                                     QObject::tr("PDF files (*.pdf)")};
        QFileDialog dialog(parent, QObject::tr("Save the Diagram"), start);
        dialog.setNameFilters(filters);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("svg"));
        // The suffix follows the chosen kind, before the dialog asks about overwriting.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, filters](const QString& filter) {
                             static const char* const suffixes[] = {"svg", "png", "pdf"};
                             const qsizetype i = filters.indexOf(filter);
                             if (i >= 0) dialog.setDefaultSuffix(QLatin1String(suffixes[i]));
                         });
        dialog.selectFile(start);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }

    std::shared_ptr<PrintTicket> printOnDefault(const PrintJob& job, PrintDone done) override {
        // Qt renders the pages on this thread; libcups submits them on a thread of its own
        // (QPrinter would ask CUPS for the default printer here, and wait on it).
        return PrintOnDefaultPrinter(
            job.name,
            [job](const PrintTarget& target) {
                return RenderPdf(job, target.pageSize.value_or(DefaultPageSize()));
            },
            std::move(done));
    }

    bool confirm(QWidget* parent, const QString& title, const QString& question,
                 Answer byDefault) override {
        return QMessageBox::question(parent, title, question, QMessageBox::Yes | QMessageBox::No,
                                     byDefault == Answer::Yes ? QMessageBox::Yes
                                                              : QMessageBox::No) ==
               QMessageBox::Yes;
    }

    QString askPdfPath(QWidget* parent, const QString& suggestedName) override {
        QString start = suggestedName;
        if (QFileInfo(start).isRelative()) {
            QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
            start = QDir(folder).filePath(suggestedName);
        }
        QFileDialog dialog(parent, QObject::tr("Save as PDF"), start,
                           QObject::tr("PDF files (*.pdf)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The suffix is added before the dialog asks about overwriting, not after.
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        dialog.selectFile(start);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }

    void tellFailure(QWidget* parent, const QString& title, const QString& message) override {
        // Also on the log, where the print system's words can be read again.
        qCWarning(lcOutput).noquote() << title + QStringLiteral(": ") + message;
        QMessageBox::warning(parent, title, message);
    }
};

Platform* installed = nullptr;

} // namespace

Platform& CurrentPlatform() {
    static QtPlatform real;
    return installed != nullptr ? *installed : real;
}

void SetPlatform(Platform* platform) {
    installed = platform;
}

} // namespace springcheck::ui
