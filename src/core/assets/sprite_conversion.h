#pragma once
// Turns any RGBA image into a sprite: the width padded to a multiple of 32 with transparent
// pixels, a palette of at most 15 colours by median cut, and 4-bit indices (0 = transparent).

#include "median_cut.h"
#include "sprite_asset.h"

#include <QByteArrayView>

#include <vector>

// rgba holds width x height pixels of 4 bytes (R, G, B, A), row-major. Throws DelvoError when it
// holds fewer bytes or the padded size does not fit the sprite's 16-bit fields.
SpriteAsset convertSprite(const QString &name, int width, int height, QByteArrayView rgba);

// 1-based position of the palette colour nearest to (r, g, b) (the first of equally near ones);
// 0 for an empty palette.
int nearestPaletteIndex(const std::vector<PaletteColour> &palette, int r, int g, int b);
