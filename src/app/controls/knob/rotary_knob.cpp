/*
 * Implements the knob widget as a small state machine over idle, armed and dragging. A press arms
 * the knob and starts a long-press timer; moving past the dead zone starts a drag that maps
 * horizontal travel to track position, snaps and quantises it, and shows the drag overlay. A
 * release on the read-out opens the typed editor, and a double tap pins the overlay and edits
 * there. Every change goes through _refresh, which compares a visual key of the current look with
 * _shownKey and repaints only on a difference; new values pass through _take and are reported by
 * changed().
 */
#include "rotary_knob.h"

#include "controls/grid_tokens.h"
#include "knob_drag_overlay.h"
#include "knob_editor.h"
#include "knob_mapping.h"
#include "knob_noise.h"
#include "knob_overlay_copy.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

RotaryKnob::RotaryKnob(RotaryKnobProps props, QWidget *parent)
    : QWidget(parent), _props(std::move(props)), _snapper(_props.snapConfig)
{
    // The initial value is clamped and quantised like every later one.
    _value = _take(_props.value);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _longPress.setSingleShot(true);
    _longPress.setInterval(kDefaultLongPressMs);
    connect(&_longPress, &QTimer::timeout, this, &RotaryKnob::_longPressed);
    // Seeds the key so a _refresh before the first paint compares against the initial look.
    _shownKey = _visualKey(look(false));
    KnobNoise &noise = KnobNoise::instance();
    // When request() returns true, one repaint follows the ready signal, after which look()
    // includes grain.
    if (noise.request())
        connect(&noise, &KnobNoise::ready, this, [this] { update(); }, Qt::SingleShotConnection);
}

RotaryKnob::~RotaryKnob()
{
    _editing = false; // the editor's focus loss while being torn down is no commit
    // Sends the editor back to the knob if it sits in the overlay's copy, then dismisses the
    // overlay.
    _closeOverlay();
}

namespace {

// Optional styles match when both are absent, or when both are present with every listed field
// equal.
bool sameStyle(const std::optional<TextStyle> &a, const std::optional<TextStyle> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->size == b->size && a->color == b->color && a->letterSpacing == b->letterSpacing
                  && a->lineHeight == b->lineHeight && a->weight == b->weight && a->mono == b->mono);
}

// Whether two builds look the same apart from their value (a device report rebuilds with a new value only).
bool sameLook(const RotaryKnobProps &a, const RotaryKnobProps &b)
{
    return a.min == b.min && a.max == b.max && a.format == b.format && a.label == b.label && a.bipolar == b.bipolar
           && a.snapConfig == b.snapConfig && a.segments == b.segments && a.size == b.size && a.integer == b.integer
           && a.allowedValues == b.allowedValues && sameStyle(a.labelStyle, b.labelStyle) && a.address == b.address;
}

} // namespace

void RotaryKnob::setProps(RotaryKnobProps props)
{
    const bool valueChanged = props.value != _props.value;
    const bool lookChanged = !sameLook(props, _props);
    // Only size, caption text and caption style affect the size hint.
    const bool geometryChanged = props.size != _props.size || props.label != _props.label
                                 || !sameStyle(props.labelStyle, _props.labelStyle);
    _props = std::move(props);
    // setConfig resets the snap capture only if the snap config differs.
    _snapper.setConfig(_props.snapConfig);
    if (valueChanged)
        _value = _take(_props.value);
    if (geometryChanged)
        updateGeometry();
    // Clearing _shownKey forces the refresh below to repaint, since _visualKey leaves out range,
    // format, notches and caption.
    if (lookChanged)
        _shownKey.clear();
    _refresh();
}

KnobDragOverlay *RotaryKnob::dragOverlay() const { return _overlay; }

KnobEditor *RotaryKnob::editor() const { return _editor; }

bool RotaryKnob::isSnapCaptured() const { return _snapper.captured().has_value(); }

QString RotaryKnob::readOut() const
{
    const auto format = knob_format::parseFormat(knob_format::effectiveFormat(_props.format, _props.integer));
    return knob_format::readOut(_value, format, knob_format::integerWidth(_props.min, _props.max));
}

double RotaryKnob::valuePosition() const
{
    return knob_mapping::valueToPosition(_value, _props.min, _props.max, _props.segments);
}

