#pragma once
// Whether a file is a TrueType font with glyph outlines: its table directory names a "glyf" table.
// The device renders only such fonts; CFF-flavoured OpenType files have none.

#include <QByteArrayView>

bool ttfHasGlyf(QByteArrayView bytes);
