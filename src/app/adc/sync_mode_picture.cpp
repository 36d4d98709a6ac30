/*
 * Vector pictures for the sync tiles, measured from the box they are given. paintSyncPicture saves
 * the painter, turns on antialiasing and dispatches to the padlock or a row of plugs. It restores
 * the painter afterwards, so pen and brush changes never reach the caller. A plug row is a list of
 * colours, each flagged for whether it carries sync. When lit is false, plugs are darkened and the
 * lock is drawn in muted ink.
 */
#include "sync_mode_picture.h"

#include "controls/theme_palette.h"

#include <QPainter>
#include <QPainterPath>

#include <vector>

namespace {

// One plug in a row: its colour, and whether a sync ring is drawn around it.
struct Plug {
    QColor colour;
    bool carriesSync;
};

// Y/G carries the sync of component video.
std::vector<Plug> componentPlugs()
{
    return {{theme::lutEditor::curveG, true}, {theme::lutEditor::curveB, false}, {theme::lutEditor::curveR, false}};
}

// Red, green and blue, then the separate H and V sync inputs.
std::vector<Plug> externalPlugs()
{
    return {{theme::lutEditor::curveR, false},
            {theme::lutEditor::curveG, false},
            {theme::lutEditor::curveB, false},
            {theme::neutralMark, true},
            {theme::neutralMark, true}};
}

QColor ink(bool lit)
{
    return lit ? theme::textBright : theme::textMuted;
}

void paintLock(QPainter &p, const QRectF &box, bool lit)
{
    // Every measure is a fraction of the box's shorter side, so the lock keeps its shape in any
    // box. For example, a 40 × 60 box gives s = 40 and a 25.6 × 19.2 body.
    const qreal s = std::min(box.width(), box.height());
    const QRectF body(box.center().x() - 0.32 * s, box.center().y() - 0.05 * s, 0.64 * s, 0.48 * s);
    QPainterPath shackle;
    const qreal r = 0.21 * s;
    shackle.moveTo(body.center().x() - r, body.top());
    shackle.lineTo(body.center().x() - r, body.top() - 0.12 * s);
    // Starts at the left and sweeps 180 degrees clockwise over the top, joining the two legs of
    // the shackle.
    shackle.arcTo(QRectF(body.center().x() - r, body.top() - 0.12 * s - r, 2 * r, 2 * r), 180, -180);
    shackle.lineTo(body.center().x() + r, body.top());
    // The pen width is never under 1.5 pixels, so a small box still shows the shackle.
    p.setPen(QPen(ink(lit), std::max(1.5, 0.08 * s), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shackle);
    p.setPen(Qt::NoPen);
    p.setBrush(ink(lit));
    p.drawRoundedRect(body, 0.08 * s, 0.08 * s);
    // The keyhole, cut out of the body in the tile's own dark.
    p.setBrush(theme::formatTile::well);
    const QPointF hole = body.center() - QPointF(0, 0.05 * s);
    p.drawEllipse(hole, 0.06 * s, 0.06 * s);
    p.drawRect(QRectF(hole.x() - 0.025 * s, hole.y(), 0.05 * s, 0.14 * s));
}

void paintPlugs(QPainter &p, const QRectF &box, const std::vector<Plug> &plugs, bool lit)
{
    // Plugs share the width equally. The radius is capped by both the pitch and the height. For
    // example, a 100 × 40 box with five plugs gives pitch 20 and radius min(6.4, 8.8) = 6.4.
    const qreal pitch = box.width() / qreal(plugs.size());
    const qreal radius = std::min(0.32 * pitch, 0.22 * box.height());
    const qreal y = box.top() + 0.35 * box.height();
    for (size_t i = 0; i < plugs.size(); ++i) {
        const QPointF centre(box.left() + (qreal(i) + 0.5) * pitch, y);
        QColor colour = plugs[i].colour;
        if (!lit)
            colour = colour.darker(140);
        // The cable leaves the plug downwards and bends towards the middle of the tile.
        QPainterPath cable;
        cable.moveTo(centre + QPointF(0, radius));
        // The end's distance from the centre line shrinks to 35% of the plug's, so the cables
        // converge at the bottom.
        const QPointF end(box.center().x() + (centre.x() - box.center().x()) * 0.35, box.bottom());
        cable.cubicTo(centre + QPointF(0, 2.2 * radius), end - QPointF(0, 1.2 * radius), end);
        // The order is cable, ring, body, then socket, so the plug body covers the cable's rounded
        // start.
        p.setPen(QPen(colour, std::max(1.5, 0.3 * radius), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(cable);
        if (plugs[i].carriesSync) {
            p.setPen(QPen(lit ? theme::lit : theme::lit.darker(160), std::max(1.5, 0.22 * radius)));
            p.drawEllipse(centre, 1.45 * radius, 1.45 * radius);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(centre, radius, radius);
        // The socket hole is filled with the tile's well colour.
        p.setBrush(theme::formatTile::well);
        p.drawEllipse(centre, 0.38 * radius, 0.38 * radius);
    }
}

} // namespace

void paintSyncPicture(QPainter &painter, const QRectF &box, SyncPicture picture, bool lit)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
    case SyncPicture::lock:
        paintLock(painter, box, lit);
        break;
    case SyncPicture::componentPlugs:
        paintPlugs(painter, box, componentPlugs(), lit);
        break;
    case SyncPicture::externalPlugs:
        paintPlugs(painter, box, externalPlugs(), lit);
        break;
    }
    painter.restore();
}