KnobControlLook RotaryKnob::look(bool hostsEditor) const
{
    KnobControlLook look;
    look.size = _props.size;
    look.face.size = QSizeF(_props.size, _props.size);
    look.face.valuePosition = valuePosition();
    look.face.bipolar = _props.bipolar;
    look.face.zeroPosition = knob_mapping::valueToPosition(0, _props.min, _props.max, _props.segments);
    // Snap points become notch positions through the same mapping, so notches mark where the value
    // snaps.
    for (double point : _props.snapConfig.snapPoints)
        look.face.notchPositions << knob_mapping::valueToPosition(point, _props.min, _props.max, _props.segments);
    look.face.noise = KnobNoise::instance().isReady();
    look.readOut = readOut();
    look.dimmed = knob_format::dimmedSpan(look.readOut);
    // Accent shows only while dragging with a snap point held.
    look.accent = isSnapCaptured() && _state == KnobState::dragging;
    look.hoverOutline = _hovered && !_editing;
    // The read-out is hidden only where the editor actually sits over it.
    look.showReadOut = !(hostsEditor && _editing);
    look.caption = _props.label;
    look.captionStyle = _captionStyle();
    return look;
}

QRectF RotaryKnob::readOutRect() const
{
    // The painter's box is for a face of width size; shifting by half the spare width centres it
    // in a wider widget.
    return KnobControlPainter::readOutRect(_props.size, int(readOut().size())).translated((width() - _props.size) / 2, 0);
}

QSize RotaryKnob::sizeHint() const
{
    const qreal caption = KnobControlPainter::captionHeight(_props.label, _captionStyle());
    // A square face plus the caption's height below, rounded up: size 60 with an 11.5 caption asks
    // for 60x72.
    return QSize(int(std::ceil(_props.size)), int(std::ceil(_props.size + caption)));
}

TextStyle RotaryKnob::_captionStyle() const
{
    // An explicit label style wins over the grid tokens, which win over the default style.
    if (_props.labelStyle)
        return *_props.labelStyle;
    if (GridTokens::isProvided(this))
        return GridTokens::of(this).textLabel();
    return TextStyle{};
}

double RotaryKnob::_take(double candidate) const
{
    // The bounds are ordered with min/max so a range given as max < min still clamps validly; the
    // result is then quantised to allowed values or integers.
    const double clamped = std::clamp(candidate, std::min(_props.min, _props.max), std::max(_props.min, _props.max));
    return knob_mapping::quantise(clamped, _props.allowedValues, _props.integer);
}

void RotaryKnob::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The knob hides its read-out only if the editor is its own child; while the editor visits the
    // overlay, the read-out still shows here.
    const bool editorHere = _editor && _editor->parentWidget() == this;
    const KnobControlLook l = look(editorHere);
    // What was actually painted, grain included once it exists: later refreshes compare with this.
    _shownKey = _visualKey(l);
    KnobControlPainter::paint(p, width(), l);
}

// --- pointer ---------------------------------------------------------------------------------

void RotaryKnob::mousePressEvent(QMouseEvent *event)
{
    // Other buttons are ignored so they propagate to the parent.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    _pointerDown(event->position(), event->globalPosition());
}

void RotaryKnob::mouseMoveEvent(QMouseEvent *event)
{
    // Moves without a press only update the read-out hover.
    if (_state == KnobState::idle)
        _hover(event->position(), true);
    else
        _pointerMove(event->position(), event->globalPosition(), event->modifiers());
}

void RotaryKnob::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        _pointerUp(event->position());
}

void RotaryKnob::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        _doubleTap();
}

void RotaryKnob::leaveEvent(QEvent *) { _hover({}, false); }

void RotaryKnob::_pointerDown(QPointF local, QPointF global)
{
    // Records the drag's origin: track position, pointer x in screen coordinates, and the value as
    // the first snap reference.
    _state = KnobState::armed;
    _startPosition = valuePosition();
    _startX = global.x();
    _reference = _value;
    _pressConsumed = false;
    // Whether the press began on the read-out decides later whether its release opens the editor.
    _pressOnReadOut = readOutRect().contains(local);
    _longPress.start();
}

