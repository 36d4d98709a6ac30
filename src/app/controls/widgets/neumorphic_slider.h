#pragma once
// A lit slider from 0 to a maximum: the value jumps to where the pointer lands, then follows its
// movement; a double click restores the default. Only one pointer at a time moves it.

#include <QWidget>

#include <optional>

enum class SliderAxis { horizontal, vertical };

class NeumorphicSlider : public QWidget {
    Q_OBJECT
public:
    explicit NeumorphicSlider(QWidget *parent = nullptr);

    void setMaximum(double maximum);
    // The owner's value; ignored while a pointer holds the slider.
    void setValue(double value);
    void setDefaultValue(double value) { _defaultValue = value; }
    void setAxis(SliderAxis axis);
    // A fixed track length; without it a horizontal track fills the width and a vertical one is 200.
    void setLength(std::optional<qreal> length);
    void setThickness(qreal thickness);
    void setThumbLength(qreal length);

    double maximum() const { return _maximum; }
    double value() const { return _value; }
    double defaultValue() const { return _defaultValue; }
    SliderAxis axis() const { return _axis; }
    qreal trackLength() const;
    qreal travel() const { return std::max<qreal>(trackLength() - _thumbLength, 1); }
    bool isDragging() const { return _pointer.has_value(); }

    QSize sizeHint() const override;

signals:
    void changed(double value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    static constexpr int kMousePointer = -1;

    void _pointerDown(int id, QPointF pos);
    void _pointerMove(int id, QPointF pos);
    void _pointerUp(int id);
    void _set(double value, bool always = false);
    qreal _along(QPointF pos) const;
    void _updateGeometryHints();

    double _maximum = 1;
    double _value = 0;
    double _defaultValue = 0;
    SliderAxis _axis = SliderAxis::horizontal;
    std::optional<qreal> _length;
    qreal _thickness = 6;
    qreal _thumbLength = 24;
    std::optional<int> _pointer;
    QPointF _last;
};
