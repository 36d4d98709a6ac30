/*
 * Paints one rail entry and turns a left click into the activated signal. Selection, hover, press
 * and the extended mode are kept as flags. Each setter or mouse event changes one flag and
 * repaints, and setExtended also updates geometry because the size hint depends on it. In extended
 * mode the icon sits at the left with the label after it; otherwise the icon sits at the top with
 * the label under it.
 */
#include "rail_destination.h"

#include "controls/app_fonts.h"
#include "controls/lighting_settings.h"
#include "controls/surfaces/surface_paint.h"
#include "controls/theme_palette.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kExtendedHeight = 44;
constexpr int kCompactHeight = 58;
constexpr qreal kIconSize = 22;

} // namespace

RailDestination::RailDestination(NavIcon icon, QString label, QColor tint, QWidget *parent)
    : QWidget(parent), _icon(icon), _label(std::move(label)), _tint(tint)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(_label);
}

void RailDestination::setSelected(bool selected)
{
    if (_selected == selected)
        return;
    _selected = selected;
    update();
}

void RailDestination::setExtended(bool extended)
{
    if (_extended == extended)
        return;
    _extended = extended;
    updateGeometry();
    update();
}

QSize RailDestination::sizeHint() const
{
    // 170 x 44 when extended, 76 x 58 when compact: the compact entry is narrower but taller so
    // the label fits under the icon.
    return {_extended ? 170 : 76, _extended ? kExtendedHeight : kCompactHeight};
}

void RailDestination::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset 6 px at the sides and 3 px at top and bottom, so neighbouring faces keep a gap.
    const QRectF face = QRectF(rect()).adjusted(6, 3, -6, -3);
    if (_selected) {
        surface_paint::paintFace(p, face, 10, theme::trackWell, 0.03, {});
        surface_paint::paintInsetShadows(p, face, 10, 3);
        surface_paint::paintRim(p, face, 10, true);
    } else if (_hovered) {
        p.setPen(Qt::NoPen);
        p.setBrush(theme::withAlpha(Qt::white, _pressed ? 22 : 12));
        p.drawRoundedRect(face, 10, 10);
    }

    const QColor ink = _selected ? theme::lit : _tint;
    const QFont font = app_fonts::ui(_extended ? 14 : 11, _selected ? QFont::DemiBold : QFont::Normal);
    p.setFont(font);
    p.setPen(ink);
    if (_extended) {
        const QRectF icon(face.left() + 12, face.center().y() - kIconSize / 2, kIconSize, kIconSize);
        paintNavIcon(p, _icon, icon, ink);
        const QRectF text(icon.right() + 12, face.top(), face.right() - icon.right() - 18, face.height());
        // The label starts 12 px right of the icon and stops 6 px short of the face; a longer
        // label is cut with an ellipsis.
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, p.fontMetrics().elidedText(_label, Qt::ElideRight, int(text.width())));
    } else {
        const QRectF icon(face.center().x() - kIconSize / 2, face.top() + 7, kIconSize, kIconSize);
        paintNavIcon(p, _icon, icon, ink);
        const QRectF text(face.left(), icon.bottom() + 2, face.width(), face.bottom() - icon.bottom() - 4);
        p.drawText(text, Qt::AlignHCenter | Qt::AlignTop, p.fontMetrics().elidedText(_label, Qt::ElideRight, int(text.width())));
    }
}

void RailDestination::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    _pressed = true;
    update();
}

void RailDestination::mouseReleaseEvent(QMouseEvent *event)
{
    // Fires only on a left-button release inside the entry, after a press that was not cancelled
    // by leaving.
    const bool fire = _pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    _pressed = false;
    update();
    if (fire)
        emit activated();
}

void RailDestination::enterEvent(QEnterEvent *)
{
    _hovered = true;
    update();
}

void RailDestination::leaveEvent(QEvent *)
{
    _hovered = false;
    // Leaving drops the press, so coming back and releasing does not activate the entry.
    _pressed = false;
    update();
}
