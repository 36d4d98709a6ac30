/*
 * Builds the glitch stage from glitch_tables. Each list of tables becomes a stretching grid row,
 * and each table becomes a titled panel: its controls sit in a grid of the table's column count,
 * and the panel takes the table's span in the row.
 */
#include "send_glitch.h"

#include "bit_swap_control.h"
#include "glitch_tables.h"

#include "binding/osc_path_segment.h"
#include "controls/cards/panel.h"
#include "controls/grid/card_column.h"
#include "controls/grid/grid_row.h"

#include <QVBoxLayout>

SendGlitch::SendGlitch(QWidget *parent) : QWidget(parent), _bitSwap(new BitSwapControl)
{
    auto *rows = new CardColumn;
    for (const QList<glitch_tables::PanelTable> &tables : glitch_tables::rows()) {
        auto *row = new GridRow;
        row->setStretch(true);
        for (const glitch_tables::PanelTable &table : tables) {
            QList<QWidget *> controls;
            for (const send_effects::Control &control : table.controls)
                controls << send_effects::makeControl(control);
            // A table flagged this way gets the stage's one BitSwapControl, bound under its own
            // leaf, after its other controls.
            if (table.endsWithBitSwap)
                controls << new OscPathSegment(glitch_tables::bitSwapLeaf(), _bitSwap);
            row->addChild(new Panel(table.title, send_effects::wrap(controls, table.columns)), table.span);
        }
        rows->addCard(row);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rows);
}
