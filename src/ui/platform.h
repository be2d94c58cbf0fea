// SPDX-License-Identifier: GPL-3.0-or-later
// The platform services a checker window uses: prompt, colour chooser, printer,
// clipboard, beep and failure messages. Behind one interface so tests can answer a
// prompt or count beeps without a person.
#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QPainter;
class QWidget;

namespace springcheck::ui {

// A picture that a painter draws at its size, so that its lines and texts reach the page
// as such rather than as pixels.
struct PrintDrawing {
    QSizeF size;
    std::function<void(QPainter&)> paint;
};

// A document for the printer: plain text (TABs and CR LF line ends), an image or a drawing.
struct PrintJob {
    QString name; // the job's document name
    std::variant<QString, QImage, PrintDrawing> content;
};

// What became of a job sent to the default printer.
struct PrintOutcome {
    enum class Kind {
        Printed,   // the printer took the job and has not failed it
        NoPrinter, // there is no default printer
        Failed,    // the printer refused the job, or failed it once it had it
    };
    Kind kind = Kind::Printed;
    // For Failed: what went wrong, as the end of a sentence that begins "The details could
    // not be printed: " (the print system's own words included).
    QString reason;
};

using PrintDone = std::function<void(const PrintOutcome&)>;

// A job the platform is working on.
class PrintTicket {
public:
    virtual ~PrintTicket() = default;
    // Gives the job up: its answer need not come any more, and a job the printer accepts
    // after this is cancelled, so nothing prints after the user was told it failed.
    virtual void withdraw() = 0;
};

// The rows of a list of designs, read where the list shows them, so that a catalogue of
// many designs is not copied for it.
class DesignList {
public:
    virtual ~DesignList() = default;
    virtual int rows() const = 0;
    virtual int columns() const = 0;
    virtual QString header(int column) const = 0;
    virtual QString text(int row, int column) const = 0;
    // The column's longest text, which its width is measured from.
    virtual QString widest(int column) const = 0;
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

    // Sends the job to the default printer as a job of its own and returns at once: the
    // print system may take its time or hang, and the window must answer meanwhile. `done`
    // is called once, on the calling thread, with the outcome, unless the job is withdrawn
    // first; it may be called before printOnDefault returns.
    virtual std::shared_ptr<PrintTicket> printOnDefault(const PrintJob& job, PrintDone done) = 0;
    // Yes/No question; true for Yes. `byDefault` is the button that Return presses: No where
    // Yes loses something.
    enum class Answer { Yes, No };
    virtual bool confirm(QWidget* parent, const QString& title, const QString& question,
                         Answer byDefault) = 0;
    // Asks where to save a PDF file; the empty text when cancelled.
    virtual QString askPdfPath(QWidget* parent, const QString& suggestedName) = 0;
    // Tells the user in one message what failed.
    virtual void tellFailure(QWidget* parent, const QString& title, const QString& message) = 0;

    // Designs in files. Not pure: the toolkit's own dialogs unless a platform answers them
    // (design_dialogs.cpp); each is built on first use.
    enum class SaveChanges { Save, Discard, Cancel };
    // The file to open (save: to save to, the toolkit asking before it replaces one), from
    // `start` (a folder or a file); the empty text when cancelled.
    virtual QString askDesignPath(QWidget* parent, bool save, const QString& start);
    // Save, Discard or Cancel, for a modified design about to be left.
    virtual SaveChanges askSaveChanges(QWidget* parent, const QString& title,
                                       const QString& question);
    // The design picked from a list of a catalogue's rows: its row in `list`, or -1 when
    // cancelled. The list filters on every column as the user types, and sorts.
    virtual int chooseDesign(QWidget* parent, const QString& title, const DesignList& list);
    // Clears every clipboard format, then sets the picture. False when that failed.
    virtual bool setClipboardImage(const QImage& /*image*/) { return false; }
    // Asks where to save a picture, as SVG, PNG or PDF (the file name's suffix tells which);
    // the empty text when cancelled.
    virtual QString askPicturePath(QWidget* /*parent*/, const QString& /*suggestedName*/) {
        return {};
    }
};

// The platform in use: the real one unless a test installed another.
Platform& CurrentPlatform();
// Installs a platform (tests); nullptr restores the real one. Not owned.
void SetPlatform(Platform* platform);

} // namespace springcheck::ui
