#pragma once
// The large value bar shown beside a knob while it is dragged or pinned: the range's ends as labels
// and a track filled in amber up to the value (from 0 for a bipolar knob), with snap notches.

#include "controls/theme_palette.h"

#include <QPointer>
#include <QWidget>

class RotaryKnob;

class DragBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 60;
    static constexpr qreal kTrackWidth = 376;
    static constexpr qreal kTrackHeight = 16;
    static constexpr qreal kTrackTop = 30;
    static constexpr qreal kLabelTop = 10;
    static constexpr qreal kLabelPx = 11;
    static constexpr qreal kMinFillPx = 0.5;
    static constexpr qreal kZeroMarkPx = 2;
    static constexpr qreal kNotchHalfWidthPx = 3;
    static constexpr qreal kNotchDepthPx = 4;
    static inline const QColor kLabelColor = theme::knob::label;
    static inline const QColor kWell = theme::well;
    static inline const QColor kAmber = theme::accent;
    static inline const QColor kZeroMark = theme::textPrimary;
    static inline const QColor kNotch = theme::knob::notch;

    DragBar(RotaryKnob *knob, QWidget *parent);

    // The labels at the two ends, space-padded like the read-out.
    QString minLabel() const;
    QString maxLabel() const;
    QRectF trackRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<RotaryKnob> _knob;
};
