// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of a checker window against its design tables, which each checker's layout test
// types out: every control's kind, frame, text, place (on screen and in the window's data),
// font and text colour, and nothing on the window beyond them; the separator lines; the
// window's own place and client area; the tab order; the material list; the menu bar and
// its shortcut keys. Each check gives the faults it found, one line each, so a test reports
// them all at once.
#pragma once

#include "design_items.h"
#include "ui/checker_window.h"
#include "ui/fonts.h"
#include "ui/twips.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStringList>

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace springcheck::ui::testing {

inline constexpr double kNormal = 9.6;
inline constexpr double kSmall = 7.8;
inline constexpr double kLarge = 12;

inline const QColor kDarkBlue(0, 0, 192); // &H00C00000
inline const QColor kBlue(0, 0, 255);     // &H00FF0000
inline const QColor kRedInk(255, 0, 0);   // &H000000FF

enum class Kind { Frame, Option, List, Box, Label, Button };
enum class Ink { Any, Black, DarkBlue, Red };

inline constexpr const char* kCaptionArray = "Label1";

struct Placed {
    Kind kind;
    // Control name ("WirDia", or "Label1(6)" for an element of the caption label array);
    // nullptr for an element of the caption array found by its caption alone.
    const char* name;
    // Caption, or a text box's text at start; nullptr where the first recalculation writes it.
    const char* text;
    form::TwipRect at; // relative to the frame for an option button
    double points = kNormal;
    Ink ink = Ink::Any;
    const char* frame = nullptr;
};

struct Separator {
    const char* name;
    int x1, y1, x2, y2;
};

struct MenuItem {
    const char* name;
    const char* caption;
    bool dropDown = false;
};

inline const char* const kMaterials[] = {
    "Carbon Steel", "Music Wire",       "S301 Stainless",  "S302/305 Stainless",
    "Brass",        "Beryllium Copper", "Phosphor Bronze", "Inconel",
    "Nimonic",      "Nichrome",         "Aluminium",       "Nickel Silver",
};

inline QString Show(const QRect& r) {
    return QStringLiteral("%1, %2, %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

inline QString Show(const form::TwipRect& r) {
    return Show(QRect(r.left, r.top, r.width, r.height));
}

inline QString Quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

inline QString Label(const Placed& c) {
    return c.name != nullptr ? QString::fromLatin1(c.name)
                             : QStringLiteral("caption label ") + Quoted(QString::fromUtf8(c.text));
}

inline const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Frame:
        return "QGroupBox";
    case Kind::Option:
        return "QRadioButton";
    case Kind::List:
        return "QComboBox";
    case Kind::Box:
        return "QLineEdit";
    case Kind::Label:
        return "QLabel";
    case Kind::Button:
        return "QPushButton";
    }
    return "";
}

inline QString TextOf(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) return frame->title();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    return {};
}

inline QColor InkOf(QWidget* widget) {
    return widget->palette().color(
        qobject_cast<QLineEdit*>(widget) != nullptr ? QPalette::Text : QPalette::WindowText);
}

inline QColor InkColor(Ink ink) {
    switch (ink) {
    case Ink::Black:
        return QColor(0, 0, 0);
    case Ink::DarkBlue:
        return kDarkBlue;
    case Ink::Red:
        return kRedInk;
    case Ink::Any:
        break;
    }
    return {};
}

// The control's row in the window's data. The screen rounds twips to pixels, so places are
// compared in twips there as well.
inline const form::ControlDef* DefinitionOf(const form::CheckerDefinition& definition, const Placed& c) {
    std::string_view name = c.name != nullptr ? c.name : "";
    int index = -1;
    if (const auto open = name.find('('); open != std::string_view::npos) {
        index = std::stoi(std::string(name.substr(open + 1)));
        name = name.substr(0, open);
    }
    for (const form::ControlDef& def : definition.controls) {
        const bool match = c.name != nullptr ? def.name == name && def.index == index
                                             : def.name == kCaptionArray && def.caption == c.text;
        if (match) return &def;
    }
    return nullptr;
}

inline const form::TwipLine* DefinitionOfLine(const form::CheckerDefinition& definition,
                                        std::string_view name) {
    for (const form::ControlDef& def : definition.controls)
        if (def.kind == form::ControlKind::Line && def.name == name) return &def.line;
    return nullptr;
}

