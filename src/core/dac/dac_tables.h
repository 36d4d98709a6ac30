#pragma once
// The DAC card of a send as data: each panel's title and controls in the card's order, with what a
// control needs to be built and what the device starts with. Segments are below "/dac/<send>/".

#include "link/osc_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace dac_tables {

struct Control {
    enum class Kind {
        toggle,   // a caption above a checkbox; sends a boolean
        reg,      // a register: integer knob 0..2^bits - 1, unipolar
        knob,     // min..max with `precision` decimals
        menu,     // item k sends the integer k
    };
    Kind kind = Kind::toggle;
    QString label;
    QString segment;
    int bits = 0; // reg
    double min = 0;
    double max = 1;
    int precision = 0; // decimals shown; 0 makes the knob whole-numbered
    bool bipolar = false;
    double initial = 0; // a toggle's 0 or 1, a menu's item
    bool readOnly = false;
    QStringList items; // menu

    bool integer() const { return kind != Kind::knob || precision == 0; }
    // The knob's read-out format: "%.0f" for registers and whole-numbered knobs.
    QString format() const { return QStringLiteral("%.%1f").arg(integer() ? 0 : precision); }
    // The initial value as the device sends it: a boolean, an integer or a float.
    OscArgs initialArgs() const;
};

struct Panel {
    QString title;
    QList<Control> controls;
};

// "System Control", "Test Control", "Data Path" and "DAC Control": the card's first row.
const QList<Panel> &firstRow();

// "Color Space Conversion": under each wheel (rows R/Pr, G/Y, B/Pb) the multiplier column of its
// channel (cr, gy, cb), then the offsets and switches that follow the wheels.
struct ColorSpacePanel {
    QString title;
    std::array<QString, 3> channels;
    std::array<QList<Control>, 3> multiplierColumns;
    QList<Control> afterWheels;
};
const ColorSpacePanel &colorSpaceConversion();

const Panel &dtg1();
// DTG2 without its line-type table.
const Panel &dtg2();
// The 16 names a line type can take, 0..15.
const QStringList &lineTypeNames();
// DTG2's line-type table: row i is the knob "BP i" then the menu "LineType" at "…/<i>".
const QList<Control> &lineTypeRow(int row);

// Every control of the card, line types included, in the card's order.
QList<Control> allControls();

} // namespace dac_tables
