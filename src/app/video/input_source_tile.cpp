#include "input_source_tile.h"

#include "input_tile.h"

namespace {

InputTile *sourceContent(int input)
{
    auto *tile = new InputTile(input, QStringLiteral(" bit"));
    tile->setDrawWell(false); // the selectable tile's well holds it
    tile->setTagShown(false); // and its label is the number
    return tile;
}

} // namespace

InputSourceTile::InputSourceTile(int input, std::function<void()> onTap, QWidget *parent)
    : SelectableTile(QString::number(input), sourceContent(input), std::move(onTap), parent),
      _tile(static_cast<InputTile *>(content()))
{
}
