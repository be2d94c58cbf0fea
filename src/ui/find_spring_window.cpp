// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/find_spring_window.h"

#include "core/numeric_text.h"
#include "designs/checker_columns.h"
#include "files/csv_writer.h"
#include "files/safe_file.h"
#include "ui/checker_window.h"
#include "ui/design_file.h"
#include "ui/platform.h"
#include "ui/shell.h"
#include "ui/text.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMap>
#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>

namespace springcheck::ui {

namespace {

// Searches for spring designs whenever a requirement, the objective or the count changes, and
// shows the result as a sortable table or as a list of near misses. An edit leads to search(),
// which gathers the field texts, loads the wire sizes for their units and solves into outcome_;
// showOutcome() then passes that to the table model, the status line and the title. The model
// points at outcome_ and keeps a copy of the cells it last showed, so show() must follow each
// solve. Opening and saving read designs back through the sorting proxy, in the order on screen.
constexpr int kSortRole = Qt::UserRole;
// The mark of a design no solution beats on weight, stress and outside diameter together.
const QString kParetoMark = QStringLiteral("\u25C6");

// One entry per checker id. The transparent std::less<> lets FindSpringFor() look up a string_view
// without building a string, and the QPointer turns null by itself if its window is destroyed.
std::map<std::string, QPointer<FindSpringWindow>, std::less<>>& OpenForms() {
    static std::map<std::string, QPointer<FindSpringWindow>, std::less<>> forms;
    return forms;
}

QString Shown(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// 14623 as "14,623".
QString Grouped(std::uint64_t n) {
    QString digits = QString::number(qulonglong(n));
    // Commas go in from the right, so an insertion never shifts a position still to come: 1234567
    // gets one at 4, then at 1, giving 1,234,567. Three digits or fewer start at 0 or below and
    // get none.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
    return digits;
}

// Gives the bytes the file system uses for the path; loadWires() goes the other way with
// decodeName.
std::string Local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// A label's words, its access key left out, as a tooltip or a header says them.
QString Plain(std::string_view label) {
    QString text = ToQString(label);
    // Removes an ampersand unless another follows it: "Ob&jective" becomes "Objective", and of a
    // doubled "&&", which stands for a literal ampersand, one is left.
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text;
}

// Draws a cell's text and the selection, no more: the style's full item painting costs more
// than a keystroke's search for a table of a few hundred cells. Each text is laid out once
// and kept, as the same numbers come back keystroke after keystroke.
class PlainCells final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        if (selected) painter->fillRect(option.rect, option.palette.highlight());
        painter->setPen(selected ? option.palette.highlightedText().color()
                                 : option.palette.text().color());
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty()) return;
        // The cache is emptied whole once it holds more than 8192 texts, which bounds its memory.
        // This has to come before the lookup, as clearing afterwards would leave the iterator
        // dangling.
        if (laidOut_.size() > 8192) laidOut_.clear();
        auto it = laidOut_.find(text);
        if (it == laidOut_.end()) {
            it = laidOut_.insert(text, QStaticText(text));
            // Without this a text that looks like markup could be laid out as rich text.
            it->setTextFormat(Qt::PlainText);
            it->prepare(painter->transform(), painter->font());
        }
        const QSizeF size = it->size();
        const QRect room = option.rect.adjusted(4, 0, -4, 0);
        const int alignment = index.data(Qt::TextAlignmentRole).toInt();
        // The alignment flags are tested bit by bit, as the model combines them with the vertical
        // one. In a cell 100 pixels wide from 0, the room runs from 4 to 95, so a right-aligned
        // text 40 wide starts at 55.
        const qreal x = alignment & Qt::AlignRight   ? room.right() - size.width()
                        : alignment & Qt::AlignHCenter ? room.center().x() - size.width() / 2
                                                        : room.left();
        painter->drawStaticText(QPointF(x, room.center().y() - size.height() / 2), *it);
    }

private:
    mutable QHash<QString, QStaticText> laidOut_;
};

} // namespace

// The listed designs, one a row, as the checker shows them; the first column carries the
// Pareto mark.
class FindResultsModel final : public QAbstractTableModel {
public:
    FindResultsModel(const designs::SpringFinder& finder, QObject* parent)
        : QAbstractTableModel(parent), finder_(finder) {}

