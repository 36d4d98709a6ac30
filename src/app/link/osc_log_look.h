#pragma once
// Sizes, faces and colours of the log page, derived from the grid unit so the table scales with the
// window like every other page.

#include <QColor>
#include <QFont>

struct OscLogLook {
    static OscLogLook forUnit(qreal u);

    qreal u = 12;
    int rowHeight = 24;
    int headerHeight = 30;
    QFont cellFont;   // time, address and arguments: the mono face
    QFont headerFont; // column titles and menus: the UI face

    static constexpr QRgb kBackground = 0xFF232327;
    static constexpr QRgb kRowAlternate = 0xFF26262B;
    static constexpr QRgb kRowHover = 0xFF303036;
    static constexpr QRgb kCellHover = 0xFF3A3A41;
    static constexpr QRgb kGroupStrip = 0xFF2E2E34;
    static constexpr QRgb kDivider = 0xFF34343A;
    static constexpr QRgb kText = 0xFFE6E6EA;
    static constexpr QRgb kDimText = 0xFF9A9AA2;
    static constexpr QRgb kHeaderText = 0xFFACACB2;
    static constexpr QRgb kAmber = 0xFFF0B830;
    static constexpr QRgb kOk = 0xFF4CC77A;
    static constexpr QRgb kError = 0xFFE5574F; // ERROR in red
    static constexpr QRgb kFail = 0xFFF2CB45;  // FAIL in yellow
    static constexpr QRgb kReceived = 0xFF6FB4F0;
    static constexpr QRgb kSent = 0xFFF0B830;
};
