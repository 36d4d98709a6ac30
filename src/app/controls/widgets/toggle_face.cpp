/*
 * Paints the lit face of a switch with a caller's painter into a rect in widget coordinates. The
 * corner radius is half the height, capped at 0.6 grid units. The face is gold when on and
 * lightened when hovered but not pressed. It is filled with the shared lighting's Phong gradient,
 * positioned by the widget's offset in its window. A rim gradient running along the light
 * direction follows, then centred text, which is bold and white when on.
 */
#include "toggle_face.h"

#include "controls/app_fonts.h"
#include "controls/grid_tokens.h"
#include "controls/lighting_settings.h"
#include "controls/theme_palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace {

constexpr qreal kFaceStrength = 0.06;
constexpr qreal kPressedFaceStrength = 0.02;
constexpr qreal kHoverLift = 0.06;

} // namespace

void paintToggleFace(QPainter &p, const QWidget &widget, const QRectF &button, ToggleFaceState state,
                     const QString &text)
{
    const GridTokens tokens = GridTokens::of(&widget);
    // A 30 px high button with a grid unit of 10 gets min(15, 6) = 6 px corners.
    const qreal radius = std::min(button.height() / 2, 0.6 * tokens.u());
    QPainterPath path;
    path.addRoundedRect(button, radius, radius);
    QColor face = state.on ? theme::toggleOn : theme::controlFace;
    // Hover lightens the face 6 % towards white, but not while pressed.
    if (state.hovered && !state.pressed)
        face = mixColor(face, Qt::white, kHoverLift);
    const LightingSettings &light = LightingSettings::instance();
    const QPointF origin = widget.mapTo(widget.window(), QPoint(0, 0));
    // A pressed face uses a flatter lighting strength (0.02 instead of 0.06). Passing the rect in
    // window coordinates places the light by where the button is on screen.
    p.fillPath(path, light.createPhongSurfaceGradient(face, state.pressed ? kPressedFaceStrength : kFaceStrength,
                                                      button.translated(origin), button));
    // Rim along the light: bright edge towards it, dark edge away, reversed while pressed.
    QLinearGradient rim(button.center() + LightingSettings::lightDir2D() * button.height() / 2,
                        button.center() - LightingSettings::lightDir2D() * button.height() / 2);
    const QColor lit = theme::withAlpha(Qt::white, 40);
    const QColor shade = theme::withAlpha(Qt::black, 60);
    rim.setColorAt(0, state.pressed ? shade : lit);
    rim.setColorAt(0.5, Qt::transparent);
    rim.setColorAt(1, state.pressed ? lit : shade);
    p.setPen(QPen(QBrush(rim), 1));
    p.drawPath(path);

    p.setFont(app_fonts::ui(1.05 * tokens.u(), state.on ? QFont::Bold : QFont::Normal));
    p.setPen(state.on ? QColorConstants::White : theme::textDim);
    p.drawText(button, Qt::AlignCenter, text);
}
