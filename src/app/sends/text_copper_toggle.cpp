/*
 * Draws a square button with a six-band rainbow and flips an on/off state held only here when a
 * left click is released inside it, then sends 1 or 0 to "copper" under the address its enclosing
 * segments resolve to. Nothing received ever sets the state; only clicks change it. The on and
 * hover states choose the face and border, and the off state lays a translucent face-coloured veil
 * over the rainbow.
 */
#include "text_copper_toggle.h"

#include "binding/binding_context.h"
#include "binding/osc_path_segment.h"
#include "controls/theme_palette.h"
#include "link/network.h"
#include "sends/color_field.h"
#include "sends/text_protocol.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kCornerRadius = 7;
constexpr int kBands = 6;
// With six bands the step is 300 / 5 = 60 degrees, so the bands take hues 0, 60, 120, 180, 240 and
// 300.
constexpr double kBandHueStep = 300.0 / (kBands - 1); // red outside to violet inside

QColor hueColour(double hue)
{
    const auto rgb = hueRgb(hue);
    return QColor::fromRgbF(float(rgb[0]), float(rgb[1]), float(rgb[2]));
}

} // namespace

TextCopperToggle::TextCopperToggle(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kSizePx, kSizePx);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("\U0001F308")); // the rainbow it shows
    _showState();
}

// Taken, so the release comes here too.
void TextCopperToggle::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void TextCopperToggle::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the button and released outside it does nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    const QString base = OscPathSegment::resolveAddress(this);
    // With no enclosing segment the click is ignored before the state flips, so the button never
    // shows a state it could not send.
    if (base.isEmpty())
        return;
    _on = !_on;
    _showState();
    // The new state is shown even when the binding context has no network; only the message is
    // skipped then.
    if (Network *link = findBindingContext(this).network)
        link->sendOscMessage(base + QLatin1Char('/') + text_protocol::kCopper, {_on ? 1 : 0});
}

void TextCopperToggle::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    _hovered = true;
    update();
}

void TextCopperToggle::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    _hovered = false;
    update();
}

void TextCopperToggle::_showState()
{
    setToolTip(_on ? QStringLiteral("Copper on") : QStringLiteral("Copper (rainbow text)"));
    update();
}

void TextCopperToggle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor fill = _on ? theme::button::selectedBase : (_hovered ? theme::button::hoveredFace : theme::button::face);
    p.setPen(QPen(_on ? theme::accent : theme::border, _on ? 1.5 : 1));
    p.setBrush(fill);
    p.drawRoundedRect(face, kCornerRadius, kCornerRadius);

    // A rainbow: concentric half rings, red outermost.
    const QPointF centre(width() / 2.0, height() * 0.68);
    const qreal outer = width() * 0.36;
    // The band is outer / 8, so the six rings fill from outer down to 2 bands, leaving a gap of
    // radius 2 bands in the middle; at 34 px, outer is 12.24 and a band is about 1.53.
    const qreal band = outer / (kBands + 2);
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < kBands; ++k) {
        const qreal r = outer - band * (k + 0.5);
        p.setPen(QPen(hueColour(kBandHueStep * k), band, Qt::SolidLine, Qt::FlatCap));
        // Arc angles are in sixteenths of a degree, so 0 to 180 * 16 draws the upper half ring.
        p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 0, 180 * 16);
    }
    if (!_on) { // dimmed until switched on
        p.setPen(Qt::NoPen);
        p.setBrush(theme::withAlpha(theme::button::face, 90));
        p.drawRoundedRect(face, kCornerRadius, kCornerRadius);
    }
}
