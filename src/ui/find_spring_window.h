// SPDX-License-Identifier: GPL-3.0-or-later
// "Find a Spring...": the requirements form beside a checker window and its results, live
// on every keystroke. The fields are the checker's requirements, as its part of the search
// names them; every text of the table is the checker's own, from the search (src/solver),
// which types each listed design into the checker without a display. "Open in Checker"
// (Return or a double click) types the chosen design into the checker window as a new design
// without a file; "Save All As..." writes the listed designs as a catalogue. It names no
// checker.
#pragma once

#include "solver/solver.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSortFilterProxyModel;
class QSpinBox;
class QStackedWidget;
class QTableView;

namespace springcheck::ui {

class CheckerWindow;
class FindResultsModel;

class FindSpringWindow : public QWidget {
    Q_OBJECT

public:
    // For the checker; it deletes itself when closed.
    explicit FindSpringWindow(const designs::CheckerDescription& checker);
    ~FindSpringWindow() override;

    const designs::CheckerDescription& checker() const { return checker_; }
    // Takes the checker window's units, material and options, and searches.
    void startFrom(CheckerWindow& window);

    // The requirement's field: a line edit, or a drop-down for a choice; nullptr for none.
    QWidget* field(std::string_view requirement) const;
    QComboBox* objective() const { return objective_; }
    QSpinBox* best() const { return best_; }
    QTableView* table() const { return table_; }
    QListWidget* misses() const { return misses_; }
    QLabel* status() const { return status_; }
    QLabel* wires() const { return wires_; }
    QPushButton* openButton() const { return open_; }
    QPushButton* saveButton() const { return save_; }
    // The last search's outcome, in the search's order (the table may sort it otherwise).
    const solver::Outcome& outcome() const { return outcome_; }
    // The listed design the table shows in that row, as it is sorted; nullptr for none.
    const solver::Listed* listedAt(int row) const;

    // Searches again with the fields as they are: what every change of a field does.
    void search();
    // The design of the table's current row into the checker window: false when none is
    // chosen, or the window keeps its design (a modified one whose save was cancelled).
    bool openInChecker();
    // Asks for a file and writes every listed design into it.
    bool saveAllAs();
    // The listed designs as a catalogue: a Candidate column ("Candidate 1" to N in the
    // table's order), Checker and the checker's input columns. False once told why not.
    bool saveAll(const QString& path);
    // The catalogue's text.
    std::string catalogue() const;

private:
    struct Field {
        const designs::RequirementDef* def = nullptr;
        QWidget* widget = nullptr;
    };

    void build();
    designs::Requirements requirements() const;
    void setText(std::string_view requirement, const QString& text);
    void loadWires(Units units);
    void showOutcome(Units units);

    const designs::CheckerDescription& checker_;
    solver::Solver solver_;
    std::vector<Field> fields_;
    QComboBox* objective_ = nullptr;
    QSpinBox* best_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* wires_ = nullptr;
    QStackedWidget* results_ = nullptr;
    QTableView* table_ = nullptr;
    QListWidget* misses_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* save_ = nullptr;
    FindResultsModel* model_ = nullptr;
    QSortFilterProxyModel* sorted_ = nullptr;
    solver::Outcome outcome_;
    // The stock table of the units last searched in, and what the form says of it.
    std::optional<Units> wireUnits_;
    solver::WireTable table_wires_;
    QString wireWords_;
    bool starting_ = false; // fields being set at once: one search at the end
};

// Opens the form of the window's checker beside it, or brings the open one forward; nullptr
// (once told why) when the checker finds no springs.
FindSpringWindow* ShowFindSpring(CheckerWindow& window);
// The open form of a checker; nullptr when none is open.
FindSpringWindow* FindSpringFor(std::string_view checkerId);

} // namespace springcheck::ui
