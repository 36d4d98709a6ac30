/*
 * Builds the DAC card from the dac_tables panels: the first-row panels side by side, then
 * colour-space conversion beside a column holding the two DTG panels. controlsOf turns each
 * panel's control list into grids and menu lines through dac_controls::make, and passes the card's
 * current tooltip delay to every control. DTG2 carries an ExpandButton whose toggled signal builds
 * the line-type table the first time it is shown. setToolTipDelayMs later pushes a new delay to
 * every ControlToolTip in the card and to the wheels.
 */
#include "dac_card.h"

#include "control_tool_tip.h"
#include "dac_controls.h"
#include "expand_button.h"

#include "binding/osc_binding.h"
#include "colour/csc_wheel.h"
#include "colour/csc_wheels.h"
#include "controls/cards/panel.h"
#include "controls/grid/card_column.h"
#include "controls/grid/control_grid.h"
#include "controls/grid/grid_row.h"
#include "dac/dac_protocol.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using dac_tables::Control;

// Controls per row inside each panel.
constexpr int kFirstRowColumns = 3;
constexpr int kMultiplierColumns = 2; // under each wheel
constexpr int kAfterWheelsColumns = 5;
constexpr int kDtgColumns = 8;
// The line-type knobs are smaller than the card's usual knob, so the table's rows stay compact.
constexpr double kLineTypeKnobPx = 40;
constexpr int kLineTypeColumnGapPx = 24;
constexpr int kLineTypeRowGapPx = 2;
// The four first panels share a row equally; below, colour-space conversion beside the DTGs, 2 : 3.
constexpr int kFirstRowSpan = 3;
constexpr int kColorSpaceSpan = 2;
constexpr int kDtgSpan = 3;

// Stacks the parts top to bottom with no margins of its own, so the panel's padding is the only
// frame.
QWidget *column(const QList<QWidget *> &parts)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *part : parts)
        layout->addWidget(part);
    layout->addStretch(1); // a panel stretched to its neighbour's height keeps its controls at the top
    return box;
}

// The trailing stretch takes the spare width, so w keeps its own width and sits at the left of the
// panel instead of spreading across it.
QWidget *leftAligned(QWidget *w)
{
    auto *line = new QWidget;
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(w);
    layout->addStretch(1);
    return line;
}

// A panel's controls in its order: runs of knobs and switches in a grid of that many columns, each
// menu on a line of its own (a menu is wider than a grid cell).
QWidget *controlsOf(const QList<Control> &controls, int columns, int toolTipDelayMs,
                    double knobPx = dac_controls::kKnobPx)
{
    QList<QWidget *> parts;
    ControlGrid *grid = nullptr;
    // For example knob, knob, menu, toggle gives a grid of the two knobs, a line with the menu,
    // and then a new grid holding the toggle.
    for (const Control &control : controls) {
        QWidget *built = dac_controls::make(control, knobPx, toolTipDelayMs);
        if (control.kind == Control::Kind::menu) {
            parts << leftAligned(built);
            // Dropping the grid makes controls after a menu start a fresh grid below it rather
            // than join the earlier one, which keeps the table's order on screen.
            grid = nullptr;
            continue;
        }
        if (!grid) {
            grid = new ControlGrid(columns);
            parts << grid;
        }
        grid->addControl(built);
    }
    return column(parts);
}

} // namespace

DacCard::DacCard(QWidget *parent)
    : LabeledCard(QStringLiteral("DAC"), nullptr, parent), _toolTipDelayMs(dac_controls::kToolTipDelayMs)
{
    auto *firstRow = new GridRow;
    firstRow->setStretch(true);
    for (const dac_tables::Panel &panel : dac_tables::firstRow())
        firstRow->addChild(new Panel(panel.title, controlsOf(panel.controls, kFirstRowColumns, _toolTipDelayMs)),
                           kFirstRowSpan);

    auto *timing = new CardColumn;
    // DTG1 is a plain panel; DTG2 is built by _dtg2Panel because it also carries the line-type
    // button.
    timing->addCard(new Panel(dac_tables::dtg1().title, controlsOf(dac_tables::dtg1().controls, kDtgColumns, _toolTipDelayMs)));
    timing->addCard(_dtg2Panel());
    // The trailing stretch holds both DTG panels at the top when the row is taller than they are.
    timing->addStretch();

    auto *secondRow = new GridRow;
    secondRow->setStretch(true);
    secondRow->addChild(_colorSpacePanel(), kColorSpaceSpan);
    secondRow->addChild(timing, kDtgSpan);

    auto *rows = new CardColumn;
    rows->addCard(firstRow);
    rows->addCard(secondRow);
    setContent(rows);
}

