/*
 * A clickable tile that paints itself: a rounded face, the sync picture and a caption, all sized
 * in the grid unit u. Hover and setSelected only change state and schedule a repaint. A tap is
 * handed to the onTap callback; the tile never selects itself. It also repaints when the lighting
 * settings change, because the selected face is shaded from them.
 */
#include "sync_mode_tile.h"

#include "controls/app_fonts.h"
#include "controls/grid_tokens.h"
#include "controls/lighting_settings.h"
#include "controls/theme_palette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kRadiusUnits = 0.8;
constexpr qreal kPaddingUnits = 0.8;
constexpr qreal kPictureUnits = 4.2; // the picture's height
constexpr qreal kCaptionUnits = 1.0; // the caption's text size
constexpr qreal kLitStrength = 0.08;
constexpr qreal kHoverLift = 0.05;

} // namespace

SyncModeTile::SyncModeTile(QString mode, QString caption, SyncPicture picture, std::function<void()> onTap,
                           QWidget *parent)
    : QWidget(parent), _mode(std::move(mode)), _caption(std::move(caption)), _picture(picture), _onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // qOverload picks the parameterless update() out of its overloads.
    connect(&LightingSettings::instance(), &LightingSettings::changed, this, qOverload<>(&QWidget::update));
}

void SyncModeTile::setSelected(bool selected)
{
    // Nothing is repainted when the state is unchanged.
    if (selected == _selected)
        return;
    _selected = selected;
    update();
}

QFont SyncModeTile::_captionFont() const
{
    return app_fonts::ui(kCaptionUnits * GridTokens::of(this).u(), _selected ? QFont::Bold : QFont::Normal);
}

QSize SyncModeTile::sizeHint() const
{
    const qreal u = GridTokens::of(this).u();
    // Measured in bold whatever the selection, so selecting a tile never changes its size hint.
    const QFontMetricsF metrics(app_fonts::ui(kCaptionUnits * u, QFont::Bold));
    const QSizeF text = metrics.size(0, _caption);
    // For example, with u = 10 and a caption of 80 × 30, the width is max(80, 60) + 16 = 96 and
    // the height is 42 + 6 + 30 + 16 = 94.
    return QSizeF(std::max(text.width(), 6 * u) + 2 * kPaddingUnits * u,
                  kPictureUnits * u + 0.6 * u + text.height() + 2 * kPaddingUnits * u)
        .toSize();
}

QSize SyncModeTile::minimumSizeHint() const
{
    // The tile can narrow to 4 units but never goes below its hinted height, in keeping with its
    // fixed vertical policy.
    return {int(4 * GridTokens::of(this).u()), sizeHint().height()};
}

bool SyncModeTile::event(QEvent *event)
{
    // Its height follows the page's grid unit.
    if (refreshesGridTokens(event))
        updateGeometry();
    return QWidget::event(event);
}

void SyncModeTile::paintEvent(QPaintEvent *)
{
    const qreal u = GridTokens::of(this).u();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so the 1-pixel outline isn't clipped at the widget's edge.
    const QRectF face = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = kRadiusUnits * u;
    QPainterPath path;
    path.addRoundedRect(face, radius, radius);
    if (_selected) {
        // Raised and lit like the card's other surfaces, with its rim along the light.
        const QPointF origin = mapTo(window(), QPoint(0, 0));
        p.fillPath(path, LightingSettings::instance().createPhongSurfaceGradient(theme::button::selectedPlain, kLitStrength,
                                                                                  face.translated(origin), face));
        // The rim gradient runs along the light direction: white on the light's side, clear in the
        // middle and dark on the far side.
        QLinearGradient rim(face.center() + LightingSettings::lightDir2D() * face.height() / 2,
                            face.center() - LightingSettings::lightDir2D() * face.height() / 2);
        rim.setColorAt(0, theme::withAlpha(Qt::white, 60));
        rim.setColorAt(0.5, Qt::transparent);
        rim.setColorAt(1, theme::withAlpha(Qt::black, 70));
        p.setPen(QPen(QBrush(rim), 1));
        p.drawPath(path);
    } else {
        QColor well = theme::formatTile::well;
        // Hover lightens the unselected well by mixing in 5% white.
        if (_hovered)
            well = mixColor(well, Qt::white, kHoverLift);
        p.fillPath(path, well);
        p.setPen(QPen(theme::border, 1));
        p.drawPath(path);
    }

    const qreal pad = kPaddingUnits * u;
    // The picture takes the full inner width and kPictureUnits of height, below the top padding.
    const QRectF picture(face.left() + pad, face.top() + pad, face.width() - 2 * pad, kPictureUnits * u);
    paintSyncPicture(p, picture, _picture, _selected);
    p.setFont(_captionFont());
    p.setPen(_selected ? QColorConstants::White : theme::textMuted);
    // The caption starts 0.6 units below the picture and uses only half the side padding, which
    // gives the two-line text more width.
    const QRectF caption(face.left() + pad / 2, picture.bottom() + 0.6 * u, face.width() - pad,
                         face.bottom() - pad - picture.bottom() - 0.6 * u);
    p.drawText(caption, Qt::AlignHCenter | Qt::AlignTop, _caption);
}

void SyncModeTile::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left-button release inside the tile counts, and only when a callback was given.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
}

void SyncModeTile::enterEvent(QEnterEvent *)
{
    _hovered = true;
    update();
}

void SyncModeTile::leaveEvent(QEvent *)
{
    _hovered = false;
    update();
}
