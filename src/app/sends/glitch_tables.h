#pragma once
// The glitch stage's controls as data: its panels (title, share of the card's 12 columns, columns
// of controls, and one row per control) in the card's three rows, and send 1's "Rect Copy" panel.
// Leaves are below the send's path ("/send/<n>/").

#include "send_effects.h"

#include <QList>

namespace glitch_tables {

// Glitch knobs snap to their default within 2 % of their range.
constexpr double kSnapFractionOfRange = 0.02;

struct PanelTable {
    QString title;
    int span;    // of the card's 12 columns
    int columns; // of controls inside the panel
    QList<send_effects::Control> controls;
    bool endsWithBitSwap = false; // the bit-swap control follows the rows (at bitSwapLeaf)
};

// Three rows: "Frame Buffer" and "MFC"; "Memory Control" and "Genlock / Temporal"; "Planar / Field",
// "Roll / Tear", "Output Mux" and "Pixel Bus".
const QList<QList<PanelTable>> &rows();
// Where the "Pixel Bus" panel places the bit-swap control.
QString bitSwapLeaf();

// The "Rect Copy" panel of send 1, with the common effects knobs.
const PanelTable &rectCopy();

} // namespace glitch_tables
