#pragma once
// Everything one frame of the shape canvas shows, gathered by the canvas and drawn by
// paintShapeScene (kept apart so the drawing can be timed and pictured without a device).

#include "sends/shape_drag.h"
#include "sends/shape_feed.h"
#include "sends/shape_selection.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

enum class ShapeCanvasMode { transform, text, sprites, colorField };

struct SpriteBoxView {
    int region = 0;
    QRectF box;
    QString name;
};

struct ShapeScene {
    QSizeF frame;
    ShapeCanvasMode mode = ShapeCanvasMode::transform;
    ShapeTool tool = ShapeTool::move;
    bool full = false;
    Geo geo;
    const std::optional<WarpLutPreview> *lut = nullptr;
    quint64 lutGeneration = 0; // changes with every new preview
    std::vector<std::pair<int, TextRegion>> texts; // region 1..4 with non-blank text
    std::vector<SpriteBoxView> sprites;
    ShapeTarget active; // dragged, or hovered in transform mode
    ShapeSel selectedKind = ShapeSel::none;
    int selectedIndex = 0;
    // Colour-field mode draws its own layer in place of the picture and handles.
    std::function<void(QPainter &)> colorField;
};

// Draws with the frame's top-left at the painter's origin.
void paintShapeScene(QPainter &painter, const ShapeScene &scene);
