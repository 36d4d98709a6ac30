/*
 * Draws one send's shape picture inside a centred 16:9 frame and turns mouse gestures on it into
 * value changes. The canvas stays without a feed until its OscBinding reports placement. _place
 * then builds the ShapeFeed from the binding context and the resolved address, and each later feed
 * change refreshes the shared ShapeSelection's text and sprite flags and repaints. Painting
 * gathers all state into a ShapeScene for paintShapeScene. A gesture runs in order: press, where
 * _startDrag picks a target for the current mode; moves past the tap slop, where _dragTo writes
 * values to the feed; and release, which sends a final _dragTo or a _tap. Mouse points are kept
 * relative to frameRect's top-left.
 */
#include "shape_canvas.h"

#include "binding/binding_context.h"
#include "binding/osc_binding.h"
#include "binding/osc_path_segment.h"
#include "controls/theme_palette.h"
#include "sends/shape_feed.h"
#include "sends/shape_selection.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

using namespace shape_protocol;
using Kind = ShapeTarget::Kind;

namespace {

// A press and release closer than this is a tap, not a drag.
constexpr double kTapSlopPx = 3;
// Room around the frame for the handles on its edges, and above it for the rotation handle.
constexpr double kSideMarginPx = 14;
constexpr double kTopMarginPx = 36;

} // namespace

ShapeCanvas::ShapeCanvas(ShapeSelection &selection, ShapeTiming timing, QWidget *parent)
    : QWidget(parent), _selection(selection), _timing(timing), _binding(new OscBinding(this))
{
    // Mouse tracking delivers moves with no button held, which the transform-mode hover highlight
    // depends on.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    _binding->setBindEnabled(false); // no address of its own: it says when the canvas is placed
    connect(_binding, &OscBinding::placed, this, &ShapeCanvas::_place);
    // The selected box's outline comes from the selection, so any selection change needs a
    // repaint.
    connect(&_selection, &ShapeSelection::changed, this, qOverload<>(&QWidget::update));
}

// Defined here rather than in the header so that unique_ptr<ShapeFeed> is destroyed where
// ShapeFeed is a complete type.
ShapeCanvas::~ShapeCanvas() = default;

void ShapeCanvas::_place()
{
    // The feed is built once; any later placed signal returns here.
    if (_feed)
        return;
    const BindingContext context = findBindingContext(this);
    // With no registry the canvas stays without a feed, and a later placed signal tries again.
    if (!context.registry)
        return;
    QString path = OscPathSegment::resolveAddress(this);
    // An empty resolved address falls back to this fixed path.
    if (path.isEmpty())
        path = QStringLiteral("/send/1");
    _feed = std::make_unique<ShapeFeed>(*context.registry, context.network, path, _timing);
    connect(_feed.get(), &ShapeFeed::changed, this, &ShapeCanvas::_onFeedChanged);
    // Called once by hand so the selection flags and the first paint match the feed's initial
    // state before it emits anything.
    _onFeedChanged();
    // The overlays and the LUT preview are asked for once the first frame is out.
    QTimer::singleShot(0, _feed.get(), &ShapeFeed::start);
    emit feedReady();
}

bool ShapeCanvas::isFull() const
{
    // False until a feed exists.
    return _feed && _feed->isFull();
}

void ShapeCanvas::setMode(ShapeCanvasMode mode)
{
    if (_mode == mode)
        return;
    _mode = mode;
    // Clearing drag and hover keeps a target picked in one mode from being carried into another
    // mode.
    _drag = {};
    _hover = {};
    update();
    emit changed();
}

void ShapeCanvas::setTool(ShapeTool tool)
{
    if (_tool == tool)
        return;
    _tool = tool;
    update();
    emit changed();
}

void ShapeCanvas::setColorFieldLayer(std::function<void(QPainter &, QSizeF)> paint,
                                     std::function<void(QPointF, QSizeF, bool)> edit)
{
    _colorFieldPaint = std::move(paint);
    _colorFieldEdit = std::move(edit);
    update();
}

