// SPDX-License-Identifier: GPL-3.0-or-later
// A platform for tests: prompts answer from queues, printer and clipboard only record
// what they were given, and every failure can be switched on. The printer answers at once,
// unless a test holds its jobs to answer them later, or never.
#pragma once

#include "ui/platform.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace springcheck::ui {

class FakePlatform : public Platform {
public:
    struct Prompt {
        QString message;
        QString title;
        QString preset;
    };
    struct Failure {
        QString title;
        QString message;
    };

    // Answers of askText, first in first out; an empty queue answers the preset (OK).
    std::deque<QString> textAnswers;
    std::vector<Prompt> prompts;

    // Answers of chooseColor; nullopt is Cancel. An empty queue cancels.
    std::deque<std::optional<QColor>> colorAnswers;
    std::vector<QColor> colorInitials;

    int beeps = 0;

    QString clipboard;
    int clipboardSets = 0;
    bool clipboardFails = false;

    bool defaultPrinter = true;
    bool printFails = false;
    // Why a failing printer fails the job (the end of the message's sentence).
    static QString DefaultPrintFailure() {
        return QStringLiteral("the default printer reported an error.");
    }
    QString printFailure = DefaultPrintFailure();
    std::vector<PrintJob> printed;
    // Runs inside printOnDefault, before the job is recorded: lets a test look at the
    // window while it is being printed.
    std::function<void(const PrintJob&)> onPrint;

    // With holdPrints, a job on the printer waits in `held` for the test to answer it,
    // as a print system that takes its time, hangs or fails in the middle of the job does.
    struct HeldPrint {
        PrintJob job;
        PrintDone done;
        bool withdrawn = false;
        bool answered = false;
    };
    bool holdPrints = false;
    std::vector<std::shared_ptr<HeldPrint>> held;
    // Answers a held job, withdrawn or not: a late answer is the caller's to ignore.
    void answerHeld(std::size_t i, const PrintOutcome& outcome) {
        const std::shared_ptr<HeldPrint> job = held.at(i);
        job->answered = true;
        if (job->done) job->done(outcome);
    }

    bool confirmAnswer = true;
    std::vector<QString> confirmQuestions;
    std::vector<Answer> confirmDefaults; // by question

    QString pdfPath;
    std::vector<QString> pdfSuggestions;

    std::vector<Failure> failures;

    QImage clipboardImage;
    QString picturePath; // the answer of askPicturePath; empty is Cancel
    std::vector<QString> pictureSuggestions;

    FakePlatform() { SetPlatform(this); }
    ~FakePlatform() override { SetPlatform(nullptr); }
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    QString askText(QWidget*, const QString& message, const QString& title,
                    const QString& preset) override {
        prompts.push_back({message, title, preset});
        if (textAnswers.empty()) return preset;
        QString answer = textAnswers.front();
        textAnswers.pop_front();
        return answer;
    }

    std::optional<QColor> chooseColor(QWidget*, const QColor& initial) override {
        colorInitials.push_back(initial);
        if (colorAnswers.empty()) return std::nullopt;
        std::optional<QColor> answer = colorAnswers.front();
        colorAnswers.pop_front();
        return answer;
    }

    void beep() override { ++beeps; }

    bool setClipboardText(const QString& text) override {
        if (clipboardFails) return false;
        clipboard = text;
        ++clipboardSets;
        return true;
    }

    std::shared_ptr<PrintTicket> printOnDefault(const PrintJob& job, PrintDone done) override {
        auto ticket = std::make_shared<Ticket>();
        if (!defaultPrinter) {
            done({PrintOutcome::Kind::NoPrinter, {}});
            return ticket;
        }
        if (onPrint) onPrint(job);
        if (holdPrints) {
            ticket->job = std::make_shared<HeldPrint>(HeldPrint{job, std::move(done)});
            held.push_back(ticket->job);
            return ticket;
        }
        if (printFails) {
            done({PrintOutcome::Kind::Failed, printFailure});
            return ticket;
        }
        printed.push_back(job);
        done({PrintOutcome::Kind::Printed, {}});
        return ticket;
    }

    bool confirm(QWidget*, const QString&, const QString& question, Answer byDefault) override {
        confirmQuestions.push_back(question);
        confirmDefaults.push_back(byDefault);
        return confirmAnswer;
    }

    QString askPdfPath(QWidget*, const QString& suggestedName) override {
        pdfSuggestions.push_back(suggestedName);
        return pdfPath;
    }

    void tellFailure(QWidget*, const QString& title, const QString& message) override {
        failures.push_back({title, message});
    }

    bool setClipboardImage(const QImage& image) override {
        if (clipboardFails) return false;
        clipboardImage = image;
        ++clipboardSets;
        return true;
    }

    QString askPicturePath(QWidget*, const QString& suggestedName) override {
        pictureSuggestions.push_back(suggestedName);
        return picturePath;
    }

    struct Ticket final : PrintTicket {
        std::shared_ptr<HeldPrint> job;
        void withdraw() override {
            if (job) job->withdrawn = true;
        }
    };

    // Helpers for assertions.
    const QString* printedText(size_t i = 0) const {
        if (i >= printed.size()) return nullptr;
        return std::get_if<QString>(&printed[i].content);
    }
    const QImage* printedImage(size_t i = 0) const {
        if (i >= printed.size()) return nullptr;
        return std::get_if<QImage>(&printed[i].content);
    }
};

} // namespace springcheck::ui
