// Every text of the compression window fits the place designed for it, whatever face the
// system puts in for "MS Sans Serif": each caption wrapped as its label wraps it, each box's
// text, the material names, the option and button captions and the frame titles. Checked
// at start, after each change of units and with both worked examples typed in.
#include "../support/rect_text.h"
#include "ui/frame_control.h"
#include "window_fixture.h"

#include <QGroupBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

using namespace springcheck::compression::testing;
using springcheck::testing::RectText;

namespace {

QString Describe(const QWidget* widget, const QString& text) {
    return QStringLiteral("%1 [%2]").arg(widget->objectName(), text);
}

QSize TextSize(const QFontMetrics& metrics, const QString& text) {
    return metrics.size(Qt::TextShowMnemonic, text);
}

void CheckWithin(const QWidget* widget, const QString& text, const QSize& need, const QRect& room,
                 QStringList& faults) {
    if (need.width() > room.width() || need.height() > room.height())
        faults << Describe(widget, text) + QStringLiteral(" needs %1 x %2 within %3")
                                               .arg(need.width())
                                               .arg(need.height())
                                               .arg(RectText(room));
}

// The caption as the label lays it out: word-wrapped inside its contents.
void CheckLabel(const QLabel* label, QStringList& faults) {
    const QRect room = label->contentsRect();
    const QRect need = label->fontMetrics().boundingRect(
        room, int(label->alignment()) | Qt::TextWordWrap, label->text());
    if (!room.contains(need))
        faults << Describe(label, label->text()) +
                      QStringLiteral(" needs %1 within %2").arg(RectText(need), RectText(room));
}

// One line of text, left at the box's inner margin and centred in its height.
void CheckBox(const QLineEdit* edit, QStringList& faults) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.state |= QStyle::State_Sunken;
    constexpr int kInnerMargin = 2; // QLineEdit's own horizontal margin
    const QRect room = edit->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                           .marginsRemoved(edit->textMargins())
                           .adjusted(kInnerMargin, 0, -kInnerMargin, 0);
    const QFontMetrics metrics = edit->fontMetrics();
    CheckWithin(edit, edit->text(),
                QSize(metrics.horizontalAdvance(edit->text()), metrics.height()), room, faults);
}

void CheckOption(const QRadioButton* button, QStringList& faults) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    option.text = button->text();
    const QRect room =
        button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    CheckWithin(button, button->text(), TextSize(button->fontMetrics(), button->text()), room,
                faults);
}

void CheckButton(const QPushButton* button, QStringList& faults) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    option.text = button->text();
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    CheckWithin(button, button->text(), TextSize(button->fontMetrics(), button->text()), room,
                faults);
}

// Every entry, not only the one shown, must fit the list's text field.
void CheckList(const QComboBox* list, QStringList& faults) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.rect = list->rect();
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    const QRect room = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, list);
    for (int i = 0; i < list->count(); ++i)
        CheckWithin(list, list->itemText(i), TextSize(list->fontMetrics(), list->itemText(i)), room,
                    faults);
}

// The title, where the frame draws it, fits the frame's width and ends above the buttons
// inside it.
void CheckFrame(const QGroupBox* frame, QStringList& faults) {
    if (frame->title().isEmpty()) return;
    const auto* drawn = dynamic_cast<const springcheck::ui::FrameControl*>(frame);
    if (drawn == nullptr) {
        faults << Describe(frame, frame->title()) + QStringLiteral(" is not a designed frame");
        return;
    }
    const QRect title = drawn->captionRect();
    const QSize need = TextSize(frame->fontMetrics(), frame->title());
    CheckWithin(frame, frame->title(), need, title.intersected(frame->rect()), faults);
    for (const QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->geometry().top() < title.top() + need.height())
            faults << Describe(frame, frame->title()) +
                          QStringLiteral(" ends at y %1, below the top of %2 at %3")
                              .arg(title.top() + need.height())
                              .arg(child->objectName())
                              .arg(child->geometry().top());
}

QStringList Misfits(const Window& w) {
    QStringList faults;
    const QWidget* client = w->clientArea();
    for (const QLabel* label : client->findChildren<QLabel*>()) CheckLabel(label, faults);
    for (const QLineEdit* edit : client->findChildren<QLineEdit*>()) CheckBox(edit, faults);
    for (const QRadioButton* button : client->findChildren<QRadioButton*>())
        CheckOption(button, faults);
    for (const QPushButton* button : client->findChildren<QPushButton*>())
        CheckButton(button, faults);
    for (const QComboBox* list : client->findChildren<QComboBox*>()) CheckList(list, faults);
    for (const QGroupBox* frame : client->findChildren<QGroupBox*>()) CheckFrame(frame, faults);
    return faults;
}

} // namespace

class WindowFit : public QObject {
    Q_OBJECT

private slots:
    void textsFit_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("at start") << QStringList{};
        QTest::newRow("Metric") << QStringList{QStringLiteral("MetUni")};
        QTest::newRow("Metric, then Imperial")
            << QStringList{QStringLiteral("MetUni"), QStringLiteral("ImpUni")};
        QTest::newRow("Imperial example") << QStringList{QStringLiteral("imperial example")};
        QTest::newRow("Metric example")
            << QStringList{QStringLiteral("MetUni"), QStringLiteral("metric example")};
        QTest::newRow("ERROR shown") << QStringList{QStringLiteral("wire thicker than mean")};
    }

    void textsFit() {
        QFETCH(QStringList, steps);
        Window w;
        QVERIFY(w.active());
        for (const QString& step : steps) {
            if (step == QLatin1String("imperial example"))
                w.enter(kImperialExample);
            else if (step == QLatin1String("metric example"))
                w.enter(kMetricExample);
            else if (step == QLatin1String("wire thicker than mean")) {
                w.type("WirDia", "0.6");
                w.type("MenDia", "0.5");
                w.tab();
                QCOMPARE(w.label("ErrLab")->text(), QStringLiteral("ERROR"));
            } else
                w.click(qPrintable(step));
        }
        const QStringList faults = Misfits(w);
        // One line each: a failure message alone would be cut short.
        for (const QString& fault : faults) qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("%1 texts do not fit").arg(faults.size())));
    }

    // The check sees a caption that its label cannot hold: one word too wide to wrap.
    void checkSeesACaptionThatDoesNotFit() {
        Window w;
        QVERIFY(w.active());
        QVERIFY(Misfits(w).isEmpty());
        w.label("StrUni")->setText(QStringLiteral("Nsqmmsqmmsqmm"));
        const QStringList faults = Misfits(w);
        QCOMPARE(faults.size(), 1);
        QVERIFY(faults.front().startsWith(QStringLiteral("StrUni ")));
    }
};

QTEST_MAIN(WindowFit)
#include "window_fit_test.moc"
