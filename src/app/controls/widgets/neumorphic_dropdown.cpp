/*
 * Implements a select button that shows the current item's text, with an optional caption above
 * it. A left press and release, both on the button, builds a DropdownMenu from every item's text
 * and hands it, inside a DropdownMenuLayer, to the window. The layer is held through a QPointer
 * and is also cleared on its closed signal, so isMenuOpen turns false as soon as the menu goes
 * away. Choosing a row closes the menu, stores the index and then emits chosen, even when the
 * index is unchanged. Item text comes from the optional map, or else from displayText.
 */
#include "neumorphic_dropdown.h"

#include "controls/grid_tokens.h"
#include "controls/lighting_settings.h"
#include "controls/surfaces/global_rect_tracking.h"
#include "controls/surfaces/surface_paint.h"
#include "controls/theme_palette.h"
#include "dropdown_menu.h"
#include "dropdown_menu_layer.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include <cmath>

namespace {

struct DropdownLook {
    QColor face = theme::dropdown::face;
    QColor hoveredFace = theme::dropdown::hoveredFace;
    QColor text = theme::textPrimary;
    QColor chevron = theme::textMuted;
    qreal radius = 6;
    qreal depth = 2;
    qreal faceStrength = 0.035;
    qreal padding = 12;
    qreal chevronSize = 4;
    qreal disabledOpacity = 0.45;
    // The gap between the caption and the button, in grid units.
    qreal captionGapU = 0.5;
};
const DropdownLook kLook;

} // namespace

NeumorphicDropdown::NeumorphicDropdown(QString caption, QWidget *parent)
    : QWidget(parent), _caption(std::move(caption)), _tracking(new GlobalRectTracking(this))
{
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The face lighting comes from the shared settings, so any lighting change repaints the
    // button.
    connect(&LightingSettings::instance(), &LightingSettings::changed, this, qOverload<>(&QWidget::update));
}

NeumorphicDropdown::~NeumorphicDropdown()
{
    // The layer is given the window rather than this widget, so deleting it here stops it from
    // outliving the dropdown. If it is already gone, the QPointer is null and the delete does
    // nothing.
    delete _layer.data();
}

void NeumorphicDropdown::setItems(QVariantList items)
{
    // The menu closes first so that a menu built from the old texts cannot report an index into
    // the new list.
    closeMenu();
    _items = std::move(items);
    // A selection survives only while it is still in range. For example, index 4 with three new
    // items becomes -1, which shows empty text.
    if (_current >= int(_items.size()))
        _current = -1;
    update();
}

void NeumorphicDropdown::setCurrentIndex(int index)
{
    // A negative or out-of-range index means no selection.
    _current = index >= 0 && index < int(_items.size()) ? index : -1;
    update();
}

void NeumorphicDropdown::setDisplayTextMap(std::function<QString(const QVariant &)> map)
{
    _map = std::move(map);
    update();
}

void NeumorphicDropdown::setShowCaption(bool show)
{
    _showCaption = show;
    updateGeometry();
    update();
}

