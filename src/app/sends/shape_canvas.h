#pragma once
// The shape canvas of one send: the picture drawn where the device places it, its handles dragged
// to scale, move, crop, rotate, bend and warp it, and the text and sprite boxes dragged into place.
// It binds itself when placed inside the send's address segment; its knowledge of the device and
// the sending live in its ShapeFeed.

#include "shape_scene.h"

#include "sends/shape_timing.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class OscBinding;
class ShapeFeed;
class ShapeSelection;

class ShapeCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ShapeCanvas(ShapeSelection &selection, ShapeTiming timing = {}, QWidget *parent = nullptr);
    ~ShapeCanvas() override;

    ShapeCanvasMode mode() const { return _mode; }
    void setMode(ShapeCanvasMode mode);
    ShapeTool tool() const { return _tool; }
    void setTool(ShapeTool tool);

    // Null until the canvas has been placed inside a send's address segment.
    ShapeFeed *feed() const { return _feed.get(); }
    bool isFull() const;
    // The largest 16:9 rectangle in the canvas, centred.
    QRectF frameRect() const;
    // What the next frame shows (for painting and for the benchmark).
    ShapeScene scene() const;
    // Colour-field mode paints and edits through these (set by the colour-field owner).
    void setColorFieldLayer(std::function<void(QPainter &, QSizeF)> paint,
                            std::function<void(QPointF, QSizeF, bool press)> edit);

    QSize sizeHint() const override { return {480, 270}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void feedReady();
    void changed(); // anything the header or the panel shows may differ

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void _place();
    void _onFeedChanged();
    Geo _geo() const;
    QPointF _framePoint(QPointF widgetPoint) const;
    ShapeTarget _boxAt(QPointF p, bool spritesFirst) const;
    std::vector<SpriteBoxView> _spriteBoxes() const;
    void _startDrag(QPointF p);
    void _dragTo(QPointF p, bool final);
    void _tap(QPointF p);

    ShapeSelection &_selection;
    ShapeTiming _timing;
    OscBinding *_binding;
    std::unique_ptr<ShapeFeed> _feed;
    ShapeCanvasMode _mode = ShapeCanvasMode::transform;
    ShapeTool _tool = ShapeTool::move;

    ShapeTarget _drag;
    ShapeTarget _hover;
    QPointF _pressPoint;
    QPointF _startValue; // position, text or sprite position at the start of a drag
    bool _moved = false;

    std::function<void(QPainter &, QSizeF)> _colorFieldPaint;
    std::function<void(QPointF, QSizeF, bool)> _colorFieldEdit;
};