void ShapeCanvas::_onFeedChanged()
{
    // Which regions hold what, for the text tabs and the sprite chips.
    for (int r = 1; r <= kTextRegions; ++r)
        _selection.setHasText(r, !_feed->textRegions()[std::size_t(r - 1)].string.trimmed().isEmpty());
    // Sprite flags are set only for regions 2 and up.
    for (int r = 2; r <= kTextRegions; ++r)
        _selection.setHasSprite(r, _feed->shownSprites().contains(r));
    update();
    emit changed();
}

int ShapeCanvas::heightForWidth(int width) const
{
    // Inverts frameRect for a width-bound frame: subtract both side margins, take 9/16 of the
    // rest, then add the top and bottom margins. For width 480 this gives (452 * 9 / 16) + 36 + 14
    // = 304.25, which rounds up to 305.
    return int(std::ceil((width - 2 * kSideMarginPx) * 9 / 16 + kTopMarginPx + kSideMarginPx));
}

QRectF ShapeCanvas::frameRect() const
{
    const QRectF area = QRectF(rect()).adjusted(kSideMarginPx, kTopMarginPx, -kSideMarginPx, -kSideMarginPx);
    // Both sides are clamped to at least 1, so a collapsed widget still yields a non-empty frame.
    const double w = std::max(area.width(), 1.0), h = std::max(area.height(), 1.0);
    // The frame is width-bound when 9/16 of the width fits in the height, and height-bound
    // otherwise. For a 480x270 widget the area is 452x220; 254.25 > 220, so the frame is 391.1x220
    // and is shifted right by about 30.4 to centre it.
    const QSizeF size = (w * 9 / 16 <= h) ? QSizeF(w, w * 9 / 16) : QSizeF(h * 16 / 9, h);
    return {area.topLeft() + QPointF((w - size.width()) / 2, (h - size.height()) / 2), size};
}

QPointF ShapeCanvas::_framePoint(QPointF widgetPoint) const
{
    return widgetPoint - frameRect().topLeft();
}

Geo ShapeCanvas::_geo() const
{
    // Default values let the handles and outline be drawn before a feed exists.
    static const ShapeValues defaults;
    return shape_geometry::computeGeo(_feed ? _feed->values() : defaults, frameRect().size(), isFull());
}

std::vector<SpriteBoxView> ShapeCanvas::_spriteBoxes() const
{
    std::vector<SpriteBoxView> out;
    if (!_feed)
        return out;
    const QSizeF frame = frameRect().size();
    // Adds one box per shown sprite region. When the sprite has no info the box gets an empty
    // size, and when it has no info or no name the label falls back to "sprite N".
    for (const auto &[region, shown] : _feed->shownSprites()) {
        const std::optional<SpriteInfo> info = _feed->spriteInfo(shown.sprite);
        out.push_back({region, shape_drag::spriteBox(shown.position, info ? info->size : QSizeF(), frame),
                       info && !info->name.isEmpty() ? info->name : QStringLiteral("sprite %1").arg(shown.sprite)});
    }
    return out;
}

ShapeScene ShapeCanvas::scene() const
{
    ShapeScene s;
    s.frame = frameRect().size();
    s.mode = _mode;
    s.tool = _tool;
    s.full = isFull();
    s.geo = _geo();
    if (_feed) {
        s.lut = &_feed->lutPreview();
        s.lutGeneration = _feed->lutGeneration();
        for (int r = 1; r <= kTextRegions; ++r) {
            const TextRegion &text = _feed->textRegions()[std::size_t(r - 1)];
            if (!text.string.trimmed().isEmpty())
                s.texts.emplace_back(r, text);
        }
    }
    s.sprites = _spriteBoxes();
    // During a drag the dragged target is highlighted. Otherwise the hover target is highlighted,
    // but only in transform mode.
    s.active = _drag ? _drag : (_mode == ShapeCanvasMode::transform ? _hover : ShapeTarget{});
    s.selectedKind = _selection.kind();
    s.selectedIndex = _selection.index();
    if (_colorFieldPaint) {
        const QSizeF frame = s.frame;
        // The closure captures this, so a scene holding a colour field must not outlive the
        // canvas.
        s.colorField = [this, frame](QPainter &p) { _colorFieldPaint(p, frame); };
    }
    return s;
}

void ShapeCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Translating to the frame's corner makes painting use the same frame coordinates as the mouse
    // points from _framePoint.
    p.translate(frameRect().topLeft());
    paintShapeScene(p, scene());
}

ShapeTarget ShapeCanvas::_boxAt(QPointF p, bool spritesFirst) const
{
    const QSizeF frame = frameRect().size();
    // The first sprite whose tap area holds the point wins, in shownSprites order.
    auto sprite = [&]() -> ShapeTarget {
        for (const SpriteBoxView &box : _spriteBoxes()) {
            if (shape_drag::tapArea(box.box).contains(p))
                return {Kind::sprite, box.region};
        }
        return {};
    };
    auto text = [&]() -> ShapeTarget {
        if (!_feed)
            return {};
        // Scanned from the last region down, so where boxes overlap, the highest region wins. That
        // region is also the one painted last. The returned index is 0-based.
        for (int i = kTextRegions - 1; i >= 0; --i) {
            const TextRegion &region = _feed->textRegions()[std::size_t(i)];
            if (!region.string.trimmed().isEmpty() && shape_drag::tapArea(shape_drag::textBox(region, frame)).contains(p))
                return {Kind::text, i};
        }
        return {};
    };
    // Taps try sprites before texts. Text-mode drags pass false and never hit sprites.
    if (spritesFirst) {
        if (ShapeTarget t = sprite())
            return t;
        return text();
    }
    return text();
}

void ShapeCanvas::_startDrag(QPointF p)
{
    // Reset first, so a press that hits nothing leaves no drag target.
    _drag = {};
    if (!_feed)
        return;
    const QSizeF frame = frameRect().size();
    switch (_mode) {
    case ShapeCanvasMode::transform:
        _drag = shape_drag::hitTest(_geo(), p, frame, isFull(), _tool);
        // With the move tool, a press that misses every handle drags the whole body. Only the
        // body, text and sprite drags record a start value, because their positions are later
        // computed from press-relative deltas.
        if (!_drag && _tool == ShapeTool::move) {
            _drag = {Kind::body, 0};
            _startValue = QPointF(_feed->values().posX, _feed->values().posY);
        }
        break;
    case ShapeCanvasMode::text:
        if (const ShapeTarget t = _boxAt(p, false)) {
            _drag = t;
            const TextRegion &region = _feed->textRegions()[std::size_t(t.index)];
            _startValue = QPointF(region.x, region.y);
            // The selection numbers text regions from 1, while the target index is 0-based.
            _selection.select(ShapeSel::text, t.index + 1);
        }
        break;
    case ShapeCanvasMode::sprites:
        // The first shown sprite whose tap area holds the point is dragged and selected by its
        // region.
        for (const auto &[region, shown] : _feed->shownSprites()) {
            const std::optional<SpriteInfo> info = _feed->spriteInfo(shown.sprite);
            if (shape_drag::tapArea(shape_drag::spriteBox(shown.position, info ? info->size : QSizeF(), frame)).contains(p)) {
                _drag = {Kind::sprite, region};
                _startValue = shown.position;
                _selection.select(ShapeSel::sprite, region);
                break;
            }
        }
        break;
    case ShapeCanvasMode::colorField:
        // Colour-field editing needs the full flag and an edit callback. The press itself is
        // passed on with press = true.
        if (isFull() && _colorFieldEdit) {
            _drag = {Kind::colorField, 0};
            _colorFieldEdit(p, frame, true);
        }
        break;
    }
    update();
}