void NeumorphicDropdown::setButtonSize(QSizeF size)
{
    _buttonSize = size;
    // A positive width fixes the horizontal size. Zero or less lets the layout stretch the widget,
    // and buttonRect then fills its width.
    setSizePolicy(size.width() > 0 ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The button's rect has changed, so the tracker must measure it again for the lighting.
    _tracking->requestMeasure();
    updateGeometry();
    update();
}

void NeumorphicDropdown::setFontSize(qreal px)
{
    _fontSize = px;
    update();
}

QString NeumorphicDropdown::displayText(const QVariant &item)
{
    const auto type = item.metaType().id();
    // Floating values are shortened: 2.0 becomes "2", and 1.10 is formatted as "1.10" and then
    // trimmed to "1.1". Every other type goes through toString.
    if (type == QMetaType::Double || type == QMetaType::Float) {
        const double v = item.toDouble();
        // Values within 1e-6 of an integer are shown as that integer.
        if (std::abs(v - std::round(v)) <= 1e-6)
            return QString::number(static_cast<qlonglong>(std::llround(v)));
        QString text = QString::number(v, 'f', 2);
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
        return text;
    }
    return item.toString();
}

QString NeumorphicDropdown::itemText(int index) const
{
    if (index < 0 || index >= int(_items.size()))
        return {};
    // A map, once set, overrides displayText for every item.
    return _map ? _map(_items[index]) : displayText(_items[index]);
}

qreal NeumorphicDropdown::_captionHeight() const
{
    // A hidden or empty caption takes no height, so the button starts at the top.
    if (!_showCaption || _caption.isEmpty())
        return 0;
    const GridTokens tokens = GridTokens::of(this);
    return tokens.labelLineHeight() + kLook.captionGapU * tokens.u();
}

// Given less room than its button size (a grid shrinking a cell keeps the control's proportions),
// the button fits in the room instead of being cut off at the widget's edges.
QRectF NeumorphicDropdown::buttonRect() const
{
    // With a 160 × 36 button in a widget 120 px wide and 30 px high with no caption, the result is
    // 120 × 30. When the caption leaves no room, the full button height is kept.
    const qreal w = _buttonSize.width() > 0 ? std::min(_buttonSize.width(), qreal(width())) : width();
    const qreal room = height() - _captionHeight();
    const qreal h = room > 0 ? std::min(_buttonSize.height(), room) : _buttonSize.height();
    return QRectF(0, _captionHeight(), w, h);
}

QSize NeumorphicDropdown::sizeHint() const
{
    // The hint uses the 160 px default when no fixed width is set.
    const qreal w = _buttonSize.width() > 0 ? _buttonSize.width() : kDefaultButtonWidth;
    return QSize(qCeil(w), qCeil(_captionHeight() + _buttonSize.height()));
}

DropdownMenu *NeumorphicDropdown::menu() const
{
    return _layer ? _layer->menu() : nullptr;
}

void NeumorphicDropdown::openMenu()
{
    // The menu does not open twice, when disabled, or with nothing to list.
    if (isMenuOpen() || !isEnabled() || _items.isEmpty())
        return;
    QWidget *win = window();
    if (win == this)
        return; // a menu needs a window to cover
    QStringList texts;
    for (int i = 0; i < int(_items.size()); ++i)
        texts.append(itemText(i));
    // The button is moved into window coordinates because the menu is placed over the whole
    // window.
    const QRectF button = buttonRect().translated(QPointF(mapTo(win, QPoint(0, 0))));
    // The placement uses the row count, the current index and the window height.
    const QRectF placed = DropdownMenu::placement(button, int(texts.size()), _current, win->height());
    auto *menu = new DropdownMenu(texts, _current, _fontSize);
    _layer = new DropdownMenuLayer(win, menu, placed);
    // The initial scroll comes from the row count, the current index and the height the placement
    // allowed.
    menu->setScrollOffset(DropdownMenu::initialScroll(int(texts.size()), _current, placed.height()));
    connect(menu, &DropdownMenu::chosen, this, &NeumorphicDropdown::_choose);
    // Clearing the pointer on close makes isMenuOpen false at once, so a later tap can open a new
    // menu.
    connect(_layer, &DropdownMenuLayer::closed, this, [this] { _layer = nullptr; });
    // Hover is dropped here, and mouseMoveEvent keeps it off while the menu stays open.
    _setHovered(false);
}

void NeumorphicDropdown::closeMenu()
{
    if (_layer)
        _layer->close();
    _layer = nullptr;
}

void NeumorphicDropdown::_choose(int index)
{
    // The menu is closed and the index stored before emitting, so listeners see the new index and
    // no open menu.
    closeMenu();
    setCurrentIndex(index);
    emit chosen(index);
}

void NeumorphicDropdown::_setHovered(bool hovered)
{
    if (hovered == _hovered)
        return;
    _hovered = hovered;
    update();
}

void NeumorphicDropdown::mousePressEvent(QMouseEvent *event)
{
    // Presses on the caption do not count, only presses on the button.
    _pressed = event->button() == Qt::LeftButton && buttonRect().contains(event->position());
}

void NeumorphicDropdown::mouseReleaseEvent(QMouseEvent *event)
{
    // Both press and release must land on the button. Dragging off the button and releasing
    // outside does nothing.
    const bool tapped = _pressed && event->button() == Qt::LeftButton && buttonRect().contains(event->position());
    _pressed = false;
    if (tapped)
        openMenu();
}

void NeumorphicDropdown::mouseMoveEvent(QMouseEvent *event)
{
    // Hover needs the widget to be enabled, no menu open and the pointer over the button rather
    // than the caption.
    _setHovered(isEnabled() && !isMenuOpen() && buttonRect().contains(event->position()));
}

void NeumorphicDropdown::leaveEvent(QEvent *)
{
    _setHovered(false);
}

void NeumorphicDropdown::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        // Disabling closes any open menu and drops hover. Enabling only restores the cursor and
        // repaints.
        if (!isEnabled()) {
            closeMenu();
            _setHovered(false);
        }
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
    // The base class still receives every change event.
    QWidget::changeEvent(event);
}

void NeumorphicDropdown::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(kLook.disabledOpacity);
    const GridTokens tokens = GridTokens::of(this);
    if (_captionHeight() > 0) {
        const TextStyle style = tokens.textLabel();
        painter.setFont(style.font());
        painter.setPen(style.color);
        const QRectF line(0, 0, width(), tokens.labelLineHeight());
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(style.font()).elidedText(_caption, Qt::ElideRight, line.width()));
    }
    const QRectF button = buttonRect();
    // The tracked rect covers the whole widget, so it is shifted by the button's offset to light
    // just the button. Before the first measurement it is empty, and an empty rect is passed on.
    const QRectF global = _tracking->globalRect().isEmpty()
                              ? QRectF()
                              : QRectF(_tracking->globalRect().topLeft() + button.topLeft(), button.size());
    surface_paint::paintFace(painter, button, kLook.radius, _hovered ? kLook.hoveredFace : kLook.face,
                             kLook.faceStrength, global);
    surface_paint::paintInsetShadows(painter, button, kLook.radius, kLook.depth);
    surface_paint::paintRim(painter, button, kLook.radius, true);

    const qreal c = kLook.chevronSize;
    // The two chevrons share a tip column one padding plus one chevron width from the right edge.
    // With a size of 4, the upper chevron spans 2 to 6 px above centre and the lower one spans 2
    // to 6 px below.
    const QPointF tip(button.right() - kLook.padding - c, button.center().y());
    painter.setPen(QPen(kLook.chevron, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF{tip + QPointF(-c, -2), tip + QPointF(0, -2 - c), tip + QPointF(c, -2)});
    painter.drawPolyline(QPolygonF{tip + QPointF(-c, 2), tip + QPointF(0, 2 + c), tip + QPointF(c, 2)});

    const QFont font = app_fonts::ui(_fontSize);
    painter.setFont(font);
    painter.setPen(kLook.text);
    // The text keeps one padding on the left, and two paddings plus the chevron on the right. A
    // 160 px button leaves 160 − 36 − 8 = 116 px for text.
    const QRectF textRect(button.left() + kLook.padding, button.top(),
                          button.width() - 3 * kLook.padding - 2 * c, button.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(itemText(_current), Qt::ElideRight, textRect.width()));
}
