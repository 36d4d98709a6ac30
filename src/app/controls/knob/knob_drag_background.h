#pragma once
// The backdrop of a knob's drag overlay: one balloon joining a circle around the knob with the grown
// drag bar, over a soft drop shadow. It lets the pointer through; its shadow is blurred once per
// shape and pixel ratio and then only blitted.

#include "knob_overlay_geometry.h"

#include "controls/theme_palette.h"

#include <QImage>
#include <QString>
#include <QWidget>

class KnobDragBackground : public QWidget {
    Q_OBJECT
public:
    static inline const QColor kFill = theme::knob::overlay;
    static inline const QColor kShadow = theme::withAlpha(Qt::black, 150);
    static constexpr qreal kShadowBlur = 14;
    static constexpr qreal kShadowDrop = 6;

    explicit KnobDragBackground(QWidget *window);
    // Takes the overlay's geometry (window coordinates) and covers the balloon and its shadow.
    void setGeometryFrom(const KnobOverlayGeometry &geometry);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPainterPath _balloon; // in this widget's coordinates
    QImage _shadow;
    QPointF _shadowOrigin;
    QString _shadowKey;
};