QWidget *DacCard::_colorSpacePanel()
{
    const dac_tables::ColorSpacePanel &table = dac_tables::colorSpaceConversion();
    // There is one multiplier block per wheel row. They are built before CscWheels because the
    // wheels take them in their constructor.
    std::array<QWidget *, 3> multipliers{};
    for (int row = 0; row < 3; ++row)
        multipliers[row] = controlsOf(table.multiplierColumns[row], kMultiplierColumns, _toolTipDelayMs,
                                      dac_controls::kSmallKnobPx);
    _csc = new CscWheels(multipliers);
    auto *panel = new Panel(table.title, column({_csc, controlsOf(table.afterWheels, kAfterWheelsColumns, _toolTipDelayMs)}));
    panel->setFill(true);
    return panel;
}

QWidget *DacCard::_dtg2Panel()
{
    _lineTypesButton = new ExpandButton(QStringLiteral("Line Types"), QStringLiteral("Hide Line Types"));
    connect(_lineTypesButton, &ExpandButton::toggled, this, &DacCard::_revealLineTypes);
    _lineTypesBox = new QWidget;
    auto *box = new QVBoxLayout(_lineTypesBox);
    box->setContentsMargins(0, 0, 0, 0);
    // The box starts empty and hidden; _revealLineTypes fills it on the first reveal and only
    // shows or hides it after that.
    _lineTypesBox->hide();
    return new Panel(dac_tables::dtg2().title,
                     column({controlsOf(dac_tables::dtg2().controls, kDtgColumns, _toolTipDelayMs),
                             leftAligned(_lineTypesButton), _lineTypesBox}));
}

void DacCard::_revealLineTypes(bool shown)
{
    // The table is built only once. Later toggles just show or hide the box, so a hidden table
    // keeps its controls and their values.
    if (shown && !_lineTypes) {
        // Each row's knob and menu side by side, the rows close together: sixteen of them are tall.
        auto *table = new QWidget;
        auto *grid = new QGridLayout(table);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(kLineTypeColumnGapPx);
        grid->setVerticalSpacing(kLineTypeRowGapPx);
        for (int i = 0; i < dac_protocol::kLineTypeRows; ++i) {
            const QList<Control> &row = dac_tables::lineTypeRow(i);
            for (int column = 0; column < row.size(); ++column)
                grid->addWidget(dac_controls::make(row[column], kLineTypeKnobPx, _toolTipDelayMs), i, column,
                                Qt::AlignLeft | Qt::AlignVCenter);
        }
        // Stretch goes to the column after the last control of row 0, which keeps the knobs and
        // menus packed to the left.
        grid->setColumnStretch(int(dac_tables::lineTypeRow(0).size()), 1);
        _lineTypes = table;
        _lineTypesBox->layout()->addWidget(table);
        OscBinding::bindTree(table); // bound now, even on a page built hidden
    }
    _lineTypesBox->setVisible(shown);
}

void DacCard::setToolTipDelayMs(int ms)
{
    _toolTipDelayMs = ms;
    // This finds every tooltip under the card, including the line-type table's once it exists. A
    // table built later reads _toolTipDelayMs at build time, so the stored value must be updated
    // as well.
    for (ControlToolTip *tip : findChildren<ControlToolTip *>())
        tip->setDelayMs(ms);
    // The three wheels take the delay through their own setter.
    for (int row = 0; row < 3; ++row)
        _csc->wheel(row)->setToolTipDelayMs(ms);
}
