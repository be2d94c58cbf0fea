// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/diagram_svg.h"

#include <QXmlStreamWriter>

namespace springcheck::ui {

// Turns a laid-out scene into SVG text in memory, in a single pass with no layout of its own:
// positions, colours and sizes come from the scene as they stand. SVG paints in document order, so
// the sequence background, strokes, dots, texts decides what covers what; moving a loop changes
// the picture. An attribute belongs to the element started last, so each one must be written
// before the next element or any characters.
QByteArray SceneSvg(const DiagramScene& s, const QString& title) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("svg"));
    w.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    const QString width = QString::number(s.size.width());
    const QString height = QString::number(s.size.height());
    w.writeAttribute(QStringLiteral("width"), width);
    w.writeAttribute(QStringLiteral("height"), height);
    // The same numbers as width and height, so one user unit is one pixel of the layout; a 640 by
    // 400 scene gives "0 0 640 400", and a viewer that scales the picture scales everything
    // together.
    w.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %2").arg(width, height));
    w.writeTextElement(QStringLiteral("title"), title);
    w.writeEmptyElement(QStringLiteral("rect"));
    w.writeAttribute(QStringLiteral("width"), width);
    w.writeAttribute(QStringLiteral("height"), height);
    w.writeAttribute(QStringLiteral("fill"), s.background.name());
    for (const DiagramScene::Stroke& st : s.strokes) {
        w.writeEmptyElement(QStringLiteral("line"));
        if (!st.name.isEmpty()) w.writeAttribute(QStringLiteral("data-name"), st.name);
        // Ten significant digits, where QString::number alone would keep six.
        w.writeAttribute(QStringLiteral("x1"), QString::number(st.line.x1(), 'g', 10));
        w.writeAttribute(QStringLiteral("y1"), QString::number(st.line.y1(), 'g', 10));
        w.writeAttribute(QStringLiteral("x2"), QString::number(st.line.x2(), 'g', 10));
        w.writeAttribute(QStringLiteral("y2"), QString::number(st.line.y2(), 'g', 10));
        w.writeAttribute(QStringLiteral("stroke"), st.color.name());
        w.writeAttribute(QStringLiteral("stroke-width"), QString::number(st.width));
        // Dash and gap grow with the stroke: width 1.5 gives "6 3".
        if (st.dashed)
            w.writeAttribute(QStringLiteral("stroke-dasharray"),
                             QStringLiteral("%1 %2").arg(4 * st.width).arg(2 * st.width));
    }
    for (const DiagramScene::Dot& d : s.dots) {
        w.writeEmptyElement(QStringLiteral("circle"));
        w.writeAttribute(QStringLiteral("data-name"), d.name);
        w.writeAttribute(QStringLiteral("cx"), QString::number(d.at.x(), 'g', 10));
        w.writeAttribute(QStringLiteral("cy"), QString::number(d.at.y(), 'g', 10));
        w.writeAttribute(QStringLiteral("r"), QString::number(d.radius));
        w.writeAttribute(QStringLiteral("fill"), d.color.name());
        // An invalid ring colour means no ring. The ring shares the dot's centre, and its suffixed
        // name keeps it apart from the dot for whoever looks circles up by data-name.
        if (d.ring.isValid()) {
            w.writeEmptyElement(QStringLiteral("circle"));
            w.writeAttribute(QStringLiteral("data-name"), d.name + QStringLiteral(" buckled"));
            w.writeAttribute(QStringLiteral("cx"), QString::number(d.at.x(), 'g', 10));
            w.writeAttribute(QStringLiteral("cy"), QString::number(d.at.y(), 'g', 10));
            w.writeAttribute(QStringLiteral("r"),
                             QString::number(d.radius + DiagramScene::Dot::RingGap(d.radius)));
            // SVG fills shapes black by default, which would hide the dot beneath.
            w.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
            w.writeAttribute(QStringLiteral("stroke"), d.ring.name());
            w.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("1.5"));
        }
    }
    const QString family = s.font.family();
    // pixelSize() is -1 for a font set in points.
    const QString pixels =
        QString::number(s.font.pixelSize() > 0 ? s.font.pixelSize() : s.font.pointSizeF());
    for (const DiagramScene::Text& t : s.texts) {
        w.writeStartElement(QStringLiteral("text"));
        w.writeAttribute(QStringLiteral("x"), QString::number(t.rect.left(), 'g', 10));
        // SVG places text by its baseline, not its top: a rect top of 20 with an ascent of 11
        // gives y 31.
        w.writeAttribute(QStringLiteral("y"), QString::number(t.rect.top() + t.ascent, 'g', 10));
        w.writeAttribute(QStringLiteral("font-family"), family);
        w.writeAttribute(QStringLiteral("font-size"), pixels);
        w.writeAttribute(QStringLiteral("fill"), t.color.name());
        // Escapes characters such as < and &, so labels may hold them.
        w.writeCharacters(t.text);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}


} // namespace springcheck::ui
