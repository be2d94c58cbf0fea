// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/checker_window.h"

#include "core/numeric_text.h"
#include "designs/checker_columns.h"
#include "designs/checker_description.h"

#include "ui/accessibility.h"
#include "ui/box_edit.h"
#include "ui/colors.h"
#include "ui/design_file.h"
#include "ui/diagram_window.h"
#include "ui/drag_outline.h"
#include "ui/flat_button.h"
#include "ui/fonts.h"
#include "ui/frame_control.h"
#include "ui/line_control.h"
#include "ui/menu_pointer.h"
#include "ui/platform.h"
#include "ui/report_output.h"
#include "ui/shell.h"
#include "ui/single_line.h"
#include "ui/spring_icon.h"
#include "ui/text.h"
#include "ui/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace springcheck::ui {

namespace {

// Space left below and right of the lowest and rightmost control when the designed size
// is too small to hold them all.
constexpr int kClientMarginTwips = 60;

// Runs its action once, after the mouse button that is down now has been released and its
// click delivered, and then goes.
class ReleaseWatcher : public QObject {
public:
    // It has no parent and lives until a release makes it delete itself, so the action must cope
    // with its target having gone by then.
    explicit ReleaseWatcher(std::function<void()> action) : action_(std::move(action)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // buttons() tells what is still down after this release: with two buttons pressed, only
        // the release of the second one counts. done_ keeps a further release from running the
        // action again before the deferred deletion happens.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton && !done_) {
            done_ = true;
            // The zero timer lets the release reach the pressed control first, so its click is
            // handled before the action runs. The action is copied into the timer's function,
            // which therefore does not need the watcher any more.
            QTimer::singleShot(0, [action = action_] { action(); });
            deleteLater();
        }
        // The release is only observed: returning true would take it from the control and lose its
        // click.
        return false;
    }

private:
    std::function<void()> action_;
    bool done_ = false;
};

