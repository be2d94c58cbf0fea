// SPDX-License-Identifier: GPL-3.0-or-later
// "Find a Spring..." in the real windows (offscreen): the form opens from each checker's
// File menu, starts from the checker's units, material and options, tells what is wrong with
// a field (empty, not a number, a limit no design can meet, a material without a safe
// stress), fills its table on every keystroke with the checker's own texts, sorts it, marks
// the Pareto set, shows the nearest misses where nothing fits, opens a design in the
// checker window (whose report then holds the row's texts) and saves the listed designs as
// a catalogue that the design list opens and springcheck-batch checks with no flag. With
// SPRINGCHECK_SCREENSHOT_DIR set, a picture of each checker's form is saved there.
#include "../support/fake_platform.h"
#include "app/checkers.h"
#include "designs/catalogue.h"
#include "ui/checker_window.h"
#include "ui/design_file.h"
#include "ui/design_list.h"
#include "ui/find_spring_window.h"
#include "ui/shell.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <deque>
#include <set>

namespace springcheck::ui {
namespace {

class FindPlatform final : public FakePlatform {
public:
    std::deque<QString> paths; // askDesignPath; empty: cancelled
    int chosenRow = 0;
    QString askDesignPath(QWidget*, bool, const QString&) override {
        if (paths.empty()) return {};
        QString path = paths.front();
        paths.pop_front();
        return path;
    }
    SaveChanges askSaveChanges(QWidget*, const QString&, const QString&) override {
        return SaveChanges::Discard;
    }
    int chooseDesign(QWidget*, const QString&, const DesignList&) override { return chosenRow; }
};

CheckerWindow* Shown(std::string_view id) {
    auto* window = qobject_cast<CheckerWindow*>(ShowChecker(id));
    window->activateWindow();
    return window;
}

FindSpringWindow* FormOf(std::string_view id) {
    return FindSpringFor(id);
}

// Types a field's text key by key, as the user does: the form searches on every key.
void Type(FindSpringWindow* form, std::string_view name, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(form->field(name));
    QVERIFY2(edit != nullptr, name.data());
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
        return;
    }
    QTest::keyClicks(edit, text);
}

void Choose(FindSpringWindow* form, std::string_view name, const QString& text) {
    auto* list = qobject_cast<QComboBox*>(form->field(name));
    QVERIFY2(list != nullptr, name.data());
    const int at = list->findText(text);
    QVERIFY2(at >= 0, qPrintable(text));
    list->setCurrentIndex(at);
}

QString Text(FindSpringWindow* form, std::string_view name) {
    QWidget* w = form->field(name);
    if (auto* list = qobject_cast<QComboBox*>(w)) return list->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    return {};
}

// The compression Imperial worked example's loads and lengths.
void EnterCompressionExample(FindSpringWindow* form) {
    Type(form, "LodLn1", "1.75");
    Type(form, "LodLd1", "7.093");
    Type(form, "LodTl1", "10");
    Type(form, "LodLn2", "1.25");
    Type(form, "LodLd2", "14.185");
    Type(form, "LodTl2", "5");
}

int Column(FindSpringWindow* form, const QString& header) {
    const auto* model = form->table()->model();
    for (int k = 0; k < model->columnCount(); ++k)
        if (model->headerData(k, Qt::Horizontal).toString().startsWith(header)) return k;
    return -1;
}

class FindSpringWindowTest : public QObject {
    Q_OBJECT

private:
    FindPlatform platform_;
    QTemporaryDir home_;

private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        // The user's own stock, if any, would change what the search finds.
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toLocal8Bit());
        app::RegisterCheckers();
    }
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QCoreApplication::processEvents();
    }

    // Each checker's File menu has the item, by an access key that no other item there has;
    // it opens one form for the checker, beside its window.
    void openedFromEachChecker() {
        for (std::string_view id : {"compression", "tension", "torsion"}) {
            CheckerWindow* w = Shown(id);
            QAction* item = w->menuAction("mnuFindSpring");
            QVERIFY(item != nullptr);
            QCOMPARE(item->text(), QStringLiteral("&Find a Spring..."));
            const QMenu* file = w->menuAction("mnuFile")->menu();
            for (const QAction* other : file->actions())
                if (other != item && !other->isSeparator())
                    QVERIFY2(!other->text().contains(QStringLiteral("&F"), Qt::CaseInsensitive),
                             qPrintable(other->text()));
            item->trigger();
            FindSpringWindow* form = FormOf(id);
            QVERIFY(form != nullptr);
            QVERIFY(form->isVisible());
            QVERIFY(form->windowTitle().startsWith(QStringLiteral("Find a Spring - ")));
            // Every access key of the form is its own: each label's and each button's.
            std::set<QChar> keys;
            QStringList texts;
            for (const QLabel* label : form->findChildren<QLabel*>()) texts << label->text();
            for (const QPushButton* button : form->findChildren<QPushButton*>()) texts << button->text();
            for (const QString& text : texts) {
                const qsizetype amp = text.indexOf(QLatin1Char('&'));
                if (amp < 0 || amp + 1 >= text.size()) continue;
                QVERIFY2(keys.insert(text[amp + 1].toLower()).second, qPrintable(text));
            }
            QVERIFY(keys.size() >= 10);
            item->trigger();
            QCOMPARE(FormOf(id), form); // the same form, brought forward
            QCOMPARE(form->frameGeometry().top(), w->frameGeometry().top()); // beside it
        }
    }

    // The form starts from the checker's units, material and options.
    void startsFromTheChecker() {
        CheckerWindow* w = Shown("compression");
        w->control<QRadioButton>("MetUni")->click();
        w->control<QComboBox>("MtlTyp")->setCurrentIndex(1);
        w->control<QRadioButton>("EndOpn")->click();
        w->control<QRadioButton>("EndUng")->click();
        w->menuAction("mnuFindSpring")->trigger();
        FindSpringWindow* form = FormOf("compression");
        QVERIFY(form != nullptr);
        QCOMPARE(Text(form, "Units"), QStringLiteral("Metric"));
        QCOMPARE(Text(form, "Material"), QStringLiteral("Music Wire"));
        QCOMPARE(Text(form, "Ends"), QStringLiteral("Open"));
        QCOMPARE(Text(form, "Grinding"), QStringLiteral("Unground"));
        QVERIFY(form->wires()->text().contains(QStringLiteral("R20 preferred numbers")));
    }

    // Each field's faults, as the user types.
    void fieldsAndTheirErrors() {
        CheckerWindow* w = Shown("compression");
        w->menuAction("mnuFindSpring")->trigger();
        FindSpringWindow* form = FormOf("compression");
        QVERIFY(form != nullptr);
        QVERIFY(form->status()->text().contains(QStringLiteral("Length 1 is empty")));
        QCOMPARE(form->table()->model()->rowCount(), 0);
        QVERIFY(!form->openButton()->isEnabled());
        EnterCompressionExample(form);
        QVERIFY2(form->outcome().solutions > 0, qPrintable(form->status()->text()));
        Type(form, "LodLd1", QStringLiteral("7.09x"));
        QCOMPARE(form->status()->text(), QStringLiteral("Load 1 \"7.09x\" is not a number"));
        QCOMPARE(form->table()->model()->rowCount(), 0);
        Type(form, "LodLd1", QStringLiteral("7.093"));
        Type(form, "MaxOutDia", QStringLiteral("0.5"));
        Type(form, "MinInsDia", QStringLiteral("0.6"));
        QCOMPARE(form->status()->text(),
                 QStringLiteral("no design can meet Smallest inside dia (rod) 0.6 and Largest "
                                "outside dia (bore) 0.5: no coil fits between them"));
        Type(form, "MinInsDia", QString());
        Type(form, "MaxOutDia", QString());
        Choose(form, "Material", QStringLiteral("Brass"));
        QCOMPARE(form->status()->text(),
                 QStringLiteral("the checker has no safe stress for Brass: give Allowed stress, "
                                "or the stress cannot be judged"));
        Type(form, "AllowedStress", QStringLiteral("60000"));
        QVERIFY2(form->outcome().faults.empty(), qPrintable(form->status()->text()));
        QVERIFY(form->outcome().solutions > 0);
        QVERIFY(form->table()->model()->rowCount() > 0);
    }

    // The table: its columns, one row per listed design with the checker's texts, its sorting
    // by each column's number, the Pareto mark; every keystroke searches again.
    void tableColumnsSortingAndParetoMark() {
        CheckerWindow* w = Shown("compression");
        w->menuAction("mnuFindSpring")->trigger();
        FindSpringWindow* form = FormOf("compression");
        EnterCompressionExample(form);
        const auto* model = form->table()->model();
        QStringList headers;
        for (int k = 0; k < model->columnCount(); ++k)
            headers << model->headerData(k, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{QStringLiteral("\u25C6"), "d (in)", "D (in)", "OD (in)",
                                       "ID (in)", "n", "L0 (in)", "Rate (lbs/in)", "Load 1 (lbs)",
                                       "Load 2 (lbs)", "Stress 2 %", "Solid (in)",
                                       "Gap (in)", "Index", "Wt/1000 kg", "Buckles"}));
        QCOMPARE(std::size_t(model->rowCount()), form->outcome().listed.size());
        QCOMPARE(model->rowCount(), form->best()->value());
        QVERIFY(form->windowTitle().endsWith(QStringLiteral(" fit")));
        // The rows' texts are the listed designs' cells; the search's order is by weight.
        const int weight = Column(form, QStringLiteral("Wt/1000"));
        double last = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            const solver::Listed* listed = form->listedAt(row);
            QVERIFY(listed != nullptr);
            for (int k = 1; k < model->columnCount(); ++k)
                QCOMPARE(model->index(row, k).data().toString().toStdString(),
                         listed->cells[std::size_t(k - 1)].text);
            const double value = model->index(row, weight).data(Qt::UserRole).toDouble();
            QVERIFY(value >= last);
            last = value;
        }
        // Sorted by OD, descending, by the number rather than the text.
        const int od = Column(form, QStringLiteral("OD"));
        form->table()->sortByColumn(od, Qt::DescendingOrder);
        for (int row = 1; row < model->rowCount(); ++row)
            QVERIFY(model->index(row - 1, od).data(Qt::UserRole).toDouble() >=
                    model->index(row, od).data(Qt::UserRole).toDouble());
        // The mark: exactly the listed designs the search marks Pareto, one at least.
        int marked = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            const bool mark = model->index(row, 0).data().toString() == QStringLiteral("\u25C6");
            QCOMPARE(mark, form->listedAt(row)->pareto);
            marked += mark;
        }
        QVERIFY(marked > 0);
        // Another objective ranks otherwise; fewer shown when asked.
        form->objective()->setCurrentIndex(2); // smallest outside diameter
        form->best()->setValue(5);
        QCOMPARE(model->rowCount(), 5);
        for (std::size_t k = 1; k < form->outcome().listed.size(); ++k)
            QVERIFY(form->outcome().listed[k - 1].scores.outside <= form->outcome().listed[k].scores.outside);
        // A keystroke that changes a requirement changes the outcome at once.
        const std::uint64_t before = form->outcome().solutions;
        QTest::keyClick(qobject_cast<QLineEdit*>(form->field("LodTl2")), Qt::Key_Backspace);
        QVERIFY(form->outcome().solutions != before);
    }

    // A keystroke that keeps as many rows tells the view of each cell that changed and of
    // no other (the view repaints those alone), and a table sorted by a column is sorted
    // again by the new numbers.
    void aKeystrokeTellsTheCellsThatChanged() {
        CheckerWindow* w = Shown("compression");
        w->menuAction("mnuFindSpring")->trigger();
        FindSpringWindow* form = FormOf("compression");
        EnterCompressionExample(form);
        const QAbstractItemModel* model = form->table()->model();
        const auto texts = [model] {
            QStringList all;
            for (int r = 0; r < model->rowCount(); ++r)
                for (int c = 0; c < model->columnCount(); ++c) all << model->index(r, c).data().toString();
            return all;
        };
        auto* load2 = qobject_cast<QLineEdit*>(form->field("LodLn2"));
        // Load 2's length moved a little, then a little more: the same designs may stay
        // listed, but their loads and stresses at Load 2 change.
        for (const QString& length : {QStringLiteral("1.26"), QStringLiteral("1.27"), QStringLiteral("1.25")}) {
            const QStringList before = texts();
            QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
            QSignalSpy reset(model, &QAbstractItemModel::modelReset);
            load2->setText(length);
            QVERIFY2(form->outcome().solutions > 0, qPrintable(form->status()->text()));
            QCOMPARE(model->rowCount() * model->columnCount(), before.size());
            QCOMPARE(reset.count(), 0);
            const QStringList after = texts();
            std::set<std::pair<int, int>> told;
            for (const QList<QVariant>& signal : changed) {
                const auto from = signal[0].value<QModelIndex>(), to = signal[1].value<QModelIndex>();
                for (int r = from.row(); r <= to.row(); ++r)
                    for (int c = from.column(); c <= to.column(); ++c) told.insert({r, c});
            }
            int differ = 0;
            for (qsizetype k = 0; k < after.size(); ++k) {
                const std::pair<int, int> cell{int(k / model->columnCount()), int(k % model->columnCount())};
                if (before[k] != after[k]) {
                    ++differ;
                    QVERIFY2(told.count(cell), qPrintable(after[k]));
                }
            }
            QVERIFY(differ > 0);
            QVERIFY(told.size() < std::size_t(after.size()));
            for (int row = 0; row < model->rowCount(); ++row)
                for (int k = 1; k < model->columnCount(); ++k)
                    QCOMPARE(model->index(row, k).data().toString().toStdString(),
                             form->listedAt(row)->cells[std::size_t(k - 1)].text);
        }
        // Sorted by Load 2, which the next keystrokes move: the order follows the new loads.
        const int load = Column(form, QStringLiteral("Load 2"));
        form->table()->sortByColumn(load, Qt::AscendingOrder);
        for (const QString& length : {QStringLiteral("1.26"), QStringLiteral("1.24")}) {
            load2->setText(length);
            QVERIFY(model->rowCount() > 1);
            for (int row = 1; row < model->rowCount(); ++row)
                QVERIFY(model->index(row - 1, load).data(Qt::UserRole).toDouble() <=
                        model->index(row, load).data(Qt::UserRole).toDouble());
            for (int row = 0; row < model->rowCount(); ++row)
                QCOMPARE(model->index(row, load).data().toString().toStdString(),
                         form->listedAt(row)->cells[std::size_t(load - 1)].text);
        }
    }

    // Where nothing fits, the nearest miss of each wire size in place of the table.
    void nearestMissesWhereNothingFits() {
        CheckerWindow* w = Shown("compression");
        w->menuAction("mnuFindSpring")->trigger();
        FindSpringWindow* form = FormOf("compression");
        EnterCompressionExample(form);
        Type(form, "MaxOutDia", QStringLiteral("0.2"));
        QCOMPARE(form->outcome().solutions, 0u);
        QVERIFY(form->status()->text().startsWith(QStringLiteral("No design fits")));
        QVERIFY(form->misses()->isVisible());
        QCOMPARE(std::size_t(form->misses()->count()), form->outcome().misses.size());
        QVERIFY(form->misses()->count() > 10);
        for (int k = 0; k < form->misses()->count(); ++k)
            QVERIFY2(form->misses()->item(k)->text().contains(QStringLiteral(" in: ")),
                     qPrintable(form->misses()->item(k)->text()));
        QVERIFY(!form->openButton()->isEnabled());
    }

    // Open in Checker: Return in the table puts the row's design into the checker window, a
    // new design without a file, whose boxes and report then hold the row's texts.
    void openInChecker() {
        CheckerWindow* w = Shown("compression");
        w->menuAction("mnuFindSpring")->trigger();
        FindSpringWindow* form = FormOf("compression");
        EnterCompressionExample(form);
        form->table()->setFocus();
        form->table()->setCurrentIndex(form->table()->model()->index(2, 1));
        const solver::Listed listed = *form->listedAt(2);
        QTest::keyClick(form->table(), Qt::Key_Return);
        auto* checker = qobject_cast<CheckerWindow*>(FindChecker("compression"));
        QVERIFY(checker != nullptr);
        QVERIFY(checker->designCommands().path().isEmpty());
        const char* const boxes[] = {"WirDia", "MenDia", "OutDia", "InsDia", "ActCls", "FreLng",
                                     "SprRte", "LodLd1", "LodLd2"};
        for (std::size_t k = 0; k < std::size(boxes); ++k)
            QCOMPARE(checker->control<QLineEdit>(boxes[k])->text().toStdString(), listed.cells[k].text);
        for (const char* box : {"SolLen", "SprInd", "WgtThs"})
            QVERIFY(std::any_of(listed.cells.begin(), listed.cells.end(), [&](const designs::Cell& c) {
                return c.text == checker->control<QLineEdit>(box)->text().toStdString();
            }));
        platform_.textAnswers.clear();
        checker->menuAction("mnuCopy")->trigger();
        const QString report = platform_.clipboard;
        for (std::size_t k = 0; k < std::size(boxes); ++k)
            QVERIFY2(report.contains(QString::fromStdString(listed.cells[k].text)), boxes[k]);
        // And the row's solid length, index and weight, as the checker's boxes show them.
        for (const char* box : {"SolLen", "SprInd", "WgtThs"})
            QVERIFY2(report.contains(checker->control<QLineEdit>(box)->text()), box);
        // The form is still there for the next design.
        QCOMPARE(FormOf("compression"), form);
    }

    // Save All As: a catalogue of the listed designs that the design list opens and the
    // batch checker checks with no flag.
    void saveAllAs() {
        CheckerWindow* w = Shown("tension");
        w->menuAction("mnuFindSpring")->trigger();
        FindSpringWindow* form = FormOf("tension");
        Choose(form, "Material", QStringLiteral("Music Wire"));
        Type(form, "LodLn1", "2.25");
        Type(form, "LodLd1", "4.248");
        Type(form, "LodTl1", "10");
        Type(form, "LodLn2", "2.75");
        Type(form, "LodLd2", "8.496");
        Type(form, "LodTl2", "5");
        form->best()->setValue(6);
        QCOMPARE(form->outcome().listed.size(), 6u);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("candidates.csv"));
        platform_.paths = {path};
        form->saveButton()->click();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::string bytes = file.readAll().toStdString();
        QVERIFY(bytes.rfind("Candidate,Checker,Units,Material,Loops,DevLen,WirDia,MenDia,ActCls,"
                            "FreLng,LodLn1,LodTl1,LodLn2,LodTl2\r\n", 0) == 0);
        std::string message;
        const std::optional<designs::DesignCatalogue> catalogue = designs::DesignCatalogue::Parse(
            "candidates.csv", bytes, DesignCheckers(), *DesignCheckers().front(), message);
        QVERIFY2(catalogue.has_value(), message.c_str());
        QCOMPARE(catalogue->rows().size(), 6u);
        QCOMPARE(catalogue->field(catalogue->rows()[0], 0), std::string("Candidate 1"));
        QCOMPARE(catalogue->field(catalogue->rows()[5], 0), std::string("Candidate 6"));
        // The design list opens the third.
        platform_.chosenRow = 2;
        QVERIFY(w->designCommands().open(path));
        auto* opened = qobject_cast<CheckerWindow*>(FindChecker("tension"));
        QCOMPARE(opened->control<QLineEdit>("WirDia")->text().toStdString(), form->listedAt(2)->cells[0].text);
        QCOMPARE(opened->control<QLineEdit>("LodLd2")->text().toStdString(), form->listedAt(2)->cells[8].text);
        // springcheck-batch checks it as it is.
        QProcess batch;
        batch.start(QStringLiteral(SPRINGCHECK_BATCH), {QStringLiteral("tension"), path});
        QVERIFY(batch.waitForFinished(60000));
        QCOMPARE(batch.exitCode(), 0);
        QCOMPARE(batch.readAllStandardError(), QByteArray());
        const QList<QByteArray> lines = batch.readAllStandardOutput().split('\n');
        QVERIFY(lines.size() >= 7);
        QVERIFY(lines[0].trimmed().endsWith(",Flags"));
        for (int k = 1; k <= 6; ++k) QVERIFY2(lines[k].trimmed().endsWith(','), lines[k].constData());
    }

    // The torsion form in Metric, and pictures of each checker's form.
    void eachCheckersForm() {
        const struct {
            const char* id;
            std::vector<std::pair<const char*, QString>> needs;
        } forms[] = {
            {"compression",
             {{"LodLn1", "1.75"}, {"LodLd1", "7.093"}, {"LodTl1", "10"}, {"LodLn2", "1.25"},
              {"LodLd2", "14.185"}, {"LodTl2", "5"}, {"MaxOutDia", "0.65"}}},
            {"tension",
             {{"LodLn1", "2.25"}, {"LodLd1", "4.248"}, {"LodTl1", "10"}, {"LodLn2", "2.75"},
              {"LodLd2", "8.496"}, {"LodTl2", "5"}}},
            {"torsion",
             {{"TtlLeg", "2"}, {"LodAng1", "120"}, {"LodLd1", "4.39"}, {"LodTl1", "10"},
              {"LodAng2", "90"}, {"LodLd2", "6.584"}, {"LodTl2", "10"}, {"MaxBdyLen", "0.6"}}},
        };
        const QByteArray dir = qgetenv("SPRINGCHECK_SCREENSHOT_DIR");
        for (const auto& f : forms) {
            CheckerWindow* w = Shown(f.id);
            w->menuAction("mnuFindSpring")->trigger();
            FindSpringWindow* form = FormOf(f.id);
            for (const auto& [name, text] : f.needs) Type(form, name, text);
            QVERIFY2(form->outcome().solutions > 0, qPrintable(form->status()->text()));
            QCOMPARE(form->outcome().refused, 0u);
            form->table()->resizeColumnsToContents();
            const QImage image = form->grab().toImage();
            QVERIFY(!image.isNull());
            if (!dir.isEmpty())
                QVERIFY(image.save(QDir(QString::fromLocal8Bit(dir))
                                       .filePath(QStringLiteral("find-%1.png").arg(QLatin1String(f.id)))));
        }
    }
};

} // namespace
} // namespace springcheck::ui

QTEST_MAIN(springcheck::ui::FindSpringWindowTest)
#include "find_spring_window_test.moc"
