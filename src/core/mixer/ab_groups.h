#pragma once
// Which cells of each send's mixer row the crossfader fades against each other: at most one cell
// of a send in group A and one in group B. Kept by the controller only; the device sees the
// opacities that follow from it.

#include "mixer_protocol.h"

#include <array>

enum class ABGroup { none, a, b };

class ABGroups {
public:
    // Cells outside sends 1..3 or sources 1..4 are never grouped.
    ABGroup group(int send, int source) const;
    // A tap on button g of cell (send, source): a cell already in g leaves it; otherwise g leaves
    // whichever cell of the send held it and this cell takes it.
    void tap(int send, int source, ABGroup g);
    // Both an A and a B cell: only then may the send's crossfader move.
    bool hasBothGroups(int send) const;

private:
    static bool _valid(int send, int source);

    std::array<std::array<ABGroup, mixer_protocol::kLayerSourceCount>, mixer_protocol::kSendCount> _groups{};
};

// The opacity a cell asks for at crossfade c (0 = all A, 1 = all B): an ungrouped cell 1.
double cellWeight(ABGroup group, double crossfade);
