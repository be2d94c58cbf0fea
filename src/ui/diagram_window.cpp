// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/diagram_window.h"

#include "files/safe_file.h"

#include "ui/accessibility.h"
#include "ui/colors.h"
#include "ui/platform.h"
#include "ui/report_output.h"
#include "ui/spring_icon.h"
#include "ui/text.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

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

} // namespace

// The picture itself: lays the content out again only when it or the size changed.
class DiagramPlot final : public QWidget {
public:
    explicit DiagramPlot(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("DiagramPlot"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMinimumSize(240, 180);
    }

    // Lays the new content out at once and asks for the repaint of what changed only.
    void set(const diagram::Content* content, const DiagramColors& colors) {
        content_ = content;
        colors_ = colors;
        const DiagramScene before = std::move(scene_);
        stale_ = true;
        const DiagramScene& after = scene();
        changed_ = ChangedRect(before, after);
        if (isVisible()) update(changed_);
    }
    QRect changed() const { return changed_; }
    const DiagramScene& scene() const {
        if (stale_ || scene_.size != QSizeF(size())) {
            // The font in pixels is looked up again only when the widget's font changed.
            if (!measure_ || font() != designFont_) {
                designFont_ = font();
                measure_.emplace(PixelFont(designFont_));
            }
            scene_ = content_ != nullptr ? LayOut(*content_, size(), *measure_, colors_)
                                         : DiagramScene{};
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
    mutable bool stale_ = true;
    QRect changed_;
    TextSprites sprites_;
};

DiagramWindow::DiagramWindow(form::CheckerModel& model, QWidget* checker)
    : QWidget(checker, Qt::Window), model_(model) {
    setObjectName((checker != nullptr ? checker->objectName() : QString()) +
                  QStringLiteral("_Diagram"));
    setWindowTitle(
        (checker != nullptr ? checker->windowTitle() + QStringLiteral(" - ") : QString()) + kTitle);
    setWindowIcon(SpringIcon());
    setAutoFillBackground(true);
    ExposeAsFrame(this);

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    if (const form::DiagramChooser* offered = model_.diagramChooser()) {
        auto* label = new QLabel(ToQString(offered->label), this);
        chooser_ = new QComboBox(this);
        chooser_->setObjectName(QStringLiteral("DiagramChooser"));
        for (std::size_t i = 0; i < offered->choices.size(); ++i) {
            chooser_->addItem(ToQString(offered->choices[i].name));
            chooser_->setItemData(int(i), ToQString(offered->choices[i].tooltip), Qt::ToolTipRole);
        }
        chooser_->setCurrentIndex(int(offered->initial));
        chooser_->setToolTip(ToQString(offered->choices[offered->initial].tooltip));
        label->setBuddy(chooser_);
        connect(chooser_, &QComboBox::currentIndexChanged, this, [this, offered](int i) {
            if (i >= 0 && std::size_t(i) < offered->choices.size())
                chooser_->setToolTip(ToQString(offered->choices[std::size_t(i)].tooltip));
            refresh();
        });
        row->addWidget(label);
        row->addWidget(chooser_, 1);
    } else {
        row->addStretch(1);
    }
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
    layout->addWidget(plot_, 1);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    // Beside the checker where the screen allows; the window manager has the last word.
    const QFontMetrics fm(font());
    resize(fm.averageCharWidth() * 76, fm.height() * 28);
    if (checker != nullptr) move(checker->frameGeometry().topRight() + QPoint(8, 0));
    refresh();
}

DiagramWindow::~DiagramWindow() = default;

DiagramColors DiagramWindow::colors() const {
    DiagramColors c;
    c.background = ColorFromValue(model_.formBackColor());
    c.error = ColorFromValue(form::kErrorBack);
    return c;
}

void DiagramWindow::refresh() {
    if (!isVisible() && drawn_) return;
    drawn_ = true;
    const std::size_t choice = chooser_ != nullptr && chooser_->currentIndex() >= 0
                                   ? std::size_t(chooser_->currentIndex())
                                   : 0;
    diagram::Content content = model_.diagram(choice);
    const DiagramColors c = colors();
    // A keystroke that moves nothing the picture shows (the legs' length, a tolerance's
    // digit that rounds away) repaints nothing.
    if (content == content_ && c.background == palette().color(QPalette::Window) && drawnOnce_)
        return;
    drawnOnce_ = true;
    content_ = std::move(content);
    if (palette().color(QPalette::Window) != c.background) {
        QPalette p = palette();
        p.setColor(QPalette::Window, c.background);
        setPalette(p);
    }
    plot_->set(&content_, c);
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

QImage DiagramWindow::picture() const {
    // In the screen's pixels, as sharp as the window shows it.
    const DiagramScene& s = scene();
    const qreal ratio = plot_->devicePixelRatioF();
    QImage image((s.size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(s.background);
    QPainter painter(&image);
    Paint(s, painter);
    return image;
}

QByteArray DiagramWindow::svg() const {
    return SceneSvg(scene(), windowTitle());
}

bool DiagramWindow::writePicture(const QString& path) const {
    // The picture is made in memory and replaces the file whole, as a design is saved: a
    // full disk or a failed write leaves the old file as it was.
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray data;
    if (suffix == QLatin1String("png")) {
        QBuffer buffer(&data);
        if (!buffer.open(QIODevice::WriteOnly) || !picture().save(&buffer, "PNG")) return false;
    } else if (suffix == QLatin1String("svg")) {
        data = svg();
    } else if (suffix == QLatin1String("pdf")) {
        const DiagramScene s = scene();
        QBuffer buffer(&data);
        if (!buffer.open(QIODevice::WriteOnly)) return false;
        QPdfWriter writer(&buffer);
        writer.setTitle(windowTitle());
        writer.setCreator(QStringLiteral("SpringCheck"));
        writer.setPageSize(DefaultPageSize());
        writer.setPageOrientation(s.size.width() > s.size.height() ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait);
        const PrintJob job{windowTitle(), PrintDrawing{s.size, [s](QPainter& p) { Paint(s, p); }}};
        if (!RenderJob(job, writer)) return false;
    } else {
        return false;
    }
    files::SafeFile file;
    std::string error;
    return files::WriteWhole(file, QFile::encodeName(path).toStdString(),
                               std::string_view(data.constData(), std::size_t(data.size())), error);
}

void DiagramWindow::copyPicture() {
    if (!CurrentPlatform().setClipboardImage(picture()))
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
    if (!writePicture(path))
        CurrentPlatform().tellFailure(
            this, QStringLiteral("Save"),
            QStringLiteral("The file \"%1\" could not be written.").arg(path));
}

void DiagramWindow::printPicture() {
    const DiagramScene s = scene();
    // Named after the checker, as its own jobs are: "<checker's title> diagram".
    const QWidget* checker = parentWidget();
    PrintPicture(this, checker != nullptr ? checker->windowTitle() : windowTitle(),
                 PrintDrawing{s.size, [s](QPainter& p) { Paint(s, p); }},
                 QStringLiteral("diagram"));
}

} // namespace springcheck::ui
