// A platform for tests: prompts answer from queues, printer and clipboard only record
// what they were given, and every failure can be switched on.
#pragma once

#include "ui/platform.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <deque>
#include <functional>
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
    std::vector<PrintJob> printed;
    // Runs inside printOnDefault, before the job is recorded: lets a test look at the
    // window while it is being printed.
    std::function<void(const PrintJob&)> onPrint;

    bool confirmAnswer = true;
    std::vector<QString> confirmQuestions;

    QString pdfPath;
    std::vector<QString> pdfSuggestions;

    std::vector<Failure> failures;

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

    bool hasDefaultPrinter() override { return defaultPrinter; }

    bool printOnDefault(const PrintJob& job) override {
        if (onPrint) onPrint(job);
        if (!defaultPrinter || printFails) return false;
        printed.push_back(job);
        return true;
    }

    bool confirm(QWidget*, const QString&, const QString& question) override {
        confirmQuestions.push_back(question);
        return confirmAnswer;
    }

    QString askPdfPath(QWidget*, const QString& suggestedName) override {
        pdfSuggestions.push_back(suggestedName);
        return pdfPath;
    }

    void tellFailure(QWidget*, const QString& title, const QString& message) override {
        failures.push_back({title, message});
    }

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
