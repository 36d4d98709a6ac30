#pragma once
// The colour points the user places on the frame, and the cells baked from them after every change.
// The canvas forwards presses and drags in frame pixels; the inspector edits the selected point.

#include "color_field.h"

#include <QObject>
#include <QPointF>
#include <QSizeF>

#include <optional>
#include <vector>

class ColorFieldEditor : public QObject {
    Q_OBJECT
public:
    static constexpr double kMinAmount = 0, kMaxAmount = 1;
    static constexpr double kMinFalloff = 0.05, kMaxFalloff = 0.9;

    using QObject::QObject;

    // In the order they were made: the last is drawn on top and picked first.
    const std::vector<UcPoint> &points() const { return _points; }
    std::optional<int> selected() const { return _selected; }
    ColorFieldMode mode() const { return _mode; }
    const ColorFieldCells &cells() const { return _cells; }

    // Picks the topmost point near the press, else makes one there with the next hue; either way it
    // becomes the selected (dragged) one.
    void press(QPointF framePixel, QSizeF frame);
    // Moves the selected point to the pointer, kept inside the frame.
    void drag(QPointF framePixel, QSizeF frame);

    void setMode(ColorFieldMode mode);
    void clear();
    void setSelectedHue(double degrees);
    void setSelectedAmount(double amount);
    void setSelectedFalloff(double falloff);
    void deleteSelected();

    // True once after each bake: the cells changed since they were last taken.
    bool takeDirty();

signals:
    void changed();
    // The field was empty and now has a point (emitted before that point's bake).
    void firstPointPlaced();

private:
    UcPoint *_selectedPoint();
    void _bake();

    std::vector<UcPoint> _points;
    std::optional<int> _selected;
    ColorFieldMode _mode = ColorFieldMode::falloff;
    double _hueCounter = 0;
    ColorFieldCells _cells;
    bool _dirty = false;
};
