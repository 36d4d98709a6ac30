/*
 * Covers the window and reparents the menu into itself. It closes on a press that reaches the
 * layer itself (the menu accepts presses on it), on Escape, or on a window resize seen through an
 * event filter. close runs once: it hides, emits closed and deletes the layer later.
 */
#include "dropdown_menu_layer.h"

#include "controls/surfaces/surface_paint.h"
#include "dropdown_menu.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

DropdownMenuLayer::DropdownMenuLayer(QWidget *window, DropdownMenu *menu, const QRectF &menuRect)
    : QWidget(window), _menu(menu)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    // The size is taken from the window only here; a resize closes the layer instead of laying it
    // out again.
    setGeometry(window->rect());
    menu->setParent(this);
    menu->setGeometry(menuRect.toRect());
    window->installEventFilter(this);
    raise();
    show();
    menu->show();
    // Keyboard focus is taken so Escape reaches keyPressEvent.
    setFocus(Qt::PopupFocusReason);
}

void DropdownMenuLayer::close()
{
    // The guard keeps closed from firing twice, for example when a press and a resize both arrive.
    if (_closing)
        return;
    _closing = true;
    hide();
    emit closed();
    // Deletion is deferred because close can run inside this layer's own event handlers.
    deleteLater();
}

void DropdownMenuLayer::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    close();
}

void DropdownMenuLayer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

bool DropdownMenuLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        close();
    return QWidget::eventFilter(watched, event);
}

void DropdownMenuLayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    surface_paint::paintRaisedShadows(painter, QRectF(_menu->geometry()), DropdownMenu::kCornerRadius,
                                      DropdownMenu::kDepth);
}