// The window's caption, name, icon and designed place; its client area at least the
// designed size, grown where a control reaches beyond it, holding every control, and
// right below the menu bar.
inline QStringList WindowFaults(const CheckerWindow& w, const char* caption, const char* name,
                                const form::TwipRect& place) {
    QStringList faults;
    const TwipScale scale;
    if (w.windowTitle() != QString::fromUtf8(caption))
        faults << QStringLiteral("title %1, designed %2")
                      .arg(Quoted(w.windowTitle()), Quoted(QString::fromUtf8(caption)));
    if (w.objectName() != QString::fromLatin1(name))
        faults << QStringLiteral("window name %1, designed %2").arg(w.objectName(), name);
    if (w.windowIcon().isNull()) faults << QStringLiteral("no window icon");
    if (w.pos() != scale.point(place.left, place.top))
        faults << QStringLiteral("window at %1, %2 px, designed %3, %4 px")
                      .arg(w.pos().x())
                      .arg(w.pos().y())
                      .arg(scale.pixels(place.left))
                      .arg(scale.pixels(place.top));
    if (Show(w.definition().place) != Show(place))
        faults << QStringLiteral("window place %1 twips, designed %2")
                      .arg(Show(w.definition().place), Show(place));

    const QWidget* client = w.clientArea();
    if (client->width() < scale.pixels(place.width))
        faults << QStringLiteral("client area %1 px wide, designed %2")
                      .arg(client->width())
                      .arg(scale.pixels(place.width));
    if (client->height() < scale.pixels(place.height))
        faults << QStringLiteral("client area %1 px high, designed %2")
                      .arg(client->height())
                      .arg(scale.pixels(place.height));
    const QMenuBar* bar = w.menuBar();
    if (client->geometry().top() != bar->geometry().bottom() + 1)
        faults << QStringLiteral("client area at y %1, the menu bar ends at %2")
                      .arg(client->geometry().top())
                      .arg(bar->geometry().bottom());
    QRect used;
    for (const QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        used |= child->geometry();
    if (!client->rect().contains(used))
        faults << QStringLiteral("controls take %1, beyond the client area %2")
                      .arg(Show(used), Show(client->rect()));
    if (client->width() > std::max(scale.pixels(place.width), used.right() + scale.pixels(120)))
        faults << QStringLiteral("client area %1 px wide, wider than needed").arg(client->width());
    if (client->height() > std::max(scale.pixels(place.height), used.bottom() + scale.pixels(120)))
        faults
            << QStringLiteral("client area %1 px high, higher than needed").arg(client->height());
    return faults;
}

// Every control of the table where and what it is designed, in the window and in its data;
// and nothing on the client area or in a designed frame that neither the table nor the
// separator lines name.
inline QStringList PlacementFaults(const CheckerWindow& w, std::span<const Placed> controls,
                                   std::span<const Separator> lines) {
    const TwipScale scale;
    QWidget* client = w.clientArea();
    QStringList faults;
    auto fault = [&](const Placed& c, const QString& what) {
        faults << Label(c) + QStringLiteral(": ") + what;
    };

    std::set<QWidget*> seen;
    for (const Placed& c : controls) {
        QWidget* widget = nullptr;
        if (c.name != nullptr) {
            widget = w.control(c.name);
        } else {
            // An element of the caption array, by its caption: a mistyped caption leaves it
            // unfound.
            QList<QWidget*> found;
            for (QLabel* label : client->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                if (label->objectName().startsWith(QLatin1String(kCaptionArray) + '(') &&
                    label->text() == QString::fromUtf8(c.text))
                    found << label;
            if (found.size() > 1) fault(c, QStringLiteral("shown by %1 labels").arg(found.size()));
            if (!found.isEmpty()) widget = found.front();
        }
        if (widget == nullptr) {
            fault(c, QStringLiteral("not found"));
            continue;
        }
        seen.insert(widget);
        if (!widget->inherits(KindName(c.kind)))
            fault(c, QStringLiteral("is a %1, not a %2")
                         .arg(QString::fromLatin1(widget->metaObject()->className()),
                              QString::fromLatin1(KindName(c.kind))));

        QWidget* parent = c.frame != nullptr ? w.control(c.frame) : client;
        if (widget->parentWidget() != parent)
            fault(c, QStringLiteral("not inside %1")
                         .arg(c.frame != nullptr ? QString::fromLatin1(c.frame)
                                                 : QStringLiteral("the client area")));
        if (c.text != nullptr && TextOf(widget) != QString::fromUtf8(c.text))
            fault(c, QStringLiteral("text %1, designed %2")
                         .arg(Quoted(TextOf(widget)), Quoted(QString::fromUtf8(c.text))));
        if (widget->geometry() != scale.rect(c.at))
            fault(c, QStringLiteral("at %1 px, designed %2 px")
                         .arg(Show(widget->geometry()), Show(scale.rect(c.at))));
        // The designed face at its points; for a caption that it cannot show whole in its
        // place, the face fitted there (a narrow face or smaller letters), and only that.
        QFont designed = DesignFont(c.points);
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            designed = CaptionFont(designed, label->text(), label->contentsRect());
        if (widget->font() != designed)
            fault(c, QStringLiteral("font %1, designed %2 pt (%3)")
                         .arg(widget->font().toString())
                         .arg(c.points)
                         .arg(designed.toString()));
        if (c.ink != Ink::Any && InkOf(widget) != InkColor(c.ink))
            fault(c, QStringLiteral("text colour %1, designed %2")
                         .arg(InkOf(widget).name(), InkColor(c.ink).name()));
        if (const form::ControlDef* def = DefinitionOf(w.definition(), c); def == nullptr)
            fault(c, QStringLiteral("not in the window's data"));
        else if (Show(def->at) != Show(c.at))
            fault(c, QStringLiteral("at %1 twips, designed %2").arg(Show(def->at), Show(c.at)));
    }

    for (const Separator& line : lines)
        if (QWidget* widget = w.control(line.name)) seen.insert(widget);

    // Nothing on the window beyond the design.
    QList<QWidget*> shown = client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const Placed& c : controls)
        if (c.kind == Kind::Frame && c.name != nullptr)
            if (QWidget* frame = w.control(c.name))
                shown << frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* widget : shown)
        if (seen.count(widget) == 0)
            faults << widget->objectName() + QStringLiteral(": not designed");
    return faults;
}

