#pragma once
// What the font controls of a text region offer and pick from the device's font catalog: the entry
// shown for a font index, the sizes offered and the one shown, the font a family switch lands on,
// and the layer shown for a reported value.

#include "assets/font_catalog.h"

#include <QList>

#include <optional>

namespace text_font_choice {

// The entry with that index; a font gone from the catalog shows as the first entry. Nothing for an
// empty list.
std::optional<FontEntry> shownEntry(const QList<FontEntry> &entries, int fontIndex);
// The entry's sizes, or the fallback sizes when it lists none.
QList<int> offeredSizes(const FontEntry &entry);
// The offered size nearest to current (the first of equally near ones); nothing for no sizes.
std::optional<int> shownSize(const QList<int> &offered, int current);
// The font a switch to a family lands on: its entry with the current variant's name, else its
// first. variants: the family's entries in index order. Nothing for an empty family.
std::optional<int> fontForFamily(const QList<FontEntry> &variants, const QString &currentVariant);
// The layer menu's value for a reported layer: clamped to 0 .. 2, and 1 shows as "Above".
int shownLayer(qint64 reported);

} // namespace text_font_choice
