// The platform services a checker window uses: prompt, colour chooser, printer,
// clipboard, beep and failure messages. Behind one interface so tests can answer a
// prompt or count beeps without a person.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>
#include <variant>

class QWidget;

namespace springcheck::ui {

// A document for the printer: plain text (TABs and CR LF line ends) or a picture.
struct PrintJob {
    QString name; // the job's document name
    std::variant<QString, QImage> content;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Modal text prompt with OK and Cancel: the typed text, or the empty text on Cancel.
    virtual QString askText(QWidget* parent, const QString& message, const QString& title,
                            const QString& preset) = 0;
    // Modal colour chooser: the chosen colour, or nullopt when cancelled.
    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) = 0;
    virtual void beep() = 0;
    // Clears every clipboard format, then sets the plain text. False when that failed.
    virtual bool setClipboardText(const QString& text) = 0;

    virtual bool hasDefaultPrinter() = 0;
    // Sends the job to the default printer as a job of its own. False on a printer error.
    virtual bool printOnDefault(const PrintJob& job) = 0;
    // Yes/No question; true for Yes.
    virtual bool confirm(QWidget* parent, const QString& title, const QString& question) = 0;
    // Asks where to save a PDF file; the empty text when cancelled.
    virtual QString askPdfPath(QWidget* parent, const QString& suggestedName) = 0;
    // Tells the user in one message what failed.
    virtual void tellFailure(QWidget* parent, const QString& title, const QString& message) = 0;
};

// The platform in use: the real one unless a test installed another.
Platform& CurrentPlatform();
// Installs a platform (tests); nullptr restores the real one. Not owned.
void SetPlatform(Platform* platform);

} // namespace springcheck::ui