    // As many rows in the same units: the table keeps its shape and only the cells whose
    // text or number changed are told of, each column's as one span of rows (a sorting proxy
    // sorts a column's changed rows together), so the view repaints those cells and no more:
    // a reset lays out the whole view and its header again, and a repaint of the whole table
    // costs several times a keystroke's search.
    void show(const solver::Outcome* outcome, Units units) {
        const std::size_t rows = outcome == nullptr ? 0 : outcome->listed.size();
        // The same address does not mean the same content: the window solves into one outcome_
        // object over and over. Only the copy in shown_ can tell what changed, and it can be
        // compared row by row only while the row count matches.
        if (outcome_ != nullptr && outcome == outcome_ && units == units_ && rows == shown_.size()) {
            const int columns = columnCount({});
            // Each span starts empty, with first above last, so a column without changes sends no
            // signal. Changes in rows 2 and 7 give the span 2 to 7, and the rows between are told
            // of too.
            std::vector<std::pair<int, int>> spans(std::size_t(columns), {int(rows), -1});
            const auto changed = [&](std::size_t r, int c) {
                auto& [first, last] = spans[std::size_t(c)];
                first = std::min(first, int(r));
                last = std::max(last, int(r));
            };
            for (std::size_t r = 0; r < rows; ++r) {
                const solver::Listed& listed = outcome->listed[r];
                ShownRow& was = shown_[r];
                if (was.pareto != listed.pareto) changed(r, 0);
                was.pareto = listed.pareto;
                for (std::size_t c = 0; c < listed.cells.size(); ++c) {
                    const designs::Cell& cell = listed.cells[c];
                    designs::Cell& old = was.cells[c];
                    // NaN never equals itself, so without the second test a cell whose value is
                    // NaN would count as changed at every search. The text is compared as well
                    // because the display and the sort use different halves of the cell.
                    if (old.text == cell.text && (old.value == cell.value ||
                                                  (std::isnan(old.value) && std::isnan(cell.value))))
                        continue;
                    old = cell;
                    changed(r, int(c) + 1);
                }
            }
            for (int c = 0; c < columns; ++c)
                if (const auto [first, last] = spans[std::size_t(c)]; first <= last)
                    emit dataChanged(index(first, c), index(last, c));
            return;
        }
        // The first outcome, another row count or other units need the full reset. Units belong
        // here because the header texts carry the unit words, which dataChanged would not refresh.
        beginResetModel();
        outcome_ = outcome;
        units_ = units;
        shown_.clear();
        for (std::size_t r = 0; r < rows; ++r)
            shown_.push_back({outcome->listed[r].cells, outcome->listed[r].pareto});
        endResetModel();
    }
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() || outcome_ == nullptr ? 0 : int(outcome_->listed.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : int(finder_.columns().size()) + 1;
    }
    // Reads the live outcome rather than shown_, which serves only the comparison in show().
    // Column 0 is the mark, so the design's cell k sits in column k + 1.
    QVariant data(const QModelIndex& index, int role) const override {
        if (outcome_ == nullptr || !index.isValid()) return {};
        const solver::Listed& listed = outcome_->listed[std::size_t(index.row())];
        if (index.column() == 0) {
            if (role == Qt::DisplayRole) return listed.pareto ? kParetoMark : QString();
            // Marked designs get the lower key, so an ascending sort of this column puts them on
            // top.
            if (role == kSortRole) return listed.pareto ? 0 : 1;
            if (role == Qt::ToolTipRole && listed.pareto)
                return QStringLiteral("No design that fits beats it on weight, stress margin and "
                                      "outside diameter together");
            if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
            return {};
        }
        const designs::Cell& cell = listed.cells[std::size_t(index.column() - 1)];
        switch (role) {
        case Qt::DisplayRole:
            return Shown(cell.text);
        case kSortRole:
            return cell.value;
        case Qt::TextAlignmentRole:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal) return {};
        if (section == 0) {
            if (role == Qt::DisplayRole) return kParetoMark;
            if (role == Qt::ToolTipRole)
                return QStringLiteral("The Pareto set: no design that fits beats these on weight, "
                                      "stress margin and outside diameter together");
            return {};
        }
        const designs::TableColumn& column = finder_.columns()[std::size_t(section - 1)];
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
        QString text = ToQString(column.header);
        // A percentage is written bare after the header and other units go in parentheses; a
        // quantity with an empty unit word leaves the header as it is.
        if (column.quantity == designs::Quantity::Percent)
            text += QStringLiteral(" %");
        else if (const std::string_view unit = designs::UnitWord(column.quantity, units_); !unit.empty())
            text += QStringLiteral(" (%1)").arg(ToQString(unit));
        return text;
    }

private:
    const designs::SpringFinder& finder_;
    // Not owned. Null until the first show(), which makes the table empty; after that the address
    // of the window's own outcome, whose content is replaced by each search.
    const solver::Outcome* outcome_ = nullptr;
    Units units_ = Units::Imperial;
    // What the view last showed of each row: the cells to tell of when they change.
    struct ShownRow {
        std::vector<designs::Cell> cells;
        bool pareto = false;
    };
    std::vector<ShownRow> shown_;
};

