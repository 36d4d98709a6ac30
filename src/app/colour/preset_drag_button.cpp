/*
 * Works by press, drag and release. A press creates the popup as a child of the window,
 * right-aligned above the button. Each move maps the global pointer into the popup to set its
 * highlight. The release reads that highlight, closes the list and emits the chosen index. _popup
 * is a QPointer, so it reads null once the popup is deleted; it also serves as the open flag for
 * painting and for the next press.
 */
#include "preset_drag_button.h"

#include "poster_preset_popup.h"

#include "controls/theme_palette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kPopupGapPx = 4;

} // namespace

PresetDragButton::PresetDragButton(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kSizePx, kSizePx);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Posterize presets"));
}

PresetDragButton::~PresetDragButton()
{
    // The popup's parent is the window, not this button, so it is deleted here; deleting a null
    // pointer does nothing.
    delete _popup;
}

PosterPresetPopup *PresetDragButton::popup() const
{
    return _popup;
}

void PresetDragButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme::border, 1));
    p.setBrush(_popup ? theme::lutEditor::buttonSelected : theme::lutEditor::buttonFace);
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawEllipse(face);
    QPainterPath arrow; // pointing up, where the list opens
    const QPointF c = face.center();
    arrow.moveTo(c.x() - 5, c.y() + 2.5);
    arrow.lineTo(c.x(), c.y() - 3);
    arrow.lineTo(c.x() + 5, c.y() + 2.5);
    QPen pen(theme::lutEditor::buttonGlyph, 1.8);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
}

void PresetDragButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || _popup)
        return;
    // In the window, so that the list may reach over anything around the plot.
    QWidget *host = window();
    _popup = new PosterPresetPopup(host);
    // The popup's right edge lines up with the button's right edge, and its bottom sits 4 px above
    // the button's top.
    const QPoint anchor = mapTo(host, QPoint(width() - PosterPresetPopup::kWidthPx, -kPopupGapPx));
    _popup->move(anchor.x(), anchor.y() - _popup->height());
    _popup->show();
    _popup->raise();
    update();
    // The button's top 4 px already lie within the popup's 8 px hit margin, so a press there
    // highlights the last row at once.
    _track(event->globalPosition());
}

void PresetDragButton::mouseMoveEvent(QMouseEvent *event)
{
    // Without mouse tracking, moves arrive only while a button is held; _track does nothing while
    // the list is closed.
    _track(event->globalPosition());
}

void PresetDragButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !_popup)
        return;
    // Tracking the release point makes the choice match where the pointer was let go.
    _track(event->globalPosition());
    const std::optional<int> chosen = _popup->highlighted();
    // Closing before emitting means receivers already see the list gone.
    _close();
    if (chosen)
        emit presetChosen(*chosen);
}

void PresetDragButton::hideEvent(QHideEvent *)
{
    // Hiding the button also closes its list, which would otherwise stay open in the window.
    _close();
}

void PresetDragButton::_track(QPointF global)
{
    if (_popup)
        _popup->setHighlighted(_popup->rowAt(_popup->mapFromGlobal(global)));
}

void PresetDragButton::_close()
{
    if (_popup) {
        // Deletion waits for the event loop, while hide removes the list from view at once and
        // clearing the pointer marks it closed.
        _popup->deleteLater();
        _popup->hide();
        _popup = nullptr;
        update();
    }
}
