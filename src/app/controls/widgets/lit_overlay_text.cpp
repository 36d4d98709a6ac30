/*
 * Paints one line of title-font text filled with a lighting gradient. The gradient is built from
 * the widget's global rectangle, which GlobalRectTracking provides. The widget ignores the mouse
 * and repaints when the lighting settings change. sizeHint and paintEvent measure with the same
 * font, so the size asked of the layout fits the drawn text.
 */
#include "lit_overlay_text.h"

#include "controls/grid_tokens.h"
#include "controls/lighting_settings.h"
#include "controls/surfaces/global_rect_tracking.h"
#include "controls/theme_palette.h"

#include <QPainter>
#include <QPainterPath>

LitOverlayText::LitOverlayText(QString text, QWidget *parent)
    : QWidget(parent), _text(std::move(text)), _tracking(new GlobalRectTracking(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&LightingSettings::instance(), &LightingSettings::changed, this, qOverload<>(&QWidget::update));
}

void LitOverlayText::setText(const QString &text)
{
    _text = text;
    // sizeHint depends on the text, so the layout is told to ask again.
    updateGeometry();
    update();
}

void LitOverlayText::setAlignment(Qt::Alignment alignment)
{
    _alignment = alignment;
    update();
}

QFont LitOverlayText::_font() const
{
    return GridTokens::of(this).textTitle().font();
}

QSize LitOverlayText::sizeHint() const
{
    const QFontMetricsF metrics(_font());
    return QSize(qCeil(metrics.horizontalAdvance(_text)), qCeil(metrics.height()));
}

void LitOverlayText::paintEvent(QPaintEvent *)
{
    if (_text.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = _font();
    const QFontMetricsF metrics(font);
    const qreal textWidth = metrics.horizontalAdvance(_text);
    qreal x = 0;
    // Left is the default; if both bits are set, centre wins over right.
    if (_alignment & Qt::AlignHCenter)
        x = (width() - textWidth) / 2;
    else if (_alignment & Qt::AlignRight)
        x = width() - textWidth;
    // Centres the line box vertically: height 40, line height 20 and ascent 16 give a baseline at
    // 10 + 16 = 26.
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    QPainterPath path;
    // The text becomes a path so that it can be filled with a gradient brush.
    path.addText(QPointF(x, baseline), font, _text);
    const QRectF local = rect();
    painter.fillPath(path, LightingSettings::instance().createPhongSurfaceGradient(
                               theme::litOverlayText, kStrength, _tracking->globalRect(), local));
}
