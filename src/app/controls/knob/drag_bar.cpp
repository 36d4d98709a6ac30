/*
 * Paints a fixed-size bar for a knob. It shows end labels from the knob's range, a shaded well, an
 * amber fill with a noise overlay between the starting point and the knob's position, a zero mark,
 * and notches at snap points. It reads everything from the knob at paint time and ignores the
 * mouse; a deleted knob leaves it blank.
 */
#include "drag_bar.h"

#include "controls/app_fonts.h"
#include "controls/lighting_settings.h"
#include "knob_format.h"
#include "knob_mapping.h"
#include "knob_noise.h"
#include "rotary_knob.h"

#include <QPainter>
#include <QPainterPath>

DragBar::DragBar(RotaryKnob *knob, QWidget *parent) : QWidget(parent), _knob(knob)
{
    setObjectName(QStringLiteral("DragBar"));
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The track is centred horizontally: (400 - 376) / 2 = 12 px from each side.
QRectF DragBar::trackRect() const { return QRectF((kWidth - kTrackWidth) / 2, kTrackTop, kTrackWidth, kTrackHeight); }

namespace {

QString endLabel(const RotaryKnobProps &props, double value)
{
    const QString effective = knob_format::effectiveFormat(props.format, props.integer);
    // Both labels use the same format and the same integer width from min and max, so they are
    // padded alike.
    return knob_format::dragBarLabel(value, knob_format::parseFormat(effective),
                                     knob_format::integerWidth(props.min, props.max), props.min < 0);
}

} // namespace

QString DragBar::minLabel() const { return _knob ? endLabel(_knob->props(), _knob->props().min) : QString(); }

QString DragBar::maxLabel() const { return _knob ? endLabel(_knob->props(), _knob->props().max) : QString(); }

void DragBar::paintEvent(QPaintEvent *)
{
    if (!_knob)
        return;
    const RotaryKnobProps &props = _knob->props();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF track = trackRect();
    p.setFont(app_fonts::mono(kLabelPx));
    p.setPen(kLabelColor);
    const QRectF labels(track.left(), kLabelTop, track.width(), kTrackTop - kLabelTop - 4);
    p.drawText(labels, Qt::AlignLeft | Qt::AlignVCenter, minLabel());
    p.drawText(labels, Qt::AlignRight | Qt::AlignVCenter, maxLabel());

    // The well, shaded like the knob's track: darker on the side away from the light.
    const QPointF light = LightingSettings::lightDir2D();
    QPainterPath well;
    well.addRoundedRect(track, 4, 4);
    // The gradient runs along the light direction, one track height either side of the centre,
    // from a darkened well colour to a lightened one.
    QLinearGradient wellShade(track.center() - light * track.height(), track.center() + light * track.height());
    wellShade.setColorAt(0, mixColor(kWell, Qt::black, 0.4));
    wellShade.setColorAt(1, mixColor(kWell, Qt::white, 0.06));
    p.fillPath(well, wellShade);

    const double position = _knob->valuePosition();
    const double zero = knob_mapping::valueToPosition(0, props.min, props.max, props.segments);
    // A bipolar knob fills from the position of value 0; any other knob fills from the left end.
    const double from = props.bipolar ? zero : 0.0;
    // min and max let the fill grow leftwards when the position lies below the starting point.
    const qreal x0 = track.left() + track.width() * std::min(from, position);
    const qreal x1 = track.left() + track.width() * std::max(from, position);
    if (x1 - x0 >= kMinFillPx) {
        QPainterPath fill;
        fill.addRect(QRectF(x0, track.top(), x1 - x0, track.height()));
        fill = fill.intersected(well);
        p.fillPath(fill, kAmber);
        const QImage &noise = KnobNoise::instance().texture();
        if (!noise.isNull()) {
            p.save();
            p.setCompositionMode(QPainter::CompositionMode_Overlay);
            p.setOpacity(0.55);
            p.fillPath(fill, QBrush(noise));
            p.restore();
        }
    }

    const bool zeroInside = props.min < 0 && props.max > 0;
    if (props.bipolar && zeroInside) {
        const qreal x = track.left() + track.width() * zero;
        p.fillRect(QRectF(x - kZeroMarkPx / 2, track.top(), kZeroMarkPx, track.height()), kZeroMark);
    }

    // Equal ends would divide by zero below, so in that case no notches are drawn.
    if (props.max != props.min) {
        for (double point : props.snapConfig.snapPoints) {
            // Snap points outside the range are skipped; min and max may be given in either order.
            if (point < std::min(props.min, props.max) || point > std::max(props.min, props.max))
                continue;
            // Notches are placed linearly between min and max, not through knob_mapping: point 25
            // on a range of 0 to 100 sits a quarter of the way along the track.
            const qreal x = track.left() + track.width() * (point - props.min) / (props.max - props.min);
            QPainterPath notch;
            notch.moveTo(x - kNotchHalfWidthPx, track.top());
            notch.lineTo(x + kNotchHalfWidthPx, track.top());
            notch.lineTo(x, track.top() + kNotchDepthPx);
            notch.closeSubpath();
            p.fillPath(notch, kNotch);
        }
    }
}
