#pragma once
// Text measurements for optical alignment, read from the face a style actually paints with: where
// the first glyph's ink starts, and where a line of a given height puts its baseline and capitals.

#include "controls/text_style.h"

#include <QString>

class FontMetrics {
public:
    // Capital height as a fraction of the font size.
    static constexpr qreal kCapHeight = 0.69;

    // Left side bearing of the first glyph of text (negative when its ink reaches left of the pen);
    // 0 for an empty text or a face other than the UI face.
    static qreal leftBearing(const QString &text, const TextStyle &style);
    static qreal leftBearing(const QString &text, const QFont &font);

    // Height of one line: size x the style's line height, or the face's own line height when unset.
    static qreal lineHeight(const TextStyle &style);
    // Distance from the top of such a line to its baseline. A set line height spreads its extra room
    // over ascent and descent in proportion, so the baseline keeps its relative place.
    static qreal baseline(const TextStyle &style);
    // Distance from the top of a line of height 1 to the top of its capitals.
    static qreal capTopInset(const TextStyle &style);
};
