#include "rotation_lockout_overlay.h"

#include "binding/registry_watch.h"
#include "controls/app_fonts.h"
#include "controls/theme_palette.h"
#include "controls/widgets/warning_triangle.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

namespace {

constexpr qreal kIconPx = 40;
constexpr qreal kGapPx = 12;
constexpr qreal kTextPx = 16;
constexpr qreal kPlatePaddingPx = 20;
constexpr qreal kPlateRadiusPx = 12;

} // namespace

RotationLockoutOverlay::RotationLockoutOverlay(QScrollArea *page) : QWidget(page), _page(page)
{
    hide();
    page->installEventFilter(this);
    // The page's own content follows the device whether or not the cover is shown, so the watch
    // hangs on the page's content, which is placed with the page.
    auto *watch = new RegistryWatch(page->widget());
    watch->askDevice();
    for (const QString &address : rotation_lockout::State::lockoutAddresses()) {
        watch->follow(address, [this, address](const OscArgs &args) {
            if (_state.take(address, args))
                _update();
        });
    }
}

void RotationLockoutOverlay::_update()
{
    const bool locked = _state.lockoutShown();
    if (locked == isVisible())
        return;
    if (locked) {
        setGeometry(_page->rect());
        raise();
    }
    setVisible(locked);
}

bool RotationLockoutOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _page && event->type() == QEvent::Resize)
        setGeometry(_page->rect());
    return QWidget::eventFilter(watched, event);
}

void RotationLockoutOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), theme::lockoutVeil);
    const QFont font = app_fonts::ui(kTextPx, QFont::DemiBold);
    p.setFont(font);
    const QFontMetricsF metrics(font);
    const qreal textHeight = metrics.height();
    const qreal top = (height() - kIconPx - kGapPx - textHeight) / 2;
    // The message sits on a dark plate so it reads over whatever part of the page lies under it.
    const qreal plateWidth = metrics.horizontalAdvance(rotation_lockout::kLockoutText) + 2 * kPlatePaddingPx;
    const QRectF plate((width() - plateWidth) / 2, top - kPlatePaddingPx, plateWidth,
                       kIconPx + kGapPx + textHeight + 2 * kPlatePaddingPx);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::scrim);
    p.drawRoundedRect(plate, kPlateRadiusPx, kPlateRadiusPx);
    paintWarningTriangle(p, QRectF((width() - kIconPx) / 2, top, kIconPx, kIconPx));
    p.setPen(theme::textPrimary);
    p.drawText(QRectF(0, top + kIconPx + kGapPx, width(), textHeight), Qt::AlignCenter, rotation_lockout::kLockoutText);
}

// The cover takes every press, click and wheel turn, so nothing under it can be changed.
void RotationLockoutOverlay::mousePressEvent(QMouseEvent *event) { event->accept(); }
void RotationLockoutOverlay::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }
void RotationLockoutOverlay::mouseDoubleClickEvent(QMouseEvent *event) { event->accept(); }
void RotationLockoutOverlay::wheelEvent(QWheelEvent *event) { event->accept(); }
