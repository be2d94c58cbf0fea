// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/diagram_window.h"

#include "files/safe_file.h"

#include "ui/accessibility.h"
#include "ui/checker_window.h"
#include "ui/design_file.h"
#include "ui/colors.h"
#include "ui/platform.h"
#include "ui/report_output.h"
#include "ui/shell.h"
#include "ui/spring_icon.h"
#include "ui/text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/numeric_text.h"

#include <chrono>
#include <optional>

namespace springcheck::ui {

namespace {

const QString kTitle = QStringLiteral("Diagram");

// The window's font in pixels, so that the picture measures the same on every device.
QFont PixelFont(const QFont& font) {
    QFont f = font;
    f.setPixelSize(std::max(1, QFontInfo(font).pixelSize()));
    return f;
}

// The picture is an image to a screen reader, named and described by what it shows.
class PlotAccessible final : public QAccessibleWidget {
public:
    explicit PlotAccessible(QWidget* plot) : QAccessibleWidget(plot, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override;
};

QAccessibleInterface* PlotAccessibleFactory(const QString& key, QObject* object);

} // namespace

// The picture itself: lays the content out again only when it or the size changed.
class DiagramPlot final : public QWidget {
public:
    explicit DiagramPlot(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("DiagramPlot"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Room for the titles, the tick labels and a few lines of words around a frame that
        // still holds the labels beside their points.
        const QFontMetrics fm(font());
        setMinimumSize(std::max(240, fm.averageCharWidth() * 32), fm.height() * 24);
    }

    // Lays the new content out at once and asks for the repaint of what changed only.
    void set(const diagram::Content* content, const DiagramColors& colors) {
        content_ = content;
        colors_ = colors;
        // The scene before is kept for the next layout to fill again: warm memory.
        std::swap(before_, scene_);
        stale_ = true;
        const DiagramScene& after = scene();
        changed_ = ChangedRect(before_, after);
        if (isVisible()) update(changed_);
    }
    QRect changed() const { return changed_; }
    // What a screen reader says of the picture: made when asked, not on every keystroke.
    QString description() const {
        return content_ != nullptr ? ToQString(diagram::Describe(*content_)) : QString();
    }
    const DiagramScene& scene() const {
        if (stale_ || scene_.size != QSizeF(size())) {
            // The font in pixels is looked up again only when the widget's font changed.
            if (!measure_ || font() != designFont_) {
                designFont_ = font();
                measure_.emplace(PixelFont(designFont_));
            }
            if (content_ != nullptr)
                LayOut(*content_, size(), *measure_, colors_, scene_);
            else
                scene_ = DiagramScene{};
            stale_ = false;
        }
        return scene_;
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        update();
    }

    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        Paint(scene(), painter, DiagramLayer::All, &sprites_, event->rect());
    }

private:
    const diagram::Content* content_ = nullptr;
    DiagramColors colors_;
    mutable QFont designFont_;
    mutable std::optional<TextMeasure> measure_;
    mutable DiagramScene scene_;
    DiagramScene before_;
    mutable bool stale_ = true;
    QRect changed_;
    TextSprites sprites_;
};

namespace {

QString PlotAccessible::text(QAccessible::Text t) const {
    const auto* plot = static_cast<const DiagramPlot*>(widget());
    if (t == QAccessible::Name) return QStringLiteral("Load diagram");
    if (t == QAccessible::Description) return plot->description();
    return QAccessibleWidget::text(t);
}

QAccessibleInterface* PlotAccessibleFactory(const QString& key, QObject* object) {
    // The plot has no meta-object of its own: it comes as a QWidget.
    if (key != QLatin1String("QWidget")) return nullptr;
    if (auto* plot = dynamic_cast<DiagramPlot*>(object)) return new PlotAccessible(plot);
    return nullptr;
}

// Where the window goes: beside the checker, on the checker's screen, within the part of it
// that the desktop leaves free; smaller when that part is.
QRect Placed(const QRect& checker, QSize size, const QRect& free) {
    size = size.boundedTo(free.size());
    QRect r(checker.topRight() + QPoint(8, 0), size);
    if (r.right() > free.right()) r.moveRight(checker.left() - 8);
    if (r.left() < free.left()) r.moveLeft(std::max(free.left(), free.right() - size.width() + 1));
    if (r.bottom() > free.bottom()) r.moveBottom(free.bottom());
    if (r.top() < free.top()) r.moveTop(free.top());
    return r;
}

} // namespace

DiagramWindow::DiagramWindow(form::CheckerModel& model, QWidget* checker)
    : QWidget(checker, Qt::Window), model_(model) {
    static const bool accessible = [] {
        QAccessible::installFactory(PlotAccessibleFactory);
        return true;
    }();
    (void)accessible;
    setObjectName((checker != nullptr ? checker->objectName() : QString()) +
                  QStringLiteral("_Diagram"));
    setWindowTitle(
        (checker != nullptr ? checker->windowTitle() + QStringLiteral(" - ") : QString()) + kTitle);
    setWindowIcon(SpringIcon());
    setAutoFillBackground(true);
    ExposeAsFrame(this);

    auto* layout = new QVBoxLayout(this);
    // The chooser has a row of its own, wide enough for its longest case: the window cannot
    // be made so narrow that a case shows cut.
    if (const form::DiagramChooser* offered = model_.diagramChooser()) {
        auto* row = new QHBoxLayout;
        layout->addLayout(row);
        auto* label = new QLabel(ToQString(offered->label), this);
        chooser_ = new QComboBox(this);
        chooser_->setObjectName(QStringLiteral("DiagramChooser"));
        chooser_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        for (std::size_t i = 0; i < offered->choices.size(); ++i) {
            chooser_->addItem(ToQString(offered->choices[i].name));
            chooser_->setItemData(int(i), ToQString(offered->choices[i].tooltip), Qt::ToolTipRole);
        }
        chooser_->setCurrentIndex(int(offered->initial));
        chooser_->setToolTip(ToQString(offered->choices[offered->initial].tooltip));
        chooser_->setMinimumWidth(chooser_->sizeHint().width());
        label->setBuddy(chooser_);
        connect(chooser_, &QComboBox::currentIndexChanged, this, [this, offered](int i) {
            if (i >= 0 && std::size_t(i) < offered->choices.size())
                chooser_->setToolTip(ToQString(offered->choices[std::size_t(i)].tooltip));
            refresh();
        });
        row->addWidget(label);
        row->addWidget(chooser_, 1);
    }
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    white_ = new QCheckBox(QStringLiteral("&White background"), this);
    white_->setObjectName(QStringLiteral("DiagramWhite"));
    white_->setToolTip(QStringLiteral("Copies, files and prints on white; the window keeps "
                                      "the checker's colours."));
    row->addWidget(white_);
    row->addStretch(1);
    copy_ = new QPushButton(QStringLiteral("&Copy"), this);
    save_ = new QPushButton(QStringLiteral("&Save..."), this);
    print_ = new QPushButton(QStringLiteral("&Print"), this);
    copy_->setObjectName(QStringLiteral("DiagramCopy"));
    save_->setObjectName(QStringLiteral("DiagramSave"));
    print_->setObjectName(QStringLiteral("DiagramPrint"));
    for (QPushButton* button : {copy_, save_, print_}) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    connect(copy_, &QPushButton::clicked, this, &DiagramWindow::copyPicture);
    connect(save_, &QPushButton::clicked, this, &DiagramWindow::savePicture);
    connect(print_, &QPushButton::clicked, this, &DiagramWindow::printPicture);

    plot_ = new DiagramPlot(this);
    plot_->setAccessibleName(QStringLiteral("Load diagram"));
    layout->addWidget(plot_, 1);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // The desktop's keys, as in the checker: F1 shows this window's own help, Ctrl+Q ends the
    // program through the checker's own Exit, which asks first about a changed design.
    AddWindowKey(this, "keyHelp", QKeySequence(Qt::Key_F1), [this] { showHelp(); });
    AddWindowKey(this, "keyQuit", QKeySequence(Qt::CTRL | Qt::Key_Q), [this] {
        QAction* quit = parentWidget() != nullptr
                            ? parentWidget()->findChild<QAction*>(QStringLiteral("keyQuit"),
                                                                  Qt::FindDirectChildrenOnly)
                            : nullptr;
        if (quit != nullptr)
            quit->trigger();
        else
            ExitProgram();
    });

    // Beside the checker, on its screen.
    const QFontMetrics fm(font());
    QSize wanted(fm.averageCharWidth() * 84, fm.height() * 32);
    wanted = wanted.expandedTo(minimumSizeHint());
    if (checker != nullptr) {
        const QScreen* screen = checker->screen();
        const QRect free = screen != nullptr ? screen->availableGeometry() : QRect();
        if (free.isValid()) {
            // Its frame as wide as the checker's, which is shown: move() places the frame.
            const QRect outer = checker->frameGeometry();
            const QRect inner = checker->geometry();
            const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                                 outer.right() - inner.right(), outer.bottom() - inner.bottom());
            const QRect at = Placed(outer, wanted.grownBy(frame), free);
            resize(at.size().shrunkBy(frame));
            move(at.topLeft());
        } else {
            resize(wanted);
            move(checker->frameGeometry().topRight() + QPoint(8, 0));
        }
    } else {
        resize(wanted);
    }
    refresh();
}

DiagramWindow::~DiagramWindow() = default;

const DiagramColors& DiagramWindow::colors() const {
    // Chosen again only when the checker's colour changed.
    const QColor background = ColorFromValue(model_.formBackColor());
    if (background != colorsFor_ || !colorsFor_.isValid()) {
        colors_ = LegibleColors(background, ColorFromValue(form::kErrorBack));
        colorsFor_ = background;
    }
    return colors_;
}

DiagramColors DiagramWindow::exportColors() const {
    if (white_ != nullptr && white_->isChecked())
        return LegibleColors(Qt::white, ColorFromValue(form::kErrorBack));
    return colors();
}

std::size_t DiagramWindow::choice() const {
    return chooser_ != nullptr && chooser_->currentIndex() >= 0
               ? std::size_t(chooser_->currentIndex())
               : 0;
}

void DiagramWindow::refresh() {
    if (!isVisible() && drawn_) return;
    drawn_ = true;
    diagram::Content content = model_.diagram(choice());
    const DiagramColors& c = colors();
    // A keystroke that moves nothing the picture shows (the legs' length, a tolerance's
    // digit that rounds away) repaints nothing.
    if (content == content_ && c.background == palette().color(QPalette::Window) && drawnOnce_)
        return;
    drawnOnce_ = true;
    content_ = std::move(content);
    if (palette().color(QPalette::Window) != c.background) {
        // The words around the picture (the chooser's caption, the check box) in its text
        // colour, readable on the checker's background.
        QPalette p = palette();
        p.setColor(QPalette::Window, c.background);
        p.setColor(QPalette::WindowText, c.text);
        setPalette(p);
    }
    plot_->set(&content_, c);
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(plot_, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void DiagramWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

const DiagramScene& DiagramWindow::scene() const {
    return plot_->scene();
}

QWidget* DiagramWindow::plot() const {
    return plot_;
}

QRect DiagramWindow::changedRect() const {
    return plot_->changed();
}

namespace {

// The scene in the screen's pixels, as sharp as the window shows it.
QImage Painted(const DiagramScene& s, qreal ratio) {
    QImage image((s.size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(s.background);
    QPainter painter(&image);
    Paint(s, painter);
    return image;
}

} // namespace

QImage DiagramWindow::picture() const {
    return Painted(scene(), plot_->devicePixelRatioF());
}

QStringList DiagramWindow::titleBlock() const {
    const auto* checker = qobject_cast<const CheckerWindow*>(parentWidget());
    QStringList block;
    block << (checker != nullptr ? ToQString(checker->definition().caption) : windowTitle()) +
                 QStringLiteral(": ") + ToQString(content_.title).toLower();
    block << ToQString(model_.diagramDesign(choice()));
    QString when = ToQString(DateTimeText(std::chrono::system_clock::now()));
    // Where the design came from: its file and line, or the window.
    QString origin = QStringLiteral("typed in the window");
    if (checker != nullptr && checker->designCommands().document().held()) {
        const designs::DesignDocument& document = checker->designCommands().document();
        origin = QStringLiteral("from ") + ToQString(document.path()) +
                 QStringLiteral(", line %1").arg(document.row().line);
        if (document.modified()) origin += QStringLiteral(", changed since");
    }
    block << when + QStringLiteral("; ") + origin;
    return block;
}

DiagramScene DiagramWindow::exportScene(QSizeF size) const {
    const QStringList block = titleBlock();
    const std::vector<QString> rows(block.begin(), block.end());
    const QFont font = PixelFont(plot_->font());
    TextMeasure measure(font);
    if (size.isEmpty()) {
        // The window's picture, taller by the block's rows.
        size = plot_->size();
        const qreal line = measure.metrics().height();
        const qreal width = size.width() - 4 * std::ceil(line / 3);
        std::size_t count = 0;
        for (const QString& row : rows) count += Wrap(row, width, measure).size();
        size.rheight() += qreal(count) * line + 2 * std::ceil(line / 3);
    }
    return LayOut(content_, size, measure, exportColors(), rows);
}

QImage DiagramWindow::exportImage() const {
    return Painted(exportScene(), plot_->devicePixelRatioF());
}

QByteArray DiagramWindow::svg() const {
    return SceneSvg(exportScene(), windowTitle());
}

DiagramScene DiagramWindow::pageScene(const QPageSize& page) const {
    // The page's paint area in the picture's pixels (a 96th of an inch): the picture is laid
    // out to its shape, and the printer scales it to fill it.
    const QSizeF mm = page.size(QPageSize::Millimeter).transposed();
    const QSizeF inside(std::max(mm.width(), mm.height()) - 2 * kPageMarginMm,
                        std::min(mm.width(), mm.height()) - 2 * kPageMarginMm);
    return exportScene(inside * (96 / 25.4));
}

bool DiagramWindow::writePicture(const QString& path, QString* why) const {
    // The picture is made in memory and replaces the file whole, as a design is saved: a
    // full disk or a failed write leaves the old file as it was.
    const auto fail = [why](const QString& reason) {
        if (why != nullptr) *why = reason;
        return false;
    };
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray data;
    if (suffix == QLatin1String("png")) {
        QBuffer buffer(&data);
        if (!buffer.open(QIODevice::WriteOnly) || !exportImage().save(&buffer, "PNG"))
            return fail(QStringLiteral("the PNG picture could not be made"));
    } else if (suffix == QLatin1String("svg")) {
        data = svg();
    } else if (suffix == QLatin1String("pdf")) {
        const QPageSize page = DefaultPageSize();
        const DiagramScene s = pageScene(page);
        QBuffer buffer(&data);
        if (!buffer.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("the PDF document could not be made"));
        QPdfWriter writer(&buffer);
        writer.setTitle(windowTitle());
        writer.setCreator(QStringLiteral("SpringCheck"));
        writer.setPageSize(page);
        writer.setPageOrientation(QPageLayout::Landscape);
        const PrintJob job{windowTitle(), PrintDrawing{s.size, [s](QPainter& p) { Paint(s, p); }}};
        if (!RenderJob(job, writer))
            return fail(QStringLiteral("the PDF document could not be made"));
    } else {
        return fail(QStringLiteral("\"%1\" does not end in .svg, .png or .pdf").arg(path));
    }
    files::SafeFile file;
    std::string error;
    const std::string local = QFile::encodeName(path).toStdString();
    if (files::WriteWhole(file, local, std::string_view(data.constData(), std::size_t(data.size())),
                          error))
        return true;
    // The writer names the file before its reason: the message names it once.
    const std::string prefix = local + ": ";
    if (error.compare(0, prefix.size(), prefix) == 0) error.erase(0, prefix.size());
    return fail(ToQString(error));
}

void DiagramWindow::copyPicture() {
    if (!CurrentPlatform().setClipboardImage(exportImage()))
        CurrentPlatform().tellFailure(this, QStringLiteral("Copy"),
                                      QStringLiteral("The diagram could not be put on the "
                                                     "clipboard: another program may be "
                                                     "holding it."));
}

void DiagramWindow::savePicture() {
    QString path = CurrentPlatform().askPicturePath(this, windowTitle() + QStringLiteral(".svg"));
    if (path.isEmpty()) return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("svg") && suffix != QLatin1String("png") &&
        suffix != QLatin1String("pdf")) {
        CurrentPlatform().tellFailure(
            this, QStringLiteral("Save"),
            QStringLiteral("The diagram was not saved: \"%1\" does not end in .svg, .png or "
                           ".pdf, which tells the kind of picture.")
                .arg(path));
        return;
    }
    QString why;
    if (!writePicture(path, &why))
        CurrentPlatform().tellFailure(
            this, QStringLiteral("Save"),
            QStringLiteral("The file \"%1\" could not be written: %2.").arg(path, why));
}

void DiagramWindow::printPicture() {
    const DiagramScene s = pageScene(DefaultPageSize());
    // Named after the checker, as its own jobs are: "<checker's title> diagram".
    const QWidget* checker = parentWidget();
    PrintPicture(this, checker != nullptr ? checker->windowTitle() : windowTitle(),
                 PrintDrawing{s.size, [s](QPainter& p) { Paint(s, p); }},
                 QStringLiteral("diagram"));
}

void DiagramWindow::showHelp() {
    if (const form::HelpDefinition* help = model_.diagramHelp()) ShowHelp(*help);
}

} // namespace springcheck::ui