// A separator line on the client area, taking no focus, horizontal, one pixel high with
// both end points included, and so in the window's data.
inline QStringList SeparatorFaults(const CheckerWindow& w, const Separator& line) {
    const TwipScale scale;
    const QString name = QString::fromLatin1(line.name);
    QWidget* widget = w.control(line.name);
    if (widget == nullptr) return {name + QStringLiteral(": not found")};
    QStringList faults;
    if (widget->parentWidget() != w.clientArea())
        faults << name + QStringLiteral(": not on the client area");
    if (widget->focusPolicy() != Qt::NoFocus) faults << name + QStringLiteral(": takes the focus");
    const form::TwipLine* data = DefinitionOfLine(w.definition(), line.name);
    if (data == nullptr)
        faults << name + QStringLiteral(": not in the window's data");
    else if (data->x1 != line.x1 || data->y1 != line.y1 || data->x2 != line.x2 ||
             data->y2 != line.y2)
        faults << name + QStringLiteral(": from %1, %2 to %3, %4 twips, designed %5, %6 to %7, %8")
                             .arg(data->x1)
                             .arg(data->y1)
                             .arg(data->x2)
                             .arg(data->y2)
                             .arg(line.x1)
                             .arg(line.y1)
                             .arg(line.x2)
                             .arg(line.y2);
    const QRect designed(scale.point(std::min(line.x1, line.x2), line.y1),
                         scale.point(std::max(line.x1, line.x2), line.y2));
    if (widget->geometry() != designed)
        faults << name + QStringLiteral(": at %1 px, designed %2 px")
                             .arg(Show(widget->geometry()), Show(designed));
    return faults;
}

// The window's tab order, in its data and in the focus chain that Tab follows from the
// first control.
inline QStringList TabOrderFaults(const CheckerWindow& w, std::span<const char* const> order) {
    QStringList designed;
    for (const char* name : order) designed << QString::fromLatin1(name);
    QStringList data;
    for (std::string_view name : w.definition().tabOrder)
        data << QString::fromUtf8(name.data(), qsizetype(name.size()));
    QStringList faults;
    if (data != designed)
        faults << QStringLiteral("tab order in the data: %1").arg(data.join(QLatin1Char(' ')));
    if (designed.isEmpty()) return faults;
    QWidget* first = w.control(order[0]);
    if (first == nullptr) return faults << designed[0] + QStringLiteral(": not found");
    QStringList chain;
    const std::set<QString> named(designed.begin(), designed.end());
    QWidget* widget = first;
    do {
        if (named.count(widget->objectName()) != 0) chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != first && chain.size() <= designed.size());
    if (chain != designed)
        faults << QStringLiteral("focus chain: %1").arg(chain.join(QLatin1Char(' ')));
    return faults;
}

// The material list: a drop-down that takes no typing, with the twelve materials in their
// order, the first one chosen.
inline QStringList MaterialListFaults(const QComboBox* list) {
    if (list == nullptr) return {QStringLiteral("MtlTyp: not found")};
    QStringList faults;
    if (list->isEditable()) faults << QStringLiteral("MtlTyp: takes typing");
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    QStringList designed;
    for (const char* material : kMaterials) designed << QString::fromLatin1(material);
    if (items != designed)
        faults << QStringLiteral("MtlTyp: entries %1").arg(items.join(QStringLiteral(", ")));
    if (list->currentIndex() != 0 || list->currentText() != QStringLiteral("Carbon Steel"))
        faults << QStringLiteral("MtlTyp: %1 chosen at %2")
                      .arg(Quoted(list->currentText()))
                      .arg(list->currentIndex());
    return faults;
}

