// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QAbstractItemView>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace springcheck::ui {

namespace {

// The role a widget of the program's is told as, where the toolkit's own would differ.
constexpr const char* kRoleProperty = "springcheckAccessibleRole";

// Takes its name from the label at each call, so an alert raised after a change of text carries
// the new text. The cast relies on Factory making it for a QLabel only.
class AlertLabel final : public QAccessibleWidget {
public:
    explicit AlertLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

class NamedList final : public QAccessibleWidget {
public:
    explicit NamedList(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return list()->currentText();
        return QAccessibleWidget::text(t); // the name: the accessible name
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.hasPopup = true;
        s.expandable = true;
        // Read from the drop-down itself at each call, so no state is kept here that could fall
        // behind it; collapsed is then set as its opposite.
        s.expanded = list()->view()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // Press opens the drop-down as well, so either action a screen reader asks for has the
        // same effect.
        if (action == showMenuAction() || action == pressAction())
            list()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

// The toolkit calls this when it needs the interface of an object. A null result leaves the object
// to the toolkit's own choice, so widgets never passed to Expose are told as before.
QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    const QVariant role = widget->property(kRoleProperty);
    if (!role.isValid()) return nullptr;
    if (auto* label = qobject_cast<QLabel*>(widget);
        label != nullptr && role.toInt() == QAccessible::AlertMessage)
        return new AlertLabel(label);
    if (auto* list = qobject_cast<QComboBox*>(widget);
        list != nullptr && role.toInt() == QAccessible::ComboBox)
        return new NamedList(list);
    // Any other role, such as the Window role of ExposeAsFrame, needs no class of its own: the
    // plain interface carries it.
    return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
}

void Expose(QWidget* widget, QAccessible::Role role) {
    // The static's initialiser runs once, so the factory is installed by the first call and not
    // again by later ones.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
    // Set before the query below, because the query may itself make the interface through Factory,
    // which reads this property.
    widget->setProperty(kRoleProperty, int(role));
    // One made already, before the role was known (a change told while the control was
    // being built), goes; the next look-up makes the right one.
    if (QAccessible::isActive())
        if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
            made != nullptr && made->role() != role)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void ExposeAsFrame(QWidget* window) {
    Expose(window, QAccessible::Window);
}

void ExposeAsNamedList(QComboBox* list) {
    Expose(list, QAccessible::ComboBox);
}

void ExposeAsAlert(QLabel* label) {
    Expose(label, QAccessible::AlertMessage);
}

void Announce(QLabel* label) {
    // With no assistive client listening there is nobody to tell, and the event is not built.
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(label, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

} // namespace springcheck::ui
