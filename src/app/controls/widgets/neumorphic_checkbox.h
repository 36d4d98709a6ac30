#pragma once
// The face of a checkbox: a square lamp, dark when off and glowing light yellow when on. It only
// paints; taps and the value belong to the control that owns it.

#include <QWidget>

class GlobalRectTracking;

class NeumorphicCheckbox : public QWidget {
    Q_OBJECT
public:

    explicit NeumorphicCheckbox(qreal size, QWidget *parent = nullptr);

    void setChecked(bool checked);
    void setHovered(bool hovered);
    void setDisabledLook(bool disabled);
    bool isChecked() const { return _checked; }
    bool isHovered() const { return _hovered; }
    bool hasDisabledLook() const { return _disabled; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal _size;
    bool _checked = false;
    bool _hovered = false;
    bool _disabled = false;
    GlobalRectTracking *_tracking;
};