// The menu bar's entries in order, with their names, captions and whether they drop down;
// the items of the first drop-down, "&File".
inline QStringList MenuBarFaults(const CheckerWindow& w, std::span<const MenuItem> bar,
                                 std::span<const MenuItem> file) {
    QStringList faults;
    auto compare = [&faults](const QList<QAction*>& actions, std::span<const MenuItem> designed,
                             const QString& where) {
        if (actions.size() != qsizetype(designed.size()))
            faults << QStringLiteral("%1: %2 entries, designed %3")
                          .arg(where)
                          .arg(actions.size())
                          .arg(designed.size());
        for (std::size_t i = 0; i < std::min(designed.size(), std::size_t(actions.size())); ++i) {
            const QAction* action = actions[qsizetype(i)];
            const MenuItem& item = designed[i];
            if (action->objectName() != QString::fromLatin1(item.name) ||
                action->text() != QString::fromLatin1(item.caption) ||
                (action->menu() != nullptr) != item.dropDown)
                faults << QStringLiteral("%1 %2: %3 %4%5, designed %6 %7%8")
                              .arg(where)
                              .arg(i + 1)
                              .arg(action->objectName(), Quoted(action->text()),
                                   action->menu() != nullptr ? QStringLiteral(" (drop-down)")
                                                             : QString(),
                                   QString::fromLatin1(item.name),
                                   Quoted(QString::fromLatin1(item.caption)),
                                   item.dropDown ? QStringLiteral(" (drop-down)") : QString());
        }
    };
    const QList<QAction*> actions = w.menuBar()->actions();
    compare(actions, bar, QStringLiteral("menu bar"));
    if (actions.isEmpty() || actions[0]->menu() == nullptr)
        return faults << QStringLiteral("no drop-down first on the menu bar");
    compare(DesignedFileItems(actions[0]->menu()), file, QStringLiteral("File menu"));
    return faults;
}

// The desktop's own keys that every checker window adds beside its menus, by action name.
struct AddedKey {
    const char* action;
    QKeySequence keys;
};
inline const AddedKey kAddedKeys[] = {
    {"keyHelp", QKeySequence(Qt::Key_F1)},
    {"keyQuit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
};

// The menu item screenPrint has the shortcut keys (none when empty) and no other action of
// the window, on the bar, in its menus or elsewhere, has any but the added keys, each only
// its own and on no menu; no shortcut object exists.
inline QStringList ShortcutFaults(const CheckerWindow& w, const char* screenPrint,
                                  const QKeySequence& keys) {
    QStringList faults;
    if (!w.findChildren<QShortcut*>().isEmpty()) faults << QStringLiteral("a QShortcut exists");
    const QAction* item = w.menuAction(screenPrint);
    if (item == nullptr) return faults << QString::fromLatin1(screenPrint) + ": not found";
    if (item->text() != QStringLiteral("&Screen Print"))
        faults << QString::fromLatin1(screenPrint) + QStringLiteral(": caption ") +
                      Quoted(item->text());
    const QList<QKeySequence> designed =
        keys.isEmpty() ? QList<QKeySequence>{} : QList<QKeySequence>{keys};
    if (item->shortcuts() != designed)
        faults << QString::fromLatin1(screenPrint) + QStringLiteral(": shortcut ") +
                      item->shortcut().toString();
    for (const QAction* action : w.findChildren<QAction*>()) {
        // The design commands' shortcuts are the one departure (checked with them).
        if (action == item || IsDesignItem(action)) continue;
        const auto added = std::find_if(std::begin(kAddedKeys), std::end(kAddedKeys),
                                        [action](const AddedKey& key) {
                                            return action->objectName() == QLatin1String(key.action);
                                        });
        if (added != std::end(kAddedKeys)) {
            if (action->shortcuts() != QList<QKeySequence>{added->keys} ||
                action->associatedObjects() != QObjectList{const_cast<CheckerWindow*>(&w)})
                faults << action->objectName() + QStringLiteral(": shortcut ") +
                              action->shortcut().toString() + QStringLiteral(", not alone on the window");
            continue;
        }
        if (!action->shortcuts().isEmpty())
            faults << action->objectName() + QLatin1Char(' ') + action->text() +
                          QStringLiteral(": shortcut ") + action->shortcut().toString();
    }
    return faults;
}

} // namespace springcheck::ui::testing
