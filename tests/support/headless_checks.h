// SPDX-License-Identifier: GPL-3.0-or-later
// The window without a display against the real one: the same design typed into both gives
// the same text in every box, the same error marks, the same label captions and the same
// details report.
#pragma once

#include "test_colors.h"
#include "form/headless_window.h"
#include "window_driver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace springcheck::ui::testing {

// A design as the user enters it: an option to select (text unused), a list entry by
// position, or a box and its text.
using Design = std::vector<form::DesignEntry>;

struct AgreementCase {
    const char* name;
    Design design;
};

// One row of a data-driven test per case, by its place in the table.
inline void AddAgreementRows(const std::vector<AgreementCase>& cases) {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < cases.size(); ++i) QTest::newRow(cases[i].name) << int(i);
}

// Types the design into the real window as a user fills it from the top: in tab order,
// an option clicked where it is not yet selected, the list chosen with the keyboard, each
// box clicked into and typed; then Tab leaves the last control.
inline void FillWindow(WindowDriver& window, const Design& design) {
    for (std::string_view control : window->definition().tabOrder) {
        for (const form::DesignEntry& entry : design) {
            if (entry.control != control) continue;
            const std::string name(control);
            QWidget* widget = window->control(name);
            if (auto* option = qobject_cast<QRadioButton*>(widget)) {
                if (!option->isChecked()) window.click(name.c_str());
            } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
                list->setFocus(Qt::TabFocusReason);
                QCoreApplication::processEvents();
                while (list->currentIndex() < entry.position) QTest::keyClick(list, Qt::Key_Down);
                while (list->currentIndex() > entry.position) QTest::keyClick(list, Qt::Key_Up);
            } else {
                window.type(name.c_str(), std::string(entry.text).c_str());
            }
        }
    }
    window.tab();
}

inline std::string Preset(std::string_view, std::string_view, std::string_view preset) {
    return std::string(preset);
}

// Fills both and compares everything the user can see, and the report.
inline void CheckAgreement(WindowDriver& window, std::unique_ptr<form::CheckerModel> model,
                           const Design& design) {
    form::HeadlessWindow headless(window->definition(), std::move(model));
    headless.fill(design);
    FillWindow(window, design);

    for (const form::ControlDef& def : window->definition().controls) {
        const std::string name(def.name);
        if (def.kind == form::ControlKind::TextBox) {
            QLineEdit* box = window.box(name.c_str());
            QCOMPARE(box->text().toStdString(), headless.text(name));
            // White text is the error pair's; the focus highlight changes only the ground.
            const bool red = box->palette().color(QPalette::Text) == kWhite;
            if (red != (headless.mark(name) == Mark::Error))
                QFAIL(qPrintable(QStringLiteral("%1: the marks differ").arg(name.c_str())));
        } else if (def.kind == form::ControlKind::Label) {
            const std::string label = form::ControlName(def);
            QCOMPARE(window.label(label.c_str())->text().toStdString(), headless.caption(label));
        } else if (def.kind == form::ControlKind::Option) {
            QCOMPARE(window.option(name.c_str())->isChecked(), headless.selected(name));
        }
    }
    QCOMPARE(window.platform().beeps, headless.beeps());

    // The report holds the time to the second: built again when a second went by between.
    for (int attempt = 0;; ++attempt) {
        window->model().buildDetails(Preset, window->snapshot());
        headless.model().buildDetails(Preset, headless.snapshot());
        if (window->model().detailsText() == headless.model().detailsText() || attempt == 1) break;
    }
    QCOMPARE(headless.model().detailsText(), window->model().detailsText());
}

// The body of a data-driven agreement test: a fresh window of the checker for the row's case.
template <class Window, class Model>
void CheckAgreementRow(const std::vector<AgreementCase>& cases) {
    QFETCH(int, index);
    Window window;
    QVERIFY(window.active());
    CheckAgreement(window, std::make_unique<Model>(), cases[std::size_t(index)].design);
}

} // namespace springcheck::ui::testing
