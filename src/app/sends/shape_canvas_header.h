#pragma once
// The line above the shape canvas: the mode's title at the left; at the right the transform tools
// ("Move", and "Warp" with the mesh sizes on send 1), the colour field's own buttons, or a hint.

#include <QWidget>

class AppButton;
class MeshSizeButton;
class QLabel;
class ShapeCanvas;

class ShapeCanvasHeader : public QWidget {
    Q_OBJECT
public:
    explicit ShapeCanvasHeader(ShapeCanvas &canvas, QWidget *parent = nullptr);

    // Shown at the right in colour-field mode (takes ownership).
    void setColorFieldTools(QWidget *tools);

    QString title() const;
    QString hint() const;
    AppButton *moveButton() const { return _move; }
    MeshSizeButton *warpButton() const { return _warp; }

private:
    void _refresh();

    ShapeCanvas &_canvas;
    QLabel *_title;
    QLabel *_hint;
    AppButton *_move;
    MeshSizeButton *_warp;
    QWidget *_colorFieldTools = nullptr;
};
