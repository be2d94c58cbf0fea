// SPDX-License-Identifier: GPL-3.0-or-later
// The window every checker runs in, built from its CheckerDefinition and driven by its
// CheckerModel: focus highlight, change handling with the diameter interlock, rewrite on
// lost focus, return of the focus to the units, unit captions, error colours, the menu bar
// and the File commands. Widget events feed the model; the model's output is written back.
// The design as a document, with its file, is its DesignCommands' (design_file.h).
#pragma once

#include "form/checker_definition.h"
#include "form/checker_model.h"
#include "form/design_typing.h"
#include "form/input_session.h"
#include "ui/fonts.h"

#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QMainWindow>
#include <QPalette>
#include <QPointer>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace springcheck::designs {
class CheckerColumns;
struct CheckerDescription;
}

namespace springcheck::ui {
class DiagramWindow;
}

namespace springcheck::ui {

class DesignCommands;

class CheckerWindow : public QMainWindow,
                      private form::ControlStates,
                      private form::SessionControls,
                      private form::DesignKeys {
    Q_OBJECT

public:
    // Builds the controls, runs the load step and puts the focus on the selected units
    // option. The definition must outlive the window. Deletes itself when closed.
    CheckerWindow(const form::CheckerDefinition& definition, std::unique_ptr<form::CheckerModel> model);
    ~CheckerWindow() override;

    const form::CheckerDefinition& definition() const { return def_; }
    form::CheckerModel& model() { return *model_; }
    QWidget* clientArea() const;

    // The control of that name ("WirDia", "Label1(3)"); nullptr when there is none.
    QWidget* control(std::string_view name) const;
    template <class T> T* control(std::string_view name) const {
        return qobject_cast<T*>(control(name));
    }
    // The menu bar entry or menu item of that name ("mnuFile", "MnuScrprnt").
    QAction* menuAction(std::string_view name) const;

    void run(form::Command command, std::string_view target = {});

    // The load diagram's window; nullptr until "&Diagram" first opens it.
    DiagramWindow* diagramWindow() const;

    // The texts of every box, label and list, by control name, as a report copies them.
    WindowSnapshot snapshot() const;

    // The design's commands and document: its file, Open, Save, Save As.
    DesignCommands& designCommands() const { return *designs_; }
    // The design as the window shows it: one text per input column of `columns`.
    std::vector<std::string> designValues(const designs::CheckerColumns& columns);
    // Types a design in as the batch checker types it into a window without a display
    // (form::TypeDesign; design_file.cpp).
    void enterDesign(const std::vector<form::DesignEntry>& entries);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The two colours of a widget that the window sets, and the palette roles they use.
    struct Paint {
        QWidget* widget = nullptr;
        QPalette::ColorRole foreRole = QPalette::WindowText;
        QPalette::ColorRole backRole = QPalette::Window;
        QColor fore;
        QColor back;
        // Touches the palette only when a colour changes.
        void set(const QColor& newFore, const QColor& newBack);
        void setBack(const QColor& newBack) { set(fore, newBack); }
    };
    struct Box {
        QLineEdit* edit = nullptr;
        Paint paint;
        Mark mark = Mark::Keep; // the pair last set; Keep while none has been
        QFont design;           // the designed font, which a written text may narrow
        const LineMeasure* designWidth = nullptr;
        bool narrowed = false; // showing a narrower font than designed
        int room = -1;         // pixels of text the box shows; measured on the first write
        bool result = false;   // no input: a screen reader is told it is a result
    };
    // A box's name for a screen reader, from the words of these controls and a unit label.
    struct Spoken {
        const form::SpokenBox* def = nullptr;
        QLineEdit* edit = nullptr;
        std::vector<QWidget*> labels;
        QLabel* unit = nullptr;
    };
    struct Input {
        const form::InputDef* def = nullptr;
        Box* box = nullptr;
        std::size_t index = 0; // in the definition's inputs and the session
    };
    struct Option {
        QRadioButton* button = nullptr;
        Paint paint;
        bool selected = false;
        const form::OptionLink* link = nullptr;
        Box* linkBox = nullptr;
    };
    // Where each slot of a recalculation's output went last time, so that the keystroke
    // path resolves no name while the output keeps its order.
    template <class T> struct Slot {
        std::string name;
        T* target = nullptr;
    };

    // ControlStates
    const bool* optionSelected(std::string_view option) const override;
    const int* listPosition(std::string_view list) const override;
    const std::string* inputText(std::string_view box) const override;
    // SessionControls
    std::string text(std::size_t input) const override;
    void writeText(std::size_t input, std::string_view text) override;
    void apply(const RecalcOutput& output) override;
    // DesignKeys (design_file.cpp): the steps of enterDesign.
    void clickOption(std::string_view option) override;
    void chooseEntry(std::string_view list, int position) override;
    void typeBox(std::string_view box, std::string_view text) override;
    void leaveBox() override;

    void build();
    QWidget* makeControl(const form::ControlDef& def, QWidget* parent);
    void buildMenus();
    void bindInputs();
    void connectControls();
    void load();

    void onChanged(Input& input, const QString& text);
    void onFocusIn(Input& input);
    void onFocusOut(Input& input);
    void onFocusIn(Option& option);
    void onFocusOut(Option& option);
    void onClicked(Option& option);
    void focusLeft(QObject* control);
    void returnFocusToUnits();
    void focusSelectedUnits();
    void setUnitCaptions(bool metric);
    void fitCaption(QLabel* label);

    void recalc();
    void setMark(Box& box, Mark mark);

    // For a screen reader (window_speech.cpp): each box named by its labels and unit, results
    // and boxes out of limits described so, the error label announced with each beep.
    void bindSpeech();
    void speakNames();
    void describe(const Box& box);
    QColor formBack() const;

    void details(bool print);
    void screenPrint();
    void showDiagram();

    // Redo (clearing.cpp): empties the boxes of the clear order, recalculates once more and
    // puts the focus on the selected units option.
    void clear();
    // Colors (color_scheme.cpp): the chosen background on the window, its caption labels, its
    // named labels, frames and option buttons, then the highlight on the focused control.
    void chooseColors();
    void setBack(QWidget* widget, const QColor& color);

    // Tells the design's commands of a user's edit: of the input `typed`, or of an option,
    // the list or Redo.
    void designEdited(const Input* typed = nullptr);

    // A write by the program: the box shows the start of its text, as a written text box
    // does, in a narrower face where the designed one cannot show it whole.
    void writeText(Box& box, const QString& text);

    const form::CheckerDefinition& def_;
    std::unique_ptr<form::CheckerModel> model_;
    QWidget* client_ = nullptr;
    QSize clientSize_;

    std::map<std::string, QWidget*, std::less<>> byName_;
    std::map<std::string, QAction*, std::less<>> actions_;
    std::deque<Box> boxes_;
    std::map<std::string, Box*, std::less<>> boxByName_;
    std::map<std::string, QLabel*, std::less<>> labelByName_;
    std::deque<Input> inputs_;
    std::vector<Input*> inputAt_; // by place in the definition's inputs; nullptr: no box
    std::unique_ptr<form::InputSession> session_;
    std::deque<Option> options_;
    std::map<std::string, Option*, std::less<>> optionByName_;
    std::unordered_map<QObject*, Input*> inputOf_;
    std::unordered_map<QObject*, Option*> optionOf_;
    std::map<std::string, QComboBox*, std::less<>> lists_;
    std::deque<int> listPositions_;
    std::map<std::string, int*, std::less<>> listPositionOf_;
    std::vector<std::pair<QLabel*, const form::UnitCaption*>> unitLabels_;
    std::unordered_map<QLabel*, QFont> labelFonts_; // each label's designed font
    std::vector<QKeySequence> shortcuts_;

    Option* imperial_ = nullptr;
    Option* metric_ = nullptr;
    QLineEdit* screenPrintBox_ = nullptr;
    // The input or option whose got-focus ran last and whose lost-focus has not run yet.
    QObject* focused_ = nullptr;

    DesignCommands* designs_ = nullptr; // a child of the window

    std::vector<Slot<Box>> textSlots_;
    std::vector<Slot<Box>> markSlots_;
    std::vector<Slot<QLabel>> captionSlots_;

    QPointer<DiagramWindow> diagram_;

    std::vector<Spoken> spoken_;
    QLabel* errorLabel_ = nullptr;

    QColor highlight_;
    QColor windowBack_;
    QColor errorFore_;
    QColor errorBack_;
    QColor normalFore_;
    QColor normalBack_;
};

// A new, loaded window of the described checker, not yet shown; it deletes itself when closed.
CheckerWindow* CreateCheckerWindow(const designs::CheckerDescription& checker);

} // namespace springcheck::ui
