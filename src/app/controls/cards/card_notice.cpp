/*
 * Shows at most one self-deleting notice per window, as a direct child of that window. show
 * deletes any notice already there. The constructor places, raises and shows the new one and
 * schedules its deletion, and an event filter on the window places it again on every resize. The
 * notice is sized to its text, centred horizontally and held a margin above the window's bottom
 * edge.
 */
#include "card_notice.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>

namespace {

const QString kObjectName = QStringLiteral("CardNotice");
constexpr qreal kTextPx = 14;
constexpr int kPaddingX = 18;
constexpr int kPaddingY = 11;
constexpr int kBottomMargin = 24;
constexpr qreal kRadius = 10;
// Every tone has a case; neutral breaks out to the shared return.
QColor fillOf(NoticeTone tone)
{
    switch (tone) {
    case NoticeTone::success: return theme::noticeSuccess;
    case NoticeTone::failure: return theme::noticeFailure;
    case NoticeTone::neutral: break;
    }
    return theme::noticeNeutral;
}

} // namespace

CardNotice::CardNotice(QWidget *window, QString text, std::chrono::milliseconds duration, NoticeTone tone)
    : QWidget(window), _text(std::move(text)), _tone(tone)
{
    setObjectName(kObjectName);
    // Clicks pass through the notice to whatever lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The filter lets _place follow the window's resizes.
    window->installEventFilter(this);
    _place();
    raise();
    QWidget::show();
    // this is the timer's context, so if a newer notice deletes this one first, the pending
    // deletion is dropped with it.
    QTimer::singleShot(duration, this, &QObject::deleteLater);
}

void CardNotice::show(QWidget *context, const QString &text, std::chrono::milliseconds duration, NoticeTone tone)
{
    if (!context)
        return;
    QWidget *window = context->window();
    // Only direct children named CardNotice are removed, which keeps one notice per window.
    for (CardNotice *old : window->findChildren<CardNotice *>(kObjectName, Qt::FindDirectChildrenOnly))
        delete old;
    new CardNotice(window, text, duration, tone);
}

QString CardNotice::visibleText(const QWidget *context)
{
    if (!context)
        return {};
    const auto found = context->window()->findChildren<CardNotice *>(kObjectName, Qt::FindDirectChildrenOnly);
    // If several are present, the last child found is taken.
    return found.isEmpty() ? QString() : found.last()->text();
}

QSize CardNotice::sizeHint() const
{
    const QFontMetricsF metrics(app_fonts::ui(kTextPx));
    return {int(std::ceil(metrics.horizontalAdvance(_text))) + 2 * kPaddingX,
            int(std::ceil(metrics.height())) + 2 * kPaddingY};
}

void CardNotice::_place()
{
    const QWidget *window = parentWidget();
    // Width is capped at the window width minus two margins and never goes below 0; height is left
    // practically unbounded. For example, a 300 px window allows at most 252 px.
    const QSize size = sizeHint().boundedTo(QSize(std::max(window->width() - 2 * kBottomMargin, 0), 1 << 16));
    // The notice is centred horizontally, with its bottom edge kBottomMargin above the window's
    // bottom.
    setGeometry((window->width() - size.width()) / 2, window->height() - kBottomMargin - size.height(), size.width(),
                size.height());
}

bool CardNotice::eventFilter(QObject *watched, QEvent *event)
{
    // Returns false so the window still handles its own events.
    if (watched == parent() && event->type() == QEvent::Resize)
        _place();
    return false;
}

void CardNotice::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset puts the 1 px outline on pixel centres inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.fillPath(shape, fillOf(_tone));
    p.setPen(QPen(theme::withAlpha(Qt::white, 30), 1));
    p.drawPath(shape);
    p.setPen(theme::textPrimary);
    const QFont font = app_fonts::ui(kTextPx);
    p.setFont(font);
    // Text wider than the padded width, which happens when _place has capped the width, ends in an
    // ellipsis.
    const QString shown = QFontMetricsF(font).elidedText(_text, Qt::ElideRight, width() - 2 * kPaddingX);
    p.drawText(QRectF(rect()).adjusted(kPaddingX, 0, -kPaddingX, 0), Qt::AlignCenter, shown);
}
