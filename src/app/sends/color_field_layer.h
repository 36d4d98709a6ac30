#pragma once
// The colour field on send 1's shape canvas: the points the user places and the cells baked from
// them, drawn in place of the picture; presses and drags on the canvas edit the points; the
// header's "Falloff", "Fill" and "Clear" buttons; and the inspector of the selected point shown under
// the canvas. The cells reach the device through a ColorFieldLink once the canvas is placed.

#include "sends/color_field_link.h"

#include <QObject>
#include <QPointer>

#include <memory>

class AppButton;
class ColorFieldEditor;
class NeumorphicSlider;
class QLabel;
class QPainter;
class QWidget;
class ShapeCanvas;

class ColorFieldLayer : public QObject {
    Q_OBJECT
public:
    ColorFieldLayer(ShapeCanvas &canvas, ColorFieldTiming timing = {}, QObject *parent = nullptr);
    ~ColorFieldLayer() override;

    ColorFieldEditor &editor() const { return *_editor; }
    // Owned by whoever places them.
    QWidget *tools() const { return _tools; }
    QWidget *inspector() const { return _inspector; }

    AppButton *falloffButton() const { return _falloff; }
    AppButton *fillButton() const { return _fill; }
    AppButton *clearButton() const { return _clear; }
    NeumorphicSlider *hueSlider() const { return _hue; }

private:
    void _connectLink();
    void _paint(QPainter &p, QSizeF frame) const;
    void _refresh();

    ShapeCanvas &_canvas;
    ColorFieldTiming _timing;
    std::unique_ptr<ColorFieldEditor> _editor;
    std::unique_ptr<ColorFieldLink> _link;
    QPointer<QWidget> _tools;
    QPointer<QWidget> _inspector;
    AppButton *_falloff;
    AppButton *_fill;
    AppButton *_clear;
    QWidget *_swatch;
    QLabel *_title;
    NeumorphicSlider *_hue;
    NeumorphicSlider *_amount;
    NeumorphicSlider *_falloffSize;
};
