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

};