void RotaryKnob::_pointerMove(QPointF, QPointF global, Qt::KeyboardModifiers modifiers)
{
    const double d = global.x() - _startX;
    // The drag starts only once the pointer strays more than 3px horizontally, which also cancels
    // the long press.
    if (_state == KnobState::armed && std::abs(d) > kDragDeadZonePx) {
        _state = KnobState::dragging;
        _longPress.stop();
        _hovered = false;
        _showOverlay();
    }
    if (_state != KnobState::dragging)
        return;
    // Horizontal travel of dragSpan pixels sweeps the whole track: with 400, moving 100px right
    // from position 0.25 gives 0.5. A zero or negative span falls back to 400.
    const double span = _props.dragSpan > 0 ? _props.dragSpan : 400;
    const double position = std::clamp(_startPosition + d / span, 0.0, 1.0);
    const double candidate = knob_mapping::positionToValue(position, _props.min, _props.max, _props.segments);
    // The snapper gets the value from before the previous step as reference, which gives the
    // direction of motion; Control bypasses snapping.
    const double snapped = _snapper.snap(candidate, _reference, modifiers.testFlag(Qt::ControlModifier));
    _reference = _value;
    _value = _take(snapped);
    _refresh();
    // changed() is emitted on every move, even when snapping and quantising left the value where
    // it was.
    emit changed(_value);
}

void RotaryKnob::_pointerUp(QPointF local)
{
    _longPress.stop();
    const KnobState was = _state;
    _state = KnobState::idle;
    // Ending a drag closes an unpinned overlay and releases any snap capture, so the next drag
    // starts free.
    if (was == KnobState::dragging) {
        if (!_pinned)
            _closeOverlay();
        _snapper.clear();
        _refresh();
        return;
    }
    // A plain tap opens the editor only if both press and release fall on the read-out and no long
    // press or double tap used the press.
    if (was == KnobState::armed && !_pressConsumed && _pressOnReadOut && !_editing && readOutRect().contains(local))
        _beginEditing();
}

void RotaryKnob::_doubleTap()
{
    // Marks the press consumed, so the release after the second click is not taken as a tap.
    _pressConsumed = true;
    _longPress.stop();
    // The first double tap pins the overlay and edits in its copy; the second unpins, closes the
    // overlay and commits.
    if (!_pinned) {
        _pinned = true;
        _showOverlay();
        _beginEditing();
        return;
    }
    _pinned = false;
    _closeOverlay();
    _commitEdit(); // the editor loses focus, which commits what was typed
}

void RotaryKnob::_hover(QPointF local, bool inside)
{
    const bool hovered = inside && readOutRect().contains(local);
    // The cursor and repaint change only when hover flips.
    if (hovered == _hovered)
        return;
    _hovered = hovered;
    setCursor(hovered ? Qt::IBeamCursor : Qt::ArrowCursor);
    _refresh();
}

void RotaryKnob::_longPressed()
{
    _pressConsumed = true;
    // With no default value, the long press does nothing but still consumes the press.
    if (!_props.defaultValue)
        return;
    _value = _take(*_props.defaultValue);
    _refresh();
    emit changed(_value);
}

// --- typed entry -----------------------------------------------------------------------------

void RotaryKnob::_beginEditing()
{
    // The editor is created once and reused; its signals route back to commit, cancel and double
    // tap.
    if (!_editor) {
        _editor = new KnobEditor(this);
        connect(_editor, &KnobEditor::commitRequested, this, &RotaryKnob::_commitEdit);
        connect(_editor, &KnobEditor::cancelRequested, this, &RotaryKnob::_cancelEdit);
        connect(_editor, &KnobEditor::doubleTapped, this, &RotaryKnob::_doubleTap);
    }
    _editing = true;
    _hovered = false;
    _placeEditor();
    _editor->setMaxLength(knob_format::editorMaxLength(_props.min, _props.max, _props.format));
    _editor->setText(knob_format::editorText(readOut()));
    _editor->show();
    _editor->raise();
    _editor->setFocus(Qt::MouseFocusReason);
    _editor->setCursorPosition(int(_editor->text().size()));
    // Forces a repaint so the read-out hides under the editor.
    _shownKey.clear();
    _refresh();
}

