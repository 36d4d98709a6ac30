#include "captioned_checkbox.h"

#include "binding/osc_checkbox.h"
#include "controls/grid_tokens.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kMinWidthU = 5;   // so short captions still give the lamp some room
constexpr qreal kLampGapU = 0.35; // between the caption and the lamp

} // namespace

CaptionedCheckbox::CaptionedCheckbox(QString caption, bool initial, QWidget *parent)
    : QWidget(parent), _caption(std::move(caption)), _box(new OscCheckbox(initial, kLampPx, true, this))
{
}

qreal CaptionedCheckbox::_captionHeight() const
{
    return kMaxCaptionLines * QFontMetricsF(GridTokens::of(this).textCaption().font()).lineSpacing();
}

QSize CaptionedCheckbox::sizeHint() const
{
    const GridTokens tokens = GridTokens::of(this);
    const QFontMetricsF metrics(tokens.textCaption().font());
    qreal widestWord = 0;
    for (const QString &word : _caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
    const qreal width = std::max({kMinWidthU * tokens.u(), widestWord + 2, kLampPx});
    const qreal height = _captionHeight() + kLampGapU * tokens.u() + kLampPx;
    return QSizeF(width, height).toSize() + QSize(1, 1);
}

bool CaptionedCheckbox::event(QEvent *event)
{
    if (refreshesGridTokens(event)) {
        updateGeometry();
        _place();
    }
    return QWidget::event(event);
}

void CaptionedCheckbox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _place();
}

void CaptionedCheckbox::_place()
{
    // The lamp keeps its size at the bottom; a grid that shrinks the control takes it from the caption.
    const int lamp = int(std::ceil(kLampPx));
    _box->setGeometry(int(std::lround((width() - lamp) / 2.0)), height() - lamp, lamp, lamp);
}

void CaptionedCheckbox::paintEvent(QPaintEvent *)
{
    const TextStyle style = GridTokens::of(this).textCaption();
    QPainter painter(this);
    painter.setFont(style.font());
    painter.setPen(style.color);
    // Bottom-aligned, so a one-line caption sits right above its lamp.
    const qreal bottom = height() - std::ceil(kLampPx) - kLampGapU * GridTokens::of(this).u();
    painter.drawText(QRectF(0, 0, width(), bottom), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap,
                     _caption);
}
