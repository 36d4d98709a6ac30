/*
 * Implements the shared light, a process-wide object that turns two fixed angles into face
 * gradients and shadow lists for lit surfaces. An event filter and a restartable single-shot timer
 * track window resizes. While a resize burst lasts, it hands out a cheap linear gradient and at
 * most one fixed shadow. When the timer runs out, it emits changed so surfaces repaint with full
 * shading. A grey noise texture is built once, after construction.
 */
#include "lighting_settings.h"

#include "controls/theme_palette.h"

#include <QEvent>
#include <QRadialGradient>
#include <QLinearGradient>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// The light as a point above a 1200 x 800 window: its position and height.
struct PointLight {
    double x;
    double y;
    double z;
};

PointLight pointLight()
{
    const double a = LightingSettings::kLightAngleA;
    const double b = LightingSettings::kLightAngleB;
    // With the fixed angles (cos A ≈ 0, sin B ≈ -0.643, cos B ≈ 0.766), the light sits at about
    // (600, 914.2, 919.3).
    return {1200 * std::sin(b) * std::cos(a) + 600, -800 * std::sin(b) * std::sin(a) + 400, 1200 * std::cos(b)};
}

// A point of a surface's -1..1 alignment space in its painting coordinates.
QPointF alignmentPoint(const QRectF &rect, double ax, double ay)
{
    // ax = -1 is the left edge, 0 the centre and 1 the right edge, and values beyond ±1 land
    // outside the rect.
    return {rect.left() + (ax + 1) / 2 * rect.width(), rect.top() + (ay + 1) / 2 * rect.height()};
}

} // namespace

QColor mixColor(QColor c, QColor target, qreal t)
{
    // A t outside 0..1 is clamped, so t = 1.5 gives target's colour channels with c's alpha.
    t = std::clamp<qreal>(t, 0, 1);
    return QColor::fromRgbF(static_cast<float>(c.redF() + (target.redF() - c.redF()) * t),
                            static_cast<float>(c.greenF() + (target.greenF() - c.greenF()) * t),
                            static_cast<float>(c.blueF() + (target.blueF() - c.blueF()) * t), c.alphaF());
}

LightingSettings &LightingSettings::instance()
{
    static LightingSettings *settings = new LightingSettings; // lives as long as the process
    return *settings;
}

LightingSettings::LightingSettings()
{
    // Every resize restarts this one-shot timer, and only a timeout with no restart reaches
    // _onSettled.
    _settle.setSingleShot(true);
    _settle.setInterval(kResizeSettleMs);
    connect(&_settle, &QTimer::timeout, this, &LightingSettings::_onSettled);
    // Made once, off the creating call, so that the first screen is not held up by it.
    QTimer::singleShot(0, this, [this] {
        _noise = makeNoiseTexture();
        emit noiseTextureReady();
        emit changed();
    });
}

LightingSettings::~LightingSettings()
{
    _settle.stop();
    // Entries of destroyed windows read as null through QPointer and are skipped.
    for (const auto &window : std::as_const(_windows)) {
        if (window)
            window->removeEventFilter(this);
    }
}

QPointF LightingSettings::lightDir2D()
{
    return {std::cos(kLightAngleA) * std::sin(kLightAngleB), -std::sin(kLightAngleB) * std::sin(kLightAngleA)};
}

