#pragma once
// What both source selectors of a send share: tiles that each stand for one value of the send's
// "input", the selection, and the binding to that address. A tap selects its tile and sends its
// value; a reported integer selects the tile carrying it (none when no tile does); anything else
// is refused.

#include "link/osc_log_sink.h"
#include "link/osc_value.h"

#include <QWidget>

#include <vector>

class InputSourceTile;
class OscBinding;
class ReturnSourceTile;
class SelectableTile;

class SourceSelectorInner : public QWidget {
    Q_OBJECT
public:
    int selection() const { return _selection; } // 0 until the device or a tap says
    SelectableTile *tile(int value) const;
    const std::vector<SelectableTile *> &tiles() const { return _tiles; }
    // The inputs come first, the return last.
    InputSourceTile *inputTile(int input) const;
    ReturnSourceTile *returnTile() const;
    OscBinding &binding() const { return *_binding; }

    // What a tap on the tile of value does.
    void tap(int value);

protected:
    explicit SourceSelectorInner(QWidget *parent = nullptr);
    // Tiles carry the values 1, 2, ... in the order they are added.
    void addTile(SelectableTile *tile);

private:
    OscStatus _onOscMessage(const OscArgs &args);
    void _select(int value);

    std::vector<SelectableTile *> _tiles;
    int _selection = 0;
    OscBinding *_binding;
};
