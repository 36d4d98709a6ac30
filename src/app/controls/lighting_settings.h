#pragma once
// The one light of the interface. Every lit surface asks it for its face gradient and shadows, so
// that all relief is shaded from the same virtual point light; while the window is being resized
// it hands out cheap shading and restores the full one 220 ms after the last size change.

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QTimer>

class QWidget;

struct NeumorphicShadow {
    QColor color;
    QPointF offset;
    qreal blur = 0;
    qreal spread = 0;
    bool operator==(const NeumorphicShadow &) const = default;
};

class LightingSettings : public QObject {
    Q_OBJECT
public:
    static constexpr double kLightAngleA = 1.5707963267948966; // pi / 2
    static constexpr double kLightAngleB = 5.585053606381854;  // 320 degrees
    static constexpr int kResizeSettleMs = 220;
    static constexpr int kNoiseSize = 256;

    // The process-wide instance, created on first use.
    static LightingSettings &instance();

    LightingSettings();
    ~LightingSettings() override;

    // The light's direction in the screen plane (y grows downwards): (0, 0.643).
    static QPointF lightDir2D();

    // The face fill of a surface of base colour c and strength s. globalRect is the surface in window
    // coordinates (empty when not yet measured); the brush is laid out over localRect, the surface in
    // its own painting coordinates.
    QBrush createPhongSurfaceGradient(QColor c, qreal strength, QRectF globalRect, QRectF localRect) const;
    QList<NeumorphicShadow> createNeumorphicShadows(qreal depth, bool inset) const;

    bool isResizing() const { return _resizing; }
    // Null until made (asynchronously, right after creation).
    const QImage &noiseTexture() const { return _noise; }

    // Follows this window's size changes to switch the resizing flag.
    void watchWindow(QWidget *window);
    // Marks a size change now (what a watched window's resize does).
    void noteWindowResized();
    void setResizeSettleMs(int ms) { _settle.setInterval(ms); }

    // 256 x 256 grey noise: levels 128 + 0..9 from a generator seeded 12345, each pixel then
    // (2 x itself + its eight neighbours) / 10 with wrap-around. Exposed for tests.
    static QImage makeNoiseTexture();

signals:
    void changed();
    void noiseTextureReady();
    void resizingChanged(bool resizing);
    // Fires once the window has rested kResizeSettleMs after its last size change: surfaces measure again.
    void resizeSettled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _onSettled();

    bool _resizing = false;
    QImage _noise;
    QTimer _settle;
    QList<QPointer<QWidget>> _windows;
};

// Mixes colour c towards target by fraction t (0..1), channel by channel, alpha kept.
QColor mixColor(QColor c, QColor target, qreal t);