QBrush LightingSettings::createPhongSurfaceGradient(QColor c, qreal s, QRectF globalRect, QRectF localRect) const
{
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    // During a resize the radial lighting gives way to a linear fade along the light direction,
    // which ignores globalRect. It is lighter at alignment (0, 0.225) and darker at (0, -0.225).
    if (_resizing) {
        const QPointF l = lightDir2D();
        QLinearGradient g(alignmentPoint(localRect, 0.35 * l.x(), 0.35 * l.y()),
                          alignmentPoint(localRect, -0.35 * l.x(), -0.35 * l.y()));
        g.setColorAt(0, mixColor(c, white, 0.45 * s));
        g.setColorAt(0.55, c);
        g.setColorAt(1, mixColor(c, black, 0.35 * s));
        return g;
    }
    const double shortest = std::min(localRect.width(), localRect.height());
    // Before the first measurement, the highlight centre comes from the angles alone. It is (0,
    // 1.29), clamped to (0, 1), the bottom middle of the face, with a radius 1.5 times the shorter
    // side.
    if (globalRect.isEmpty()) {
        const double a = kLightAngleA;
        const double b = kLightAngleB;
        QRadialGradient g(alignmentPoint(localRect, std::clamp(2 * std::sin(b) * std::cos(a), -1.0, 1.0),
                                         std::clamp(-2 * std::sin(b) * std::sin(a), -1.0, 1.0)),
                          1.5 * shortest);
        g.setColorAt(0, mixColor(c, white, s));
        g.setColorAt(0.6, c);
        g.setColorAt(1, mixColor(c, black, s / 2));
        return g;
    }
    const PointLight light = pointLight();
    const QPointF centre = globalRect.center();
    const double w = globalRect.width();
    const double h = globalRect.height();
    const double dx = light.x - centre.x();
    const double dy = light.y - centre.y();
    // This is the cosine between the vertical and the ray to the light from the surface centre: 1
    // directly under the light, smaller farther away.
    const double intensity = std::clamp(light.z / std::sqrt(dx * dx + dy * dy + light.z * light.z), 0.0, 1.0);
    // Example: globalRect at (500, 600) sized 200 x 100 gives intensity 919.3 / 956.5 ≈ 0.96 and
    // ax = 0. It gives ay = 5.28, clamped to 3, and a radius of 12.8, clamped to 4 times the
    // shorter side.
    const double ax = std::clamp(2 * (light.x - globalRect.left()) / w - 1, -3.0, 3.0);
    const double ay = std::clamp(2 * (light.y - globalRect.top()) / h - 1, -3.0, 3.0);
    const double radius = std::clamp(2 * light.z / ((w + h) / 2) + 0.5, 0.8, 4.0);
    QRadialGradient g(alignmentPoint(localRect, ax, ay), radius * shortest);
    // The highlight reaches at most 2s and the dark edge at most s, both scaled by intensity.
    g.setColorAt(0, mixColor(c, white, std::clamp(2 * intensity * s, 0.0, 2 * s)));
    g.setColorAt(0.7, c);
    g.setColorAt(1, mixColor(c, black, std::clamp(0.6 * intensity * s, 0.0, s)));
    return g;
}

QList<NeumorphicShadow> LightingSettings::createNeumorphicShadows(qreal d, bool inset) const
{
    const QPointF l = lightDir2D();
    // While resizing, raised surfaces get one small fixed drop shadow and insets none.
    if (_resizing) {
        if (inset)
            return {};
        return {{theme::withAlpha(Qt::black, qRound(0.16 * 255)), QPointF(0, 1), 2, 0}};
    }
    // Raised: a dark shadow away from the light (offset -l d, which is upwards here) and a faint
    // light one towards it, with blur growing with depth.
    if (!inset) {
        return {{theme::withAlpha(Qt::black, qRound(0.22 * 255)), -l * d, 1.2 * d, 0},
                {theme::withAlpha(Qt::white, qRound(0.045 * 255)), l * d, 0.75 * d, 0}};
    }
    // Inset: offsets are halved and reversed, so the dark shadow leans towards the light, and both
    // have spread -1.
    return {{theme::withAlpha(Qt::black, qRound(0.28 * 255)), l * d / 2, 1.15 * d, -1},
            {theme::withAlpha(Qt::white, qRound(0.07 * 255)), -l * d / 2, 0.9 * d, -1}};
}

void LightingSettings::watchWindow(QWidget *window)
{
    // Null and already watched windows are ignored, so each window carries the filter once.
    if (!window || _windows.contains(window))
        return;
    _windows.append(window);
    window->installEventFilter(this);
}

bool LightingSettings::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of visible widgets switch to cheap shading.
    if (event->type() == QEvent::Resize && watched->isWidgetType() && static_cast<QWidget *>(watched)->isVisible())
        noteWindowResized();
    return QObject::eventFilter(watched, event);
}

void LightingSettings::noteWindowResized()
{
    // Restarting on every resize pushes the settle point past the latest resize. The signals fire
    // only on the first resize of a burst.
    _settle.start();
    if (!_resizing) {
        _resizing = true;
        emit resizingChanged(true);
        emit changed();
    }
}

void LightingSettings::_onSettled()
{
    // These run on every timeout: resizeSettled lets trackers measure again, and changed repaints
    // with full shading.
    _resizing = false;
    emit resizingChanged(false);
    emit resizeSettled();
    emit changed();
}

QImage LightingSettings::makeNoiseTexture()
{
    constexpr int n = kNoiseSize;
    // The fixed seed makes the texture identical on every run.
    std::mt19937 generator(12345);
    std::uniform_int_distribution<int> level(0, 9);
    std::vector<int> grey(n * n);
    for (int &g : grey)
        g = 128 + level(generator);
    QImage image(n, n, QImage::Format_ARGB32);
    for (int y = 0; y < n; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < n; ++x) {
            // The centre has weight 2 and the eight neighbours weight 1, so the divisor is 10.
            // With levels 128..137, v stays in 128..137 after the integer division.
            int sum = 2 * grey[y * n + x];
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    // Adding n before the modulo wraps -1 to n - 1, so opposite edges match when
                    // the texture is tiled.
                    if (dx != 0 || dy != 0)
                        sum += grey[((y + dy + n) % n) * n + (x + dx + n) % n];
                }
            }
            const int v = sum / 10;
            line[x] = qRgba(v, v, v, 255);
        }
    }
    return image;
}
