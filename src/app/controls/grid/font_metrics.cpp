#include "font_metrics.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QRawFont>

qreal FontMetrics::leftBearing(const QString &text, const TextStyle &style)
{
    if (style.mono)
        return 0;
    TextStyle unspaced = style;
    unspaced.letterSpacing = 0; // spacing goes after a glyph, never before the first
    return leftBearing(text, unspaced.font());
}

qreal FontMetrics::leftBearing(const QString &text, const QFont &font)
{
    if (text.isEmpty())
        return 0;
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid() || raw.familyName() != app_fonts::kUiFamily)
        return 0; // a fallback face would give another face's bearing
    const QString first = text.left(text.front().isHighSurrogate() ? 2 : 1);
    const QList<quint32> glyphs = raw.glyphIndexesForString(first);
    if (glyphs.isEmpty() || glyphs.front() == 0)
        return 0;
    // The outline's left edge relative to the pen at the font's pixel size (the glyph metrics Qt
    // reports are rounded to whole pixels, too coarse for a 0.1 px alignment).
    return raw.pathForGlyph(glyphs.front()).boundingRect().left();
}

qreal FontMetrics::lineHeight(const TextStyle &style)
{
    if (style.lineHeight > 0)
        return style.size * style.lineHeight;
    return QFontMetricsF(style.font()).height();
}

qreal FontMetrics::baseline(const TextStyle &style)
{
    const QFontMetricsF metrics(style.font());
    if (style.lineHeight <= 0)
        return metrics.ascent();
    return lineHeight(style) * metrics.ascent() / (metrics.ascent() + metrics.descent());
}

qreal FontMetrics::capTopInset(const TextStyle &style)
{
    TextStyle one = style;
    one.lineHeight = 1;
    return baseline(one) - kCapHeight * style.size;
}
