#pragma once
// Input n as a choice of a send's source selector: the input's format in a selectable tile titled
// with its number. The selector decides what a tap does and which tile is selected.

#include "system/selectable_tile.h"

class InputTile;

class InputSourceTile : public SelectableTile {
    Q_OBJECT
public:
    explicit InputSourceTile(int input, std::function<void()> onTap = {}, QWidget *parent = nullptr);

    InputTile *tile() const { return _tile; }

private:
    InputTile *_tile;
};