void ShapeCanvas::_dragTo(QPointF p, bool final)
{
    if (!_drag || !_feed)
        return;
    const QSizeF frame = frameRect().size();
    // Body, text and sprite moves apply this delta to the start value. Rotation, crop, scale, lens
    // and mesh are computed from the absolute pointer position instead.
    const QPointF delta = p - _pressPoint;
    const ShapeValues &v = _feed->values();
    const Geo geo = _geo();
    switch (_drag.kind) {
    case Kind::body: {
        const QPointF pos = shape_drag::bodyPosition(_startValue, delta, frame, v.scaleX, v.scaleY);
        _feed->setValue(kPosX, pos.x());
        _feed->setValue(kPosY, pos.y());
        break;
    }
    case Kind::rot:
        _feed->setValue(kRotation, shape_drag::rotationAt(p, geo.centre));
        break;
    case Kind::edge: {
        // Edge index 0 to 3 maps to the top, right, bottom and left crop leaves, in that order.
        static const QString *const leaves[] = {&kCropTop, &kCropRight, &kCropBottom, &kCropLeft};
        _feed->setValue(*leaves[_drag.index], shape_drag::cropAt(geo, _drag.index, p));
        break;
    }
    case Kind::corner: {
        const QPointF scale = shape_drag::cornerScale(geo, p, frame);
        _feed->setValue(kScaleX, scale.x());
        _feed->setValue(kScaleY, scale.y());
        break;
    }
    case Kind::lens: {
        const QPoint lens = shape_drag::lensAt(geo, p);
        _feed->setValue(kLensX, lens.x(), true);
        _feed->setValue(kLensY, lens.y(), true);
        break;
    }
    case Kind::mesh:
        _feed->setMeshPoint(_drag.index, shape_drag::meshPointAt(geo, v.meshSize, _drag.index, p));
        break;
    case Kind::text:
        // Text regions go back to the feed 1-based. final marks the release step of the drag.
        _feed->moveText(_drag.index + 1, shape_drag::textPosition(_startValue, delta, frame), final);
        break;
    case Kind::sprite:
        _feed->moveSprite(_drag.index, shape_drag::spritePosition(_startValue, delta, frame));
        break;
    case Kind::colorField:
        if (_colorFieldEdit)
            _colorFieldEdit(p, frame, false);
        break;
    case Kind::none:
        break;
    }
    update();
}

void ShapeCanvas::_tap(QPointF p)
{
    // Sprites are selected by region, and texts by their 1-based region number.
    if (const ShapeTarget t = _boxAt(p, true))
        _selection.select(t.kind == Kind::sprite ? ShapeSel::sprite : ShapeSel::text, t.kind == Kind::sprite ? t.index : t.index + 1);
}

void ShapeCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The press point is stored in frame coordinates; both the tap-slop test and the drag delta
    // measure from it.
    _pressPoint = _framePoint(event->position());
    _moved = false;
    _startDrag(_pressPoint);
    // beginGesture is called even when the press hit nothing, so each left press with a feed is
    // paired with endGesture on release.
    if (_feed)
        _feed->beginGesture();
}

void ShapeCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = _framePoint(event->position());
    // With no left button held, a move only updates the hover target. A repaint happens only when
    // the target changes.
    if (!(event->buttons() & Qt::LeftButton)) {
        if (_mode == ShapeCanvasMode::transform && _feed) {
            const ShapeTarget hover = shape_drag::hitTest(_geo(), p, frameRect().size(), isFull(), _tool);
            if (hover != _hover) {
                _hover = hover;
                update();
            }
        }
        return;
    }
    // Until the pointer leaves a 3 px circle around the press, nothing is dragged; a move of (2,
    // 2) is 2.83 px and still counts as a tap. Once _moved is set it stays set, even if the
    // pointer comes back.
    if (!_moved && std::hypot(p.x() - _pressPoint.x(), p.y() - _pressPoint.y()) < kTapSlopPx)
        return;
    _moved = true;
    _dragTo(p, false);
}

void ShapeCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF p = _framePoint(event->position());
    // A drag ends with a final step at the release point. An unmoved press becomes a tap, except
    // in colour-field editing, which already acted at the press.
    if (_moved)
        _dragTo(p, true);
    else if (_drag.kind != Kind::colorField)
        _tap(p);
    // Cleared before endGesture so the next paint no longer highlights the dragged target.
    _drag = {};
    if (_feed)
        _feed->endGesture();
    update();
}

void ShapeCanvas::leaveEvent(QEvent *)
{
    // Clears the hover highlight when the pointer leaves, repainting only if something was
    // highlighted.
    if (_hover) {
        _hover = {};
        update();
    }
}