// Focus changes that only follow the window being deactivated or a menu opening: the
// control keeps the focus within its window, so nothing of its own lost-focus runs.
bool LeavesFocusInWindow(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

// The style draws the outline of a text box, a list and an option circle in a dark shade of
// the window colour of the control's palette. Pinned on the control, the outline stays as it
// was when Colors recolours the window around it.
void KeepOutline(QWidget* widget) {
    QPalette palette = widget->palette();
    // Only the Window role is replaced; the text and background roles that Paint writes are left
    // as they are.
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    widget->setPalette(palette);
}

// Called when the button is made and again at each toggle, so the tab stop moves along with the
// selection.
void SetTabStop(QRadioButton* button, bool selected) {
    // A group is one tab stop at its selected button; the others are reached by the mouse
    // and the arrow keys.
    button->setFocusPolicy(selected ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

void CheckerWindow::Paint::set(const QColor& newFore, const QColor& newBack) {
    // Writing a palette makes the toolkit update the widget, so equal colours stop here. The test
    // trusts fore and back to match the palette; a colour written past them could make a needed
    // write look unnecessary.
    if (newFore == fore && newBack == back) return;
    QPalette palette = widget->palette();
    palette.setColor(foreRole, newFore);
    palette.setColor(backRole, newBack);
    widget->setPalette(palette);
    fore = newFore;
    back = newBack;
}

CheckerWindow::CheckerWindow(const form::CheckerDefinition& definition,
                             std::unique_ptr<form::CheckerModel> model)
    : def_(definition), model_(std::move(model)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Made before buildMenus, which asks it for its items in the File menu. It gets the design's
    // texts through this callback, so it needs no knowledge of the boxes and lists.
    designs_ = new DesignCommands(*this, def_, [this](const designs::CheckerColumns& columns) {
        return designValues(columns);
    });
    setObjectName(ToQString(def_.windowName));
    setWindowTitle(ToQString(def_.caption));
    setWindowIcon(SpringIcon());

    const QPalette& palette = QApplication::palette();
    // These colours are worked out once from the application's palette and reused at each focus
    // change and mark. The form's own background is not among them: formBack asks the model for it
    // each time.
    highlight_ = ColorFromValue(form::kHighlightColor, palette);
    windowBack_ = ColorFromValue(form::kWindowBackground, palette);
    errorFore_ = ColorFromValue(form::kErrorFore, palette);
    errorBack_ = ColorFromValue(form::kErrorBack, palette);
    normalFore_ = ColorFromValue(form::kNormalFore, palette);
    normalBack_ = ColorFromValue(form::kNormalBack, palette);

    build();
    buildMenus();
    // The designed size covers the client area only, so the bar's height is added. buildMenus has
    // to come first, because the size hint depends on the entries in the bar.
    resize(clientSize_.width(), clientSize_.height() + menuBar()->sizeHint().height());
    // There are no scroll bars: shrunk below its designed size, the window would hide controls.
    setMinimumSize(size());
    // The order from here on matters. bindInputs makes the session that inputText reads, so it
    // comes before the model binds to this window. The signals are connected after the controls
    // have their first texts, so building them sets off no calculation, but before load, whose
    // choice of a material must reach recalc.
    bindInputs();
    bindSpeech();
    model_->bind(*this);
    connectControls();
    load();
    focusSelectedUnits();
}

CheckerWindow::~CheckerWindow() = default;

QWidget* CheckerWindow::clientArea() const {
    return client_;
}

QWidget* CheckerWindow::control(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

QAction* CheckerWindow::menuAction(std::string_view name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

// Hands out the address of the flag that the toggled handler writes, so a model that keeps the
// pointer sees each later selection without asking again. nullptr for a name that is no option.
const bool* CheckerWindow::optionSelected(std::string_view option) const {
    auto it = optionByName_.find(option);
    return it == optionByName_.end() ? nullptr : &it->second->selected;
}

// Points to the position the list's handler keeps up to date; it holds -1 until an entry is
// chosen. nullptr for an unknown list.
const int* CheckerWindow::listPosition(std::string_view list) const {
    auto it = listPositionOf_.find(list);
    return it == listPositionOf_.end() ? nullptr : it->second;
}

// Refers to the text held by the session, not to the box itself, so it can be used only once
// bindInputs has made the session.
const std::string* CheckerWindow::inputText(std::string_view box) const {
    const std::size_t input = session_->find(box);
    return input == form::InputSession::npos ? nullptr : &session_->text(input);
}

// The number is the input's place in the definition's table and must be within it. An input
// without a box reads as empty, and writes to it are dropped.
std::string CheckerWindow::text(std::size_t input) const {
    const Input* in = inputAt_[input];
    return in == nullptr ? std::string() : in->box->edit->text().toStdString();
}

void CheckerWindow::writeText(std::size_t input, std::string_view text) {
    if (Input* in = inputAt_[input]; in != nullptr) writeText(*in->box, ToQString(text));
}

void CheckerWindow::build() {
    const TwipScale scale;
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);

    // Starts from the designed size and can only grow, in twips. A control at left 3000 and 1200
    // wide needs 3000 + 1200 + 60 = 4260, so a designed width of 4000 becomes 4260.
    int right = def_.place.width;
    int bottom = def_.place.height;
    for (const form::ControlDef& def : def_.controls) {
        QWidget* parent = client_;
        // A framed control takes its parent from the controls made so far, so a frame must stand
        // before its contents in the table. Its place is relative to the frame, which is why it
        // takes no part in the window's extent.
        if (!def.frame.empty()) {
            auto it = byName_.find(def.frame);
            Q_ASSERT(it != byName_.end());
            parent = it->second;
        } else if (def.kind == form::ControlKind::Line) {
            // A line may run in either direction, so both of its ends are measured.
            right = std::max(
                {right, def.line.x1 + kClientMarginTwips, def.line.x2 + kClientMarginTwips});
            bottom = std::max(
                {bottom, def.line.y1 + kClientMarginTwips, def.line.y2 + kClientMarginTwips});
        } else {
            right = std::max(right, def.at.left + def.at.width + kClientMarginTwips);
            bottom = std::max(bottom, def.at.top + def.at.height + kClientMarginTwips);
        }
        QWidget* widget = makeControl(def, parent);
        const std::string name = form::ControlName(def);
        widget->setObjectName(ToQString(name));
        // Entered as soon as the control is made, so that the controls after it can find it as
        // their frame.
        byName_[name] = widget;
    }
    clientSize_ = QSize(scale.pixels(right), scale.pixels(bottom));

    // setTabOrder puts the second control right after the first, so the pairs are linked from the
    // front to the back. A pair with a name that matches no control is left out.
    for (std::size_t i = 0; i + 1 < def_.tabOrder.size(); ++i) {
        QWidget* first = control(def_.tabOrder[i]);
        QWidget* second = control(def_.tabOrder[i + 1]);
        if (first != nullptr && second != nullptr) setTabOrder(first, second);
    }

    move(scale.point(def_.place.left, def_.place.top));
}

// Each case makes the widget and enters it in the maps of its kind; the steps after the switch,
// such as font, spoken name and place, are shared. No signal that reads or changes the design is
// connected yet, apart from a button's command.
QWidget* CheckerWindow::makeControl(const form::ControlDef& def, QWidget* parent) {
    const TwipScale scale;
    const QPalette& appPalette = QApplication::palette();
    // A colour the table leaves out is taken from the application's palette for the role given.
    auto color = [&](const std::optional<form::ColorValue>& value, QPalette::ColorRole role) {
        return value ? ColorFromValue(*value, appPalette) : appPalette.color(role);
    };
    QWidget* widget = nullptr;
    switch (def.kind) {
    case form::ControlKind::Label: {
        auto* label = new QLabel(parent);
        if (def.name == def_.errorLabel) ExposeAsAlert(label); // each beep announces it
        // Without this the toolkit guesses the format from the text, and a caption that looks like
        // markup would be shown as such.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setText(ToQString(def.caption));
        if (def.fore) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, ColorFromValue(*def.fore, appPalette));
            label->setPalette(palette);
        }
        labelByName_[form::ControlName(def)] = label;
        if (def.dragOutline) new DragOutline(label);
        widget = label;
        break;
    }
    case form::ControlKind::Frame: {
        auto* frame = new FrameControl(ToQString(def.caption), parent);
        widget = frame;
        break;
    }
    case form::ControlKind::Option: {
        // Radio buttons with the same parent exclude one another, so the frame they stand in makes
        // them a group.
        auto* button = new QRadioButton(ToQString(def.caption), parent);
        button->setChecked(def.selected);
        SetTabStop(button, def.selected);
        button->setAutoFillBackground(true);
        // The maps below keep this element's address, as do the handlers connected later, so
        // options_ must not move its elements when it grows. The same holds for boxes_, inputs_
        // and listPositions_.
        Option& option = options_.emplace_back();
        option.button = button;
        // Set by hand, because the toggled handler that keeps it up to date is not connected until
        // connectControls.
        option.selected = def.selected;
        option.paint.widget = button;
        option.paint.foreRole = QPalette::WindowText;
        option.paint.backRole = QPalette::Button;
        option.paint.set(color(def.fore, QPalette::WindowText),
                         color(def.back, QPalette::Button)); // the face until Colors
        optionByName_[form::ControlName(def)] = &option;
        optionOf_[button] = &option;
        button->installEventFilter(this);
        widget = button;
        break;
    }
    case form::ControlKind::List: {
        auto* list = new QComboBox(parent);
        ExposeAsNamedList(list); // "Material", where the toolkit would say its entry
        list->setEditable(false);
        {
            // A combo box makes the first item added its current one. Going back to -1 lets the
            // choice of entry 0 in load count as a change, and so send the signal that stores the
            // position and recalculates.
            const QSignalBlocker blocker(list);
            for (std::string_view item : def.items) list->addItem(ToQString(item));
            list->setCurrentIndex(-1); // the load step makes the first choice
        }
        lists_[form::ControlName(def)] = list;
        list->installEventFilter(this); // the mouse wheel
        listPositionOf_[form::ControlName(def)] = &listPositions_.emplace_back(-1);
        widget = list;
        break;
    }
    case form::ControlKind::TextBox: {
        auto* edit = new BoxEdit(parent);
        KeepSingleLine(edit);
        edit->setText(ToQString(def.caption));
        Box& box = boxes_.emplace_back();
        box.edit = edit;
        box.paint.widget = edit;
        box.paint.foreRole = QPalette::Text;
        box.paint.backRole = QPalette::Base;
        box.paint.set(color(def.fore, QPalette::Text), color(def.back, QPalette::Base));
        boxByName_[form::ControlName(def)] = &box;
        // Every box: a window shortcut such as Ctrl+A must win over the box's own keys.
        edit->installEventFilter(this);
        widget = edit;
        break;
    }
    case form::ControlKind::Button: {
        auto* button = new FlatButton(ToQString(def.caption), parent);
        if (def.back) {
            QPalette palette = button->palette();
            palette.setColor(QPalette::Button, ColorFromValue(*def.back, appPalette));
            button->setPalette(palette);
        }
        const form::Command command = def.command;
        connect(button, &QPushButton::clicked, this, [this, command] { run(command); });
        widget = button;
        break;
    }
    case form::ControlKind::Line:
        widget = new LineControl(scale.point(def.line.x1, def.line.y1),
                                 scale.point(def.line.x2, def.line.y2), parent);
        break;
    }
    widget->setFont(DesignFont(def.font));
    if (!def.spokenName.empty()) widget->setAccessibleName(ToQString(def.spokenName));
    if (def.kind == form::ControlKind::TextBox || def.kind == form::ControlKind::List ||
        def.kind == form::ControlKind::Option)
        KeepOutline(widget);
    // Read back from the widget after setFont, so that it is the font the box really has.
    // writeText measures with it and returns to it when a text fits again.
    if (def.kind == form::ControlKind::TextBox) boxes_.back().design = widget->font();
    // A line gets its two end points when it is made and has no rectangle in the table.
    if (def.kind != form::ControlKind::Line) widget->setGeometry(scale.rect(def.at));
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        // The designed font is stored before fitCaption may replace it, and the geometry is set
        // before that, because the fit depends on the label's contents rectangle.
        labelFonts_[label] = label->font();
        fitCaption(label);
    }
    // A child widget appears together with its window unless it was hidden explicitly.
    if (def.hidden) widget->hide();
    return widget;
}

void CheckerWindow::buildMenus() {
    // Serves both the commands on the bar and the items of a drop-down: it names the action,
    // enters it by that name, and connects it to run with the entry's command and target.
    auto makeAction = [this](const form::MenuEntry& entry, QAction* action) {
        action->setObjectName(ToQString(entry.name));
        actions_[std::string(entry.name)] = action;
        if (!entry.shortcut.empty()) {
            // The portable form reads the key names of the table the same way whatever language
            // the desktop uses.
            const QKeySequence keys(ToQString(entry.shortcut), QKeySequence::PortableText);
            action->setShortcut(keys);
            action->setShortcutContext(Qt::WindowShortcut);
            addAction(action); // the shortcut works while the menu is closed
            // eventFilter compares the keys pressed in a box with this list, so a shortcut missing
            // here could be taken by the box.
            shortcuts_.push_back(keys);
        }
        const form::Command command = entry.command;
        // Only the view is captured, so the text it points to must last as long as the window.
        const std::string_view target = entry.target;
        connect(action, &QAction::triggered, this,
                [this, command, target] { run(command, target); });
    };
    // The bar belongs to the window, also under a desktop with a global menu: commands sit on
    // the bar itself, and the window's size and Screen Print count on it being there.
    menuBar()->setNativeMenuBar(false);
    for (const form::MenuEntry& entry : def_.menus) {
        if (entry.items.empty()) {
            // A command on the bar itself, with no drop-down.
            makeAction(entry, menuBar()->addAction(ToQString(entry.caption)));
            continue;
        }
        QMenu* menu = menuBar()->addMenu(ToQString(entry.caption));
        menu->setObjectName(ToQString(entry.name));
        KeepMenuToKeysWhilePointerRests(menu);
        menu->menuAction()->setObjectName(ToQString(entry.name));
        actions_[std::string(entry.name)] = menu->menuAction();
        // Called before the table's own items are added, so what it adds stands above them in the
        // menu.
        if (entry.name == "mnuFile") // the File menu
            for (const auto& [name, action] : designs_->addItems(menu))
                actions_[std::string(name)] = action;
        for (const form::MenuEntry& item : entry.items)
            makeAction(item, menu->addAction(ToQString(item.caption)));
    }
    // The desktop's own keys, beside the menus, which show none of them: F1 shows the help
    // window as Help does, Ctrl+Q ends the program as Exit does.
    AddWindowKey(this, "keyHelp", QKeySequence(Qt::Key_F1), [this] { run(form::Command::Help); });
    AddWindowKey(this, "keyQuit", QKeySequence(Qt::CTRL | Qt::Key_Q),
                 [this] { run(form::Command::Exit); });
}

void CheckerWindow::bindInputs() {
    std::vector<std::string> texts;
    // One place for each input of the definition, null until its box is found. The index is how
    // the session and this window refer to the same input, so inputAt_ and the texts must keep the
    // table's order.
    inputAt_.assign(def_.inputs.size(), nullptr);
    for (std::size_t i = 0; i < def_.inputs.size(); ++i) {
        const form::InputDef& def = def_.inputs[i];
        auto box = boxByName_.find(def.box);
        Q_ASSERT(box != boxByName_.end());
        // Where the assertion is compiled out, an input without a box still takes its place with
        // an empty text, so the numbers of the inputs after it do not shift.
        if (box == boxByName_.end()) {
            texts.emplace_back();
            continue;
        }
        Input& input = inputs_.emplace_back();
        input.def = &def;
        input.box = box->second;
        input.index = i;
        inputAt_[i] = &input;
        inputOf_[input.box->edit] = &input;
        texts.push_back(input.box->edit->text().toStdString());
    }
    // The session starts from the texts the boxes show now, so its first comparison is with what
    // the user would see.
    session_ = std::make_unique<form::InputSession>(def_, *model_, static_cast<form::SessionControls&>(*this),
                                              std::move(texts));
    for (const form::OptionLink& link : def_.optionLinks) {
        auto option = optionByName_.find(link.option);
        auto box = boxByName_.find(link.box);
        // A link is kept only when both its ends exist. Elsewhere a set link therefore means a set
        // linkBox, and the other way round.
        if (option == optionByName_.end() || box == boxByName_.end()) continue;
        option->second->link = &link;
        option->second->linkBox = box->second;
    }
    if (auto it = optionByName_.find(def_.imperialOption); it != optionByName_.end())
        imperial_ = it->second;
    if (auto it = optionByName_.find(def_.metricOption); it != optionByName_.end())
        metric_ = it->second;
    for (const form::UnitCaption& caption : def_.unitCaptions) {
        auto label = labelByName_.find(caption.label);
        if (label != labelByName_.end()) unitLabels_.emplace_back(label->second, &caption);
    }
    if (auto it = boxByName_.find(def_.screenPrintBox); it != boxByName_.end())
        screenPrintBox_ = it->second->edit;
}

void CheckerWindow::connectControls() {
    // Two kinds of signal are used on purpose. textChanged, toggled and currentIndexChanged also
    // come when the program changes a control, and keep the calculation up to date. textEdited,
    // clicked and activated come from the user's own actions, and only these report the design as
    // edited.
    for (Input& input : inputs_) {
        Input* in = &input;
        connect(input.box->edit, &QLineEdit::textChanged, this,
                [this, in](const QString& text) { onChanged(*in, text); });
        connect(input.box->edit, &QLineEdit::textEdited, this, [this, in] { designEdited(in); });
    }
    for (Option& option : options_) {
        Option* opt = &option;
        // Changing the selection toggles two buttons, the old one and the new one. Both flags are
        // up to date before clicked arrives, so the recalculation it starts sees a single
        // selection.
        connect(option.button, &QRadioButton::toggled, this, [opt](bool checked) {
            opt->selected = checked;
            SetTabStop(opt->button, checked);
        });
        connect(option.button, &QRadioButton::clicked, this, [this, opt] {
            onClicked(*opt);
            designEdited();
        });
    }
    for (auto& [name, list] : lists_) {
        int* position = listPositionOf_.find(name)->second;
        // The position is stored before recalc runs, because the model reads it through the
        // pointer that listPosition gave out.
        connect(list, &QComboBox::currentIndexChanged, this, [this, position](int index) {
            *position = index;
            recalc();
        });
        connect(list, &QComboBox::activated, this, [this] { designEdited(); });
    }
}

void CheckerWindow::load() {
    // Entry 0 differs from the -1 that makeControl left, so choosing it runs the same handler as a
    // user's choice would. It does not send activated, so loading does not count as an edit.
    session_->load([this] {
        setBack(client_, formBack());
        // Chosen from the program, the entry runs the list's own action.
        if (auto it = lists_.find(def_.materialList); it != lists_.end())
            it->second->setCurrentIndex(0);
    });
}

void CheckerWindow::onChanged(Input& input, const QString& text) {
    // Reached for each change of the text, by the keyboard or by writeText, and before setText
    // returns.
    session_->changed(input.index, text.toStdString());
}

void CheckerWindow::onFocusIn(Input& input) {
    // Any error colour behind the text gives way to the highlight while the box has the focus;
    // onFocusOut brings it back.
    input.box->paint.setBack(highlight_);
    session_->focusIn(input.index);
}

// The session goes before the test of the mark, because leaving the box can rewrite its text and
// recalculate, and that may set or clear the mark. The error colours then replace the plain
// background set first.
void CheckerWindow::onFocusOut(Input& input) {
    input.box->paint.setBack(windowBack_);
    session_->focusOut(input.index);
    // A box in error shows it after losing the focus, also when the rewrite left its text.
    if (input.box->mark == Mark::Error) input.box->paint.set(errorFore_, errorBack_);
    if (input.def->returnsFocusToUnits) returnFocusToUnits();
}

void CheckerWindow::onFocusIn(Option& option) {
    option.paint.setBack(highlight_);
    // A linked box is tinted along with its option, so the user sees which box the option
    // concerns. A tint of 0 in the table stands for none, and onFocusOut makes the same test
    // before it takes the tint away.
    if (option.linkBox != nullptr && option.link->focusTint != 0)
        option.linkBox->paint.setBack(ColorFromValue(option.link->focusTint));
}

void CheckerWindow::onFocusOut(Option& option) {
    // An option lies on the form, so it goes back to the form's colour as the model has it now,
    // and its linked box to the colour of a box.
    option.paint.setBack(formBack());
    if (option.linkBox != nullptr && option.link->focusTint != 0)
        option.linkBox->paint.setBack(windowBack_);
}

void CheckerWindow::onClicked(Option& option) {
    // The linked box and the unit captions are dealt with before the recalculation, and the spoken
    // names last, so that they are taken from captions already changed. A click on the button
    // already selected runs all of this again.
    if (option.link != nullptr) session_->clicked(option.link->option);
    if (&option == imperial_ || &option == metric_) setUnitCaptions(&option == metric_);
    recalc();
    speakNames(); // a box named by its frame's selected option, or by a unit
}

void CheckerWindow::returnFocusToUnits() {
    // Deferred, so that a clicked control first gets and loses the focus as usual; and while
    // a mouse button is down, until it is released, because taking the focus from a pressed
    // button would cancel its click.
    const auto later = [window = QPointer<CheckerWindow>(this)] {
        // The pointer is null when the window was closed before the timer ran or the button was
        // released.
        if (window != nullptr) window->focusSelectedUnits();
    };
    if (QGuiApplication::mouseButtons() == Qt::NoButton) {
        QTimer::singleShot(0, this, later);
        return;
    }
    auto* watcher = new ReleaseWatcher(later);
    // Installed on the application, because the release may go to any widget, also one outside
    // this window.
    qApp->installEventFilter(watcher);
}

void CheckerWindow::focusSelectedUnits() {
    // Falls back to the metric option when the imperial one is missing or not selected; with
    // neither option the focus stays where it is. The reason given is not one that
    // LeavesFocusInWindow skips, so the usual focus handling runs.
    Option* units = imperial_ != nullptr && imperial_->selected ? imperial_ : metric_;
    if (units != nullptr) units->button->setFocus(Qt::OtherFocusReason);
}

void CheckerWindow::setUnitCaptions(bool metric) {
    for (const auto& [label, caption] : unitLabels_) {
        label->setText(ToQString(metric ? caption->metric : caption->imperial));
        // The two captions of a label can differ in width, so the font is fitted anew after each
        // switch.
        fitCaption(label);
    }
}

void CheckerWindow::fitCaption(QLabel* label) {
    const auto design = labelFonts_.find(label);
    if (design == labelFonts_.end()) return;
    // The fit starts from the designed font, not from the present one, so a label narrowed for a
    // long caption gets its full font back for a short one.
    const QFont font = CaptionFont(design->second, label->text(), label->contentsRect());
    if (font != label->font()) label->setFont(font);
}

QColor CheckerWindow::formBack() const {
    return ColorFromValue(model_->formBackColor());
}

void CheckerWindow::designEdited(const Input* typed) {
    // Typing in a box for the outside, mean or inside diameter passes on that box's name. Any
    // other edit, such as an option, a list or another box, passes an empty name.
    const bool diameter = typed != nullptr && (typed->def->change == form::ChangeKind::OutsideDia ||
                                               typed->def->change == form::ChangeKind::MeanDia ||
                                               typed->def->change == form::ChangeKind::InsideDia);
    designs_->edited(diameter ? typed->def->box : std::string_view());
}

std::vector<std::string> CheckerWindow::designValues(const designs::CheckerColumns& columns) {
    // A box being edited is saved as it reads once left, rewritten in its mask; the window
    // itself is left as it is.
    const Input* editing = nullptr;
    // Nothing is found when no control has the focus or an option or a list has it; the boxes are
    // then all taken as they read.
    if (auto it = inputOf_.find(focused_); it != inputOf_.end()) editing = it->second;
    std::vector<std::string> values;
    // Each column adds exactly one value, empty where nothing is chosen or no control matches, so
    // the values line up with columns.inputs().
    for (const designs::Column& column : columns.inputs()) {
        std::string value;
        switch (column.kind) {
        case designs::ColumnKind::Checker:
            value = columns.checker().id;
            break;
        case designs::ColumnKind::Option:
            for (const designs::Choice& choice : column.choices)
                if (auto it = optionByName_.find(choice.control);
                    it != optionByName_.end() && it->second->selected)
                    value = choice.spelling;
            break;
        case designs::ColumnKind::List:
            // The first choice names the list, and the list's position picks the spelling, so the
            // choices must stand in the order of the list's entries. A position of -1, with
            // nothing chosen, leaves the value empty.
            if (!column.choices.empty())
                if (const int* position = listPosition(column.choices.front().control);
                    position != nullptr && *position >= 0 &&
                    std::size_t(*position) < column.choices.size())
                    value = column.choices[std::size_t(*position)].spelling;
            break;
        case designs::ColumnKind::Box:
            if (auto it = boxByName_.find(column.name); it != boxByName_.end())
                value = it->second->edit->text().toStdString();
            // An empty box stays empty instead of being formatted as a number.
            if (editing != nullptr && editing->def->box == column.name &&
                !editing->def->rewriteMask.empty() && !value.empty()) {
                // The number the model holds is preferred to one read from the text; the text is
                // parsed only when the model has none for this box.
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

void CheckerWindow::recalc() {
    session_->recalc();
}

void CheckerWindow::apply(const RecalcOutput& output) {
    // The outputs tend to name the same controls in the same places on each recalculation, so each
    // place remembers its last name and target, and the map is searched only when the name there
    // differs. A name that matches no control is remembered as null and skipped by the callers.
    auto resolve = [](auto& cache, std::size_t i, std::string_view name, const auto& byName) {
        if (cache.size() <= i) cache.resize(i + 1);
        auto& slot = cache[i];
        if (slot.name != name) {
            slot.name = std::string(name);
            auto it = byName.find(name);
            slot.target = it == byName.end() ? nullptr : it->second;
        }
        return slot.target;
    };
    for (std::size_t i = 0; i < output.texts.size(); ++i) {
        const BoxText& text = output.texts[i];
        if (Box* box = resolve(textSlots_, i, text.box, boxByName_)) {
            // A line edit relays out its text on every write, changed or not; most results
            // keep their text from one keystroke to the next.
            const QString shown = ToQString(text.text);
            if (box->edit->text() != shown) writeText(*box, shown);
        }
    }
    // The marks follow the texts, so a box already shows its new text when it takes the colour
    // that judges it.
    for (std::size_t i = 0; i < output.marks.size(); ++i) {
        const BoxMark& mark = output.marks[i];
        if (Box* box = resolve(markSlots_, i, mark.box, boxByName_)) setMark(*box, mark.mark);
    }
    bool captionChanged = false;
    for (std::size_t i = 0; i < output.captions.size(); ++i) {
        const BoxText& caption = output.captions[i];
        QLabel* label = resolve(captionSlots_, i, caption.box, labelByName_);
        if (label == nullptr) continue;
        const QString shown = ToQString(caption.text);
        if (label->text() == shown) continue;
        label->setText(shown);
        fitCaption(label);
        captionChanged = true;
    }
    // Once for the whole output, after the last caption, however many of them changed.
    if (captionChanged) speakNames();
    // Comes after the captions, so a message that has just changed is already in the label when it
    // is announced.
    if (output.beep) {
        CurrentPlatform().beep();
        if (errorLabel_ != nullptr) Announce(errorLabel_);
    }
    if (diagram_ != nullptr) diagram_->refresh();
}

void CheckerWindow::writeText(Box& box, const QString& text) {
    QLineEdit* edit = box.edit;
    // An equal text returns before setText, and so runs no change handling and moves no caret.
    if (edit->text() == text) return;
    // Runs the box's change handling before it returns.
    edit->setText(text);
    // A negative room means not yet measured. A box 80 px wide with a 2 px frame has 80 - 4 - 4 -
    // 1 = 71 px for its text. It is measured at the first write and kept, so a box must not change
    // its width afterwards.
    if (box.room < 0) {
        // The frame, the line edit's own 2 px on each side and the caret.
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        box.room = edit->width() - 2 * frame - 4 - 1;
        box.designWidth = &LineMeasure::of(box.design);
    }
    // Most texts fit the designed face: one measure, and the font is left alone.
    const QString shown = edit->text();
    // Measures what the box holds now, since the change handling may have put another text in it.
    // The designed font is set again only if an earlier text had narrowed it.
    if (box.designWidth->width(shown) <= box.room) {
        if (box.narrowed) edit->setFont(box.design);
        box.narrowed = false;
    } else {
        const QFont font = LineFont(box.design, shown, box.room);
        if (font != edit->font()) edit->setFont(font);
        // Stays false when the fit gives back the designed font, so the next text that fits does
        // not set the font for nothing.
        box.narrowed = font != box.design;
    }
    // setText leaves the caret at the end, which would scroll a long text to its last digits; from
    // 0 the box shows its start.
    edit->setCursorPosition(0);
}

void CheckerWindow::setMark(Box& box, Mark mark) {
    // Keep leaves both the colours and the stored mark alone, so an error set earlier still holds.
    if (mark == Mark::Keep) return;
    const bool wasError = box.mark == Mark::Error;
    box.mark = mark;
    // Done only when the box enters or leaves the error state, not on each recalculation that
    // repeats the mark.
    if (wasError != (mark == Mark::Error)) describe(box);
    if (mark == Mark::Error)
        box.paint.set(errorFore_, errorBack_);
    else
        box.paint.set(normalFore_, normalBack_);
}

bool CheckerWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // A text box would take Ctrl+A for itself; the window's shortcut comes first.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QKeySequence& shortcut : shortcuts_) {
            if (pressed.matches(shortcut) == QKeySequence::ExactMatch) {
                // Ignoring the event tells the toolkit that the box does not want the key, and
                // returning true keeps the box from claiming it, so the key goes on to the
                // window's shortcut.
                event->ignore();
                return true;
            }
        }
        break;
    }
    case QEvent::Wheel:
        // Scrolling over the window must not change the material: a list takes the wheel only
        // while it has the focus.
        if (auto* list = qobject_cast<QComboBox*>(watched); list != nullptr && !list->hasFocus()) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::FocusIn: {
        // The focus coming back after a menu or another window: the control never lost it.
        const bool returning = LeavesFocusInWindow(static_cast<QFocusEvent*>(event)->reason());
        // Opening a menu from a box leaves focused_ set, because FocusOut skips that reason. When
        // the focus returns to the same box, this stops a second focus-in from reaching the
        // session.
        if (returning && watched == focused_) break;
        // It came back elsewhere: the control that had it loses it now.
        if (focused_ != nullptr && focused_ != watched) focusLeft(focused_);
        // Lists are watched too but stand in neither map: they become the focused control, which
        // ends the editing of a box, and have no handler of their own.
        focused_ = watched;
        if (auto it = inputOf_.find(watched); it != inputOf_.end())
            onFocusIn(*it->second);
        else if (auto opt = optionOf_.find(watched); opt != optionOf_.end())
            onFocusIn(*opt->second);
        break;
    }
    case QEvent::FocusOut:
        if (LeavesFocusInWindow(static_cast<QFocusEvent*>(event)->reason())) break;
        // A control whose loss was already dealt with by the FocusIn of another is no longer
        // focused_, so its handler does not run twice.
        if (watched == focused_) focusLeft(watched);
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CheckerWindow::focusLeft(QObject* control) {
    // Cleared before the handlers run, so that nothing they set off, designValues included, still
    // takes this control for the one being edited.
    focused_ = nullptr;
    if (auto it = inputOf_.find(control); it != inputOf_.end())
        onFocusOut(*it->second);
    else if (auto opt = optionOf_.find(control); opt != optionOf_.end())
        onFocusOut(*opt->second);
}

// Buttons, menu entries and the window's own keys all end here, so a command behaves the same
// however it is given. The target is used only by ShowChecker.
void CheckerWindow::run(form::Command command, std::string_view target) {
    switch (command) {
    case form::Command::Copy:
        details(false);
        break;
    case form::Command::Print:
        details(true);
        break;
    case form::Command::ScreenPrint:
        screenPrint();
        break;
    case form::Command::Exit:
        // Every window with a modified design from a file asks first.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<CheckerWindow*>(widget);
                window != nullptr && !window->designCommands().mayLeave())
                return;
        // Reached only when each open checker window has agreed; a single refusal above returns
        // and leaves them all open.
        ExitProgram();
        break;
    case form::Command::Help:
        ShowHelp(def_.help);
        break;
    case form::Command::ShowChecker:
        ShowChecker(target);
        break;
    case form::Command::Colors:
        chooseColors();
        // The diagram is a window of its own and has to be told to redraw after the change; it may
        // not have been made yet.
        if (diagram_ != nullptr) diagram_->refresh();
        break;
    case form::Command::Redo:
        clear();
        // The program's own changes to the controls send none of the signals that mean a user's
        // edit, so the edit is reported here.
        designEdited();
        break;
    case form::Command::Diagram:
        showDiagram();
        break;
    case form::Command::None:
        break;
    }
}

WindowSnapshot CheckerWindow::snapshot() const {
    WindowSnapshot shown;
    // Boxes, labels and lists share one map by name, so the names must differ between the kinds: a
    // repeated name would keep the text written last.
    for (const auto& [name, box] : boxByName_) shown.texts[name] = box->edit->text().toStdString();
    for (const auto& [name, label] : labelByName_) shown.texts[name] = label->text().toStdString();
    for (const auto& [name, list] : lists_) shown.texts[name] = list->currentText().toStdString();
    return shown;
}

void CheckerWindow::details(bool print) {
    // Cleared first, since the flag of an earlier cancelled run may still be set and would stop
    // this one after it had built its text.
    model_->detailsCancelled() = false;
    const CaptionPrompt prompt = [this](std::string_view message, std::string_view title,
                                        std::string_view preset) {
        return CurrentPlatform()
            .askText(this, ToQString(message), ToQString(title), ToQString(preset))
            .toStdString();
    };
    // The model gets a snapshot of the texts as shown instead of the controls, and puts its
    // questions through the prompt, so it needs nothing of the toolkit. A cancelled run is neither
    // copied nor printed.
    model_->buildDetails(prompt, snapshot());
    if (model_->detailsCancelled()) return;
    const QString text = ToQString(model_->detailsText());
    if (print)
        PrintDetailsText(this, text);
    else
        CopyDetailsText(this, text);
}

DiagramWindow* CheckerWindow::diagramWindow() const {
    // Null until showDiagram has been used for the first time, so callers must test it.
    return diagram_;
}

void CheckerWindow::showDiagram() {
    // Made on first use and kept while the checker lives; the checker owns it.
    if (diagram_ == nullptr) diagram_ = new DiagramWindow(*model_, this);
    BringToFront(diagram_);
}

void CheckerWindow::screenPrint() {
    ScreenPrint(this, client_, screenPrintBox_, ToQString(def_.defaultCaption));
}

CheckerWindow* CreateCheckerWindow(const designs::CheckerDescription& checker) {
    // The description supplies both the tables and a new model for each call, so two windows of
    // one checker do not share a model. The window deletes itself when closed; the caller must not
    // delete it after that.
    return new CheckerWindow(checker.definition(), checker.makeModel());
}

} // namespace springcheck::ui