void RotaryKnob::_placeEditor()
{
    QWidget *host = this;
    // While pinned, the editor lives in the overlay's copy rather than in the knob.
    if (_pinned && _overlay)
        host = _overlay->copy();
    if (_editor->parentWidget() != host) {
        // Reparenting hides the editor and can take its focus; _movingEditor makes _commitEdit
        // ignore that focus loss meanwhile.
        _movingEditor = true;
        const bool wasVisible = _editor->isVisible();
        _editor->setParent(host);
        if (wasVisible) {
            _editor->show();
            _editor->setFocus(Qt::OtherFocusReason);
        }
        _movingEditor = false;
    }
    // The font size comes from the grid's heading token if provided, else it is scaled from the
    // knob size.
    const qreal fontSize = GridTokens::isProvided(this) ? GridTokens::of(this).textHeading().size
                                                        : KnobControlPainter::kReadOutScale * _props.size;
    const QFont font = app_fonts::mono(fontSize);
    _editor->setFont(font);
    const QFontMetricsF metrics(font);
    const int characters = std::max<int>(int(readOut().size()),
                                         knob_format::editorMaxLength(_props.min, _props.max, _props.format));
    // Wide enough for the longer of read-out and allowed input, counted in '0' widths plus 8px
    // padding, but never wider than the widget.
    const qreal w = std::min<qreal>(width(), metrics.horizontalAdvance(QLatin1Char('0')) * characters + 8);
    const qreal h = metrics.height() + 4;
    // Centred on the face at half its size vertically, not at half the widget height, which
    // includes the caption.
    const QPointF centre(width() / 2.0, _props.size / 2);
    _editor->setGeometry(QRectF(centre.x() - w / 2, centre.y() - h / 2, w, h).toAlignedRect());
}

void RotaryKnob::_commitEdit()
{
    // Ignores commits while not editing or while the editor is being reparented.
    if (!_editing || _movingEditor)
        return;
    // The text is read before _endEditing, which clears focus and hides the editor.
    const QString typed = _editor ? _editor->text() : QString();
    _endEditing();
    const std::optional<double> number = knob_format::parseTyped(typed);
    // Unparseable text just closes the editor and keeps the value.
    if (!number) {
        _refresh();
        return;
    }
    _value = _take(*number);
    _refresh();
    emit changed(_value);
    // A commit while pinned also unpins and closes the overlay, unless a drag is still running.
    if (_pinned && _state != KnobState::dragging) {
        _pinned = false;
        _closeOverlay();
    }
}

void RotaryKnob::_cancelEdit()
{
    if (!_editing)
        return;
    _endEditing();
    _refresh();
}

void RotaryKnob::_endEditing()
{
    _editing = false;
    // Clearing _shownKey makes the next refresh repaint with the read-out visible again.
    _shownKey.clear();
    if (_editor) {
        _editor->clearFocus();
        _editor->hide();
    }
}

// --- overlay ---------------------------------------------------------------------------------

void RotaryKnob::_showOverlay()
{
    // An overlay already shown is only refreshed.
    if (_overlay) {
        _overlay->refresh();
        return;
    }
    // canShowFor may refuse, leaving the knob without an overlay.
    if (!KnobDragOverlay::canShowFor(this))
        return;
    _overlay = new KnobDragOverlay(this);
}

void RotaryKnob::_closeOverlay()
{
    if (!_overlay)
        return;
    // The editor belongs to the knob; it only visits the overlay's copy.
    if (_editor && _editor->parentWidget() != this) {
        _movingEditor = true;
        _editor->hide();
        _editor->setParent(this);
        _movingEditor = false;
    }
    // Deferred: the overlay's copy may be the widget whose pointer event got us here.
    _overlay->dismiss();
    // The pointer is cleared at once, so no later refresh reaches a dismissed overlay.
    _overlay = nullptr;
}

QString RotaryKnob::_visualKey(const KnobControlLook &l) const
{
    // Covers only what changes with the value or with interaction, stepped like the painter's key;
    // any other visible change needs _shownKey cleared to force a repaint.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(std::round(l.face.valuePosition * KnobPainter::kPositionSteps))
        .arg(l.face.bipolar)
        .arg(std::round(l.face.zeroPosition * KnobPainter::kPositionSteps))
        .arg(l.readOut)
        .arg(l.accent)
        .arg(l.hoverOutline)
        .arg(l.showReadOut)
        .arg(l.face.noise);
}

void RotaryKnob::_refresh()
{
    // The editor counts as hosted by the knob only if it is its child, the same test paintEvent
    // uses.
    const KnobControlLook l = look(_editor && _editor->parentWidget() == this);
    const QString key = _visualKey(l);
    if (key != _shownKey) {
        _shownKey = key;
        update();
    }
    // An editor the user has not typed into follows the value, so that committing it changes nothing.
    if (_editing && _editor && !_editor->isModified()) {
        const QString text = knob_format::editorText(l.readOut);
        if (_editor->text() != text) {
            _editor->setText(text);
            _editor->setCursorPosition(int(text.size()));
        }
    }
    // The overlay refreshes on every call, whether the key changed or not.
    if (_overlay)
        _overlay->refresh();
}