// Closing deletes the window, so no pointer to it may be kept without a guard. build() ends with a
// first search, so the form already shows an outcome for its startup values before startFrom() is
// called.
FindSpringWindow::FindSpringWindow(const designs::CheckerDescription& checker)
    : QWidget(nullptr, Qt::Window), checker_(checker), solver_(checker) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FindSpring"));
    build();
    OpenForms()[std::string(checker.id)] = this;
}

FindSpringWindow::~FindSpringWindow() {
    auto& forms = OpenForms();
    // The entry goes only if it still names this window, so that one registered later under the
    // same id survives. The comparison works here because a QPointer is cleared in Qt's base
    // destructors, which run after this body.
    if (auto it = forms.find(checker_.id); it != forms.end() && it->second == this) forms.erase(it);
}

// Lists and the count get their starting values before their signals are connected. The order
// matters: a signal during construction would call search(), which reads widgets created further
// down.
void FindSpringWindow::build() {
    const designs::CheckerColumns& columns = solver_.columns();
    auto* layout = new QVBoxLayout(this);
    auto* needs = new QGroupBox(QStringLiteral("What the spring must do"), this);
    auto* grid = new QGridLayout(needs);
    const auto defs = solver_.finder().requirements();
    // Three pairs of label and field a line, in the finder's order.
    constexpr int kPerLine = 3;
    int at = 0;
    for (const designs::RequirementDef& def : defs) {
        QWidget* widget = nullptr;
        // Picks the kind of field: a typed requirement whose checker column is not a box gets that
        // column's choices and startup value, one with choices of its own gets those, and the rest
        // become text boxes.
        const designs::Column* column = def.typed ? columns.find(def.name) : nullptr;
        if (column != nullptr && column->kind != designs::ColumnKind::Box) {
            auto* list = new QComboBox(needs);
            for (const designs::Choice& choice : column->choices) list->addItem(Shown(choice.spelling));
            list->setCurrentIndex(column->startup);
            connect(list, &QComboBox::currentIndexChanged, this, [this] { search(); });
            widget = list;
        } else if (!def.choices.empty()) {
            auto* list = new QComboBox(needs);
            // A choice that sets no limit where none is chosen.
            if (def.fallback.empty()) list->addItem(QString());
            for (std::string_view choice : def.choices) list->addItem(ToQString(choice));
            if (!def.fallback.empty()) list->setCurrentText(ToQString(def.fallback));
            connect(list, &QComboBox::currentIndexChanged, this, [this] { search(); });
            widget = list;
        } else {
            auto* edit = new QLineEdit(needs);
            // The fallback is only a hint in the empty box: text() stays empty, and that is what
            // requirements() passes on.
            if (!def.fallback.empty()) edit->setPlaceholderText(ToQString(def.fallback));
            connect(edit, &QLineEdit::textChanged, this, [this] { search(); });
            widget = edit;
        }
        widget->setObjectName(ToQString(def.name));
        QString tip = ToQString(def.meaning);
        if (!def.required) tip += QStringLiteral(" (may be left empty)");
        widget->setToolTip(tip);
        widget->setAccessibleName(Plain(def.label));
        widget->setAccessibleDescription(tip);
        auto* label = new QLabel(ToQString(def.label), needs);
        label->setBuddy(widget);
        grid->addWidget(label, at / kPerLine, 2 * (at % kPerLine));
        grid->addWidget(widget, at / kPerLine, 2 * (at % kPerLine) + 1);
        fields_.push_back({&def, widget});
        ++at;
    }
    layout->addWidget(needs);

    auto* ranking = new QHBoxLayout;
    objective_ = new QComboBox(this);
    objective_->setObjectName(QStringLiteral("objective"));
    for (const solver::ObjectiveDef& o : solver::Objectives()) objective_->addItem(ToQString(o.words));
    auto* objectiveLabel = new QLabel(QStringLiteral("Ob&jective:"), this);
    objectiveLabel->setBuddy(objective_);
    best_ = new QSpinBox(this);
    best_->setObjectName(QStringLiteral("best"));
    best_->setRange(1, 1000);
    best_->setValue(10);
    auto* bestLabel = new QLabel(QStringLiteral("S&how the best:"), this);
    bestLabel->setBuddy(best_);
    connect(objective_, &QComboBox::currentIndexChanged, this, [this] { search(); });
    connect(best_, &QSpinBox::valueChanged, this, [this] { search(); });
    ranking->addWidget(objectiveLabel);
    ranking->addWidget(objective_);
    ranking->addSpacing(12);
    ranking->addWidget(bestLabel);
    ranking->addWidget(best_);
    ranking->addSpacing(24);
    wires_ = new QLabel(this);
    wires_->setObjectName(QStringLiteral("wires"));
    ranking->addWidget(wires_, 1);
    layout->addLayout(ranking);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    status_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(status_);

    results_ = new QStackedWidget(this);
    model_ = new FindResultsModel(solver_.finder(), this);
    sorted_ = new QSortFilterProxyModel(this);
    sorted_->setSourceModel(model_);
    // Sorts by the cell's value and the mark's key instead of the displayed text, where "10" would
    // come before "9".
    sorted_->setSortRole(kSortRole);
    table_ = new QTableView(results_);
    table_->setObjectName(QStringLiteral("results"));
    table_->setModel(sorted_);
    table_->setItemDelegate(new PlainCells(table_));
    table_->setSortingEnabled(true);
    table_->sortByColumn(-1, Qt::AscendingOrder); // the search's order until a header is clicked
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    // Each column as wide as its header or a long number, set once: measuring every cell on
    // every keystroke would cost more than the search.
    for (int k = 0; k < model_->columnCount({}); ++k)
        table_->setColumnWidth(k, std::max(table_->fontMetrics().horizontalAdvance(QStringLiteral("000,000.000")),
                                           table_->fontMetrics().horizontalAdvance(
                                               model_->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString() +
                                               QStringLiteral("  ▼"))) +
                                      8);
    // Comes after the loop, which gave the mark column the width of a long number like the others.
    table_->setColumnWidth(0, table_->fontMetrics().horizontalAdvance(QStringLiteral("◆▼")) + 12);
    table_->setAccessibleName(QStringLiteral("Designs that fit"));
    // Return or a double click takes the design.
    connect(table_, &QAbstractItemView::activated, this, [this] { openInChecker(); });
    misses_ = new QListWidget(results_);
    misses_->setObjectName(QStringLiteral("misses"));
    misses_->setAccessibleName(QStringLiteral("Nearest misses"));
    results_->addWidget(table_);
    results_->addWidget(misses_);
    layout->addWidget(results_, 1);

    auto* buttons = new QHBoxLayout;
    open_ = new QPushButton(QStringLiteral("Open in &Checker"), this);
    open_->setObjectName(QStringLiteral("openInChecker"));
    save_ = new QPushButton(QStringLiteral("Sa&ve All As..."), this);
    save_->setObjectName(QStringLiteral("saveAllAs"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("close"));
    connect(open_, &QPushButton::clicked, this, [this] { openInChecker(); });
    connect(save_, &QPushButton::clicked, this, [this] { saveAllAs(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    buttons->addStretch(1);
    buttons->addWidget(open_);
    buttons->addWidget(save_);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    setWindowTitle(QStringLiteral("Find a Spring - %1").arg(ToQString(columns.definition().caption)));
    resize(1280, 680);
    // Must stay last: it fills the table, the list, the status line and the buttons, so all of
    // them have to exist.
    search();
}

QWidget* FindSpringWindow::field(std::string_view requirement) const {
    for (const Field& f : fields_)
        if (f.def->name == requirement) return f.widget;
    return nullptr;
}

// A name without a field does nothing, since both casts of a null pointer give null. A list
// ignores letter case and keeps its choice when the text is not among its items. A real change
// fires the field's signal and so a search, unless starting_ is set.
void FindSpringWindow::setText(std::string_view requirement, const QString& text) {
    QWidget* widget = field(requirement);
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        const int at = list->findText(text, Qt::MatchFixedString);
        if (at >= 0) list->setCurrentIndex(at);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
    }
}

void FindSpringWindow::startFrom(CheckerWindow& window) {
    const designs::CheckerColumns& columns = solver_.columns();
    const std::vector<std::string> values = window.designValues(columns);
    // Holds back the search that each changed field would start: three fields set here cost one
    // search rather than three. The flag must be cleared before the call at the end, which would
    // otherwise return at once.
    starting_ = true;
    // The window's units, material and options; its boxes are its own design's.
    for (std::size_t k = 0; k < values.size() && k < columns.inputs().size(); ++k) {
        const designs::Column& column = columns.inputs()[k];
        if (column.kind != designs::ColumnKind::Option && column.kind != designs::ColumnKind::List)
            continue;
        // Only typed requirements share their name and spelling with a checker column; a column
        // without such a requirement is passed over.
        if (const designs::RequirementDef* def = solver_.requirements().def(column.name);
            def != nullptr && def->typed)
            setText(column.name, Shown(values[k]));
    }
    starting_ = false;
    search();
}

// Starts from the solver's own set and writes each field's current text over it, empty ones
// included, so the result depends on the widgets alone and not on earlier searches.
designs::Requirements FindSpringWindow::requirements() const {
    designs::Requirements r = solver_.requirements();
    for (const Field& f : fields_) {
        QString text;
        if (auto* list = qobject_cast<QComboBox*>(f.widget))
            text = list->currentText();
        else if (auto* edit = qobject_cast<QLineEdit*>(f.widget))
            text = edit->text();
        r.set(f.def->name, text.toStdString());
    }
    return r;
}

void FindSpringWindow::loadWires(Units units) {
    // Wire sizes are read again only when the units change, which keeps file access out of an
    // ordinary keystroke's search.
    if (wireUnits_ == units) return;
    wireUnits_ = units;
    // The shipped table goes in first and stays whenever there is no stock path, no file there, or
    // a file that does not read. In the last case wireWords_ also carries the reason, so the user
    // sees which sizes were searched.
    table_wires_ = solver::ShippedWires(units);
    wireWords_ = QStringLiteral("Wire sizes: %1.").arg(Shown(table_wires_.source));
    const std::string path = solver::OwnWiresPath(units);
    if (path.empty() || !QFileInfo::exists(QFile::decodeName(path.c_str()))) return;
    std::string error;
    if (std::optional<solver::WireTable> own = solver::ReadWires(path, error)) {
        table_wires_ = std::move(*own);
        wireWords_ = QStringLiteral("Wire sizes: your stock, %1 (%2 sizes).")
                         .arg(QFile::decodeName(path.c_str()))
                         .arg(table_wires_.texts.size());
    } else {
        wireWords_ = QStringLiteral("Wire sizes: %1. Your stock does not read: %2")
                         .arg(Shown(table_wires_.source), Shown(error));
    }
}

void FindSpringWindow::search() {
    if (starting_) return;
    const designs::Requirements r = requirements();
    const Units units = r.units();
    loadWires(units);
    // The list was filled from Objectives() in order, so its index picks the entry; -1, for no
    // selection, is raised to 0. hardware_concurrency() may return 0 when it does not know, which
    // the clamp makes 1, while 16 becomes 8.
    const solver::SearchOptions options{
        .objective = solver::Objectives()[std::size_t(std::max(0, objective_->currentIndex()))].objective,
        .best = std::size_t(best_->value()),
        .misses = true,
        // The wire sizes side by side: a keystroke's search is the form's to make quick.
        .threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u)};
    // Replaces the content of the one outcome object, so a Listed pointer taken from listedAt()
    // before this must not be used afterwards.
    outcome_ = solver_.solve(r, table_wires_, options);
    showOutcome(units);
}

void FindSpringWindow::showOutcome(Units units) {
    const auto defs = solver_.finder().requirements();
    wires_->setText(wireWords_);
    // Goes ahead of the three cases below because the last of them asks the proxy for its row
    // count, which has to reflect this outcome.
    model_->show(&outcome_, units);
    misses_->clear();
    QString title = QStringLiteral("Find a Spring - %1")
                        .arg(ToQString(solver_.columns().definition().caption));
    // Faults are tested first: a requirement that could not be used would otherwise be reported as
    // no design fitting.
    if (!outcome_.faults.empty()) {
        QStringList lines;
        for (const designs::RequirementFault& f : outcome_.faults)
            lines << Shown(solver::Expand(f.message, defs, true));
        status_->setText(lines.join(QLatin1Char('\n')));
        results_->setCurrentWidget(table_);
    } else if (outcome_.solutions == 0) {
        status_->setText(QStringLiteral("No design fits. What rules out each wire size, nearest "
                                        "first in the list below:"));
        std::vector<const solver::Miss*> misses;
        for (const solver::Miss& m : outcome_.misses) misses.push_back(&m);
        for (const solver::Miss* m : misses) misses_->addItem(Shown(m->words));
        results_->setCurrentWidget(misses_);
        title += QStringLiteral(": no design fits");
    } else {
        const solver::ObjectiveDef& objective =
            solver::Objectives()[std::size_t(std::max(0, objective_->currentIndex()))];
        // An arg() call with several texts replaces them together, so a text containing a percent
        // sign and digit is not taken for a marker. With 14623 solutions and 10 listed the line
        // begins "14,623 designs fit; the best 10 by".
        status_->setText(
            QStringLiteral("%1 %2 fit; the best %3 by %4. %5: no design that fits beats it "
                           "on weight, stress margin and outside diameter together.")
                .arg(Grouped(outcome_.solutions),
                     outcome_.solutions == 1 ? QStringLiteral("design") : QStringLiteral("designs"))
                .arg(outcome_.listed.size())
                .arg(ToQString(objective.words), kParetoMark));
        results_->setCurrentWidget(table_);
        title += QStringLiteral(": %1 fit").arg(Grouped(outcome_.solutions));
        // A selection that survived the update is kept, so typing does not move the user's row.
        // After a model reset there is none, and the first row is chosen, in column 1 because
        // column 0 holds only the mark.
        if (!table_->currentIndex().isValid() && sorted_->rowCount() > 0)
            table_->setCurrentIndex(sorted_->index(0, 1));
    }
    setWindowTitle(title);
    open_->setEnabled(!outcome_.listed.empty());
    save_->setEnabled(!outcome_.listed.empty());
}

// Takes a row as the table shows it and maps it through the sort: if the top row is the outcome's
// row 7, listedAt(0) gives listed[7]. A row of -1, from an invalid index, gives null.
const solver::Listed* FindSpringWindow::listedAt(int row) const {
    if (row < 0 || row >= sorted_->rowCount()) return nullptr;
    const QModelIndex source = sorted_->mapToSource(sorted_->index(row, 0));
    if (!source.isValid() || std::size_t(source.row()) >= outcome_.listed.size()) return nullptr;
    return &outcome_.listed[std::size_t(source.row())];
}

bool FindSpringWindow::openInChecker() {
    const solver::Listed* listed = listedAt(table_->currentIndex().row());
    if (listed == nullptr) return false;
    // A copy: the new window takes the design from it, and a search may run meanwhile.
    const std::vector<std::string> row = listed->row;
    // A checker already open is asked first whether its design may be left. A refusal ends here,
    // before anything has been replaced.
    if (auto* holder = qobject_cast<CheckerWindow*>(FindChecker(checker_.id));
        holder != nullptr && !holder->designCommands().mayLeave())
        return false;
    auto* window = qobject_cast<CheckerWindow*>(ShowFreshChecker(checker_.id));
    if (window == nullptr) return false;
    window->enterDesign(solver_.entries(row));
    return true;
}

// Builds the CSV text: a header record, then one record per row in the table's present sort order.
// The number counts rows on screen, so the third row shown is "Candidate 3" whatever its rank in
// the search.
std::string FindSpringWindow::catalogue() const {
    std::string out;
    files::AppendField(out, designs::kCandidateColumn);
    out += ',';
    files::AppendField(out, designs::kCheckerColumn);
    for (std::string_view name : solver_.header()) {
        out += ',';
        files::AppendField(out, name);
    }
    out += files::kRecordEnd;
    for (int row = 0; row < sorted_->rowCount(); ++row) {
        const solver::Listed* listed = listedAt(row);
        if (listed == nullptr) continue;
        files::AppendField(out, "Candidate " + std::to_string(row + 1));
        out += ',';
        files::AppendField(out, checker_.id);
        for (const std::string& text : listed->row) {
            out += ',';
            files::AppendField(out, text);
        }
        out += files::kRecordEnd;
    }
    return out;
}

bool FindSpringWindow::saveAll(const QString& path) {
    files::SafeFile file;
    std::string error;
    if (!files::WriteWhole(file, Local(path), catalogue(), error)) {
        CurrentPlatform().tellFailure(
            this, QStringLiteral("Save All As"),
            QStringLiteral("The designs were not saved: %1. The file is as it was.").arg(Shown(error)));
        return false;
    }
    return true;
}

// Returns false when nothing is listed, when no path comes back from the dialog, or when writing
// fails; only the last of these shows a message, from saveAll().
bool FindSpringWindow::saveAllAs() {
    if (outcome_.listed.empty()) return false;
    const QString path = CurrentPlatform().askDesignPath(
        this, true,
        QDir::home().filePath(QStringLiteral("%1-candidates.csv").arg(ToQString(checker_.id))));
    return !path.isEmpty() && saveAll(path);
}

// Null both when the checker has no entry and when the entry's window is already gone.
FindSpringWindow* FindSpringFor(std::string_view checkerId) {
    auto& forms = OpenForms();
    const auto it = forms.find(checkerId);
    return it == forms.end() ? nullptr : it->second.data();
}

FindSpringWindow* ShowFindSpring(CheckerWindow& window) {
    const designs::CheckerDescription* checker = nullptr;
    // Matches by the address of the definition, so the window must refer to the very object its
    // description holds; an equal copy would not be found.
    for (const designs::CheckerDescription* c : DesignCheckers())
        if (&c->definition() == &window.definition()) checker = c;
    if (checker == nullptr || checker->finder == nullptr) {
        CurrentPlatform().tellFailure(&window, QStringLiteral("Find a Spring"),
                                      QStringLiteral("This checker finds no springs."));
        return nullptr;
    }
    // A form already open is only brought forward: it keeps its place and what the user typed, and
    // startFrom() is not run again.
    FindSpringWindow* form = FindSpringFor(checker->id);
    if (form == nullptr) {
        form = new FindSpringWindow(*checker);
        form->startFrom(window);
        // Beside the checker: to its right where the screen has room, else over its right.
        const QRect frame = window.frameGeometry();
        // With the checker's right edge at 900 and a form 1280 wide, x starts at 908; on a screen
        // ending at 1919 that runs over, so x becomes 639. If the form is wider than the screen,
        // max() keeps its left edge visible.
        QPoint at(frame.right() + 8, frame.top());
        if (const QScreen* screen = window.screen()) {
            const QRect room = screen->availableGeometry();
            if (at.x() + form->width() > room.right())
                at.setX(std::max(room.left(), room.right() - form->width()));
        }
        form->move(at);
    }
    BringToFront(form);
    return form;
}

} // namespace springcheck::ui
