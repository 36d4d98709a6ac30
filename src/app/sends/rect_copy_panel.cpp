/*
 * Builds the panel from glitch_tables::rectCopy(): its title, one widget per control via
 * makeControl, laid out in the table's column count.
 */
#include "rect_copy_panel.h"

#include "glitch_tables.h"

RectCopyPanel::RectCopyPanel(QWidget *parent) : Panel(glitch_tables::rectCopy().title, nullptr, parent)
{
    QList<QWidget *> controls;
    for (const send_effects::Control &control : glitch_tables::rectCopy().controls)
        controls << send_effects::makeControl(control);
    setContent(send_effects::wrap(controls, glitch_tables::rectCopy().columns));
}
