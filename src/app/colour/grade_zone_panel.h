#pragma once
// One tonal zone of the grade: its title with a reset button, its grade wheel, and its contrast and
// saturation knobs. The panel is the zone's address segment, so everything in it lives under
// <grade>/<zone>; the wheel takes what room the knobs leave.

#include "binding/osc_path_segment.h"

#include <QString>

class GradeWheel;
class OpticalLeftText;
class OscRotaryKnob;
class QToolButton;

class GradeZonePanel : public OscPathSegment {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 220;
    static constexpr int kResetButtonPx = 22;

    // title: "Shadows"; zoneKey: its segment, "shadows". The grade's own address ("/send/1/color/grade")
    // comes from the segments around the panel.
    GradeZonePanel(const QString &title, const QString &zoneKey, QWidget *parent = nullptr);

    GradeWheel *wheel() const { return _wheel; }
    OscRotaryKnob *contrastKnob() const { return _contrast; }
    OscRotaryKnob *saturationKnob() const { return _saturation; }
    QToolButton *resetButton() const { return _reset; }
    QString title() const { return _title; }

    // Puts the zone back to neutral on the device: no balance or lift, contrast and saturation 0.5.
    void reset();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _applyTokens();
    void _layOut();

    QString _title;
    OpticalLeftText *_titleText;
    QToolButton *_reset;
    GradeWheel *_wheel;
    OscRotaryKnob *_contrast;
    OscRotaryKnob *_saturation;
    QWidget *_contrastSegment;
    QWidget *_saturationSegment;
};
