/*
 * Each setter of the shared selection stores only a real change and then emits changed, so
 * listeners react only when something differs. Region numbers outside 1..kRegions are dropped
 * silently.
 */
#include "shape_selection.h"

void ShapeSelection::select(ShapeSel kind, int index)
{
    if (kind == _kind && index == _index)
        return;
    _kind = kind;
    _index = index;
    emit changed();
}

void ShapeSelection::setHasText(int region, bool has)
{
    if (!_valid(region) || _hasText[std::size_t(region - 1)] == has)
        return;
    _hasText[std::size_t(region - 1)] = has;
    emit changed();
}

void ShapeSelection::setHasSprite(int region, bool has)
{
    if (!_valid(region) || _hasSprite[std::size_t(region - 1)] == has)
        return;
    _hasSprite[std::size_t(region - 1)] = has;
    emit changed();
}
