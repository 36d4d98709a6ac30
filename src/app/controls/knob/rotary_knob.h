#pragma once
// The main numeric control: a lit knob with a 270-degree track, a read-out in its centre and a caption
// below. A horizontal drag (with a drag bar shown beside it), typing into the centre or a long press
// changes the value; every new value is reported through changed().

#include "controls/text_style.h"
#include "knob_control_painter.h"
#include "knob_snapper.h"
#include "mapping_segment.h"
#include "snap_config.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <optional>

class KnobDragOverlay;
class KnobEditor;

struct RotaryKnobProps {
    double min = 0;
    double max = 1;
    double value = 0;
    QString format = QStringLiteral("%.2f");
    QString label;
    std::optional<double> defaultValue;
    bool bipolar = false;
    SnapConfig snapConfig;
    QList<MappingSegment> segments;
    double size = 60;
    double dragSpan = 400;
    bool integer = false;
    QList<double> allowedValues;
    std::optional<TextStyle> labelStyle;
    QString address;
};

enum class KnobState { idle, armed, dragging };

class RotaryKnob : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kDragDeadZonePx = 3;
    static constexpr int kDefaultLongPressMs = 500;

    explicit RotaryKnob(RotaryKnobProps props, QWidget *parent = nullptr);
    ~RotaryKnob() override;

    // The owner's rebuild: a different value is taken over, the same value leaves the knob's own alone.
    void setProps(RotaryKnobProps props);
    const RotaryKnobProps &props() const { return _props; }

    double value() const { return _value; }
    KnobState state() const { return _state; }
    bool isPinned() const { return _pinned; }
    bool isEditing() const { return _editing; }
    bool isSnapCaptured() const;
    // The centre read-out of the current value, zero padding included.
    QString readOut() const;
    void setLongPressMs(int ms) { _longPress.setInterval(ms); }

    // The overlay while it is shown, else null.
    KnobDragOverlay *dragOverlay() const;
    // The centre editor (null until first used); it lives in the overlay's copy while pinned.
    KnobEditor *editor() const;
    // What the knob, or its copy in the overlay, paints.
    KnobControlLook look(bool hostsEditor) const;
    // The read-out's box in the control's coordinates.
    QRectF readOutRect() const;
    double valuePosition() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void changed(double value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    friend class KnobOverlayCopy; // hands the pointer over while the copy covers the knob

    // The pointer, in the coordinates of this control (the copy has the same size and place).
    void _pointerDown(QPointF local, QPointF global);
    void _pointerMove(QPointF local, QPointF global, Qt::KeyboardModifiers modifiers);
    void _pointerUp(QPointF local);
    void _doubleTap();
    void _hover(QPointF local, bool inside);
    void _longPressed();

    void _beginEditing();
    void _commitEdit();
    void _cancelEdit();
    void _endEditing();
    void _placeEditor();

    void _showOverlay();
    void _closeOverlay();
    // Repaints when something the knob shows changed, and brings the overlay up to date.
    void _refresh();

    QString _visualKey(const KnobControlLook &look) const;
    double _take(double candidate) const; // clamp to the range, then quantise
    TextStyle _captionStyle() const;

    RotaryKnobProps _props;
    double _value = 0;
    KnobState _state = KnobState::idle;
    double _startPosition = 0;
    double _startX = 0;
    double _reference = 0;
    KnobSnapper _snapper;
    bool _pinned = false;
    bool _editing = false;
    bool _hovered = false;
    bool _pressOnReadOut = false;
    bool _pressConsumed = false; // a long press or double tap took this press: its release is no tap
    bool _movingEditor = false;
    QTimer _longPress;
    QPointer<KnobEditor> _editor;
    QPointer<KnobDragOverlay> _overlay;
    QString _shownKey; // what the last update() was asked to show
};
