/*
 * Holds the tiles, the selected value and the OSC binding to the send's input. Taps and valid
 * reports both end in _select, which lights the tile whose 1-based position equals the value.
 */
#include "source_selector_inner.h"

#include "binding/osc_binding.h"
#include "mixer/source_selection.h"
#include "system/selectable_tile.h"
#include "video/input_source_tile.h"
#include "video/return_source_tile.h"

SourceSelectorInner::SourceSelectorInner(QWidget *parent)
    : QWidget(parent), _binding(new OscBinding(this, [this](const OscArgs &args) { return _onOscMessage(args); }))
{
}

SelectableTile *SourceSelectorInner::tile(int value) const
{
    // Values are 1-based, so value 1 is _tiles[0]; source_selection::isChoice decides whether the
    // value has a tile, and nullptr comes back when it does not.
    return source_selection::isChoice(value, int(_tiles.size())) ? _tiles[std::size_t(value - 1)] : nullptr;
}

void SourceSelectorInner::addTile(SelectableTile *tile)
{
    tile->setParent(this);
    const int value = int(_tiles.size()) + 1;
    // The value is captured when the tile is added, so the third tile added always taps 3.
    tile->setOnTap([this, value] { tap(value); });
    _tiles.push_back(tile);
}

void SourceSelectorInner::tap(int value)
{
    _select(value);
    _binding->sendOsc(OscValue(value)); // its local echo selects the same tile again
}

OscStatus SourceSelectorInner::_onOscMessage(const OscArgs &args)
{
    const std::optional<int> value = source_selection::reportedSelection(args);
    if (!value)
        return OscStatus::error;
    _select(*value);
    return OscStatus::ok;
}

void SourceSelectorInner::_select(int value)
{
    _selection = value;
    // A value with no tile, such as 0 or one past the end, leaves every tile unlit but is still
    // stored as the selection.
    for (std::size_t i = 0; i < _tiles.size(); ++i)
        _tiles[i]->setSelected(int(i) + 1 == value);
}

InputSourceTile *SourceSelectorInner::inputTile(int input) const
{
    return static_cast<InputSourceTile *>(tile(input));
}

ReturnSourceTile *SourceSelectorInner::returnTile() const
{
    // The last tile added is taken as the return tile, following the order in which tiles are
    // added: inputs first, then the return.
    return _tiles.empty() ? nullptr : static_cast<ReturnSourceTile *>(_tiles.back());
}
