#pragma once
// Where the log's columns lie across a row: a 24 px strip for the group toggles, then status,
// direction, time, address, arguments and the download action in proportion 1 : 1 : 2 : 4 : 6 : 1.
// The header and every row share it, so titles sit over their cells.

#include <QRectF>

#include <array>

class OscLogColumns {
public:
    enum Column { status, direction, time, address, args, download, count };
    static constexpr qreal kToggleWidth = 24;
    static constexpr std::array<int, count> kWeights{1, 1, 2, 4, 6, 1};

    explicit OscLogColumns(qreal width);

    QRectF toggle(qreal top, qreal height) const { return {0, top, kToggleWidth, height}; }
    QRectF cell(Column column, qreal top, qreal height) const;
    // The column under x, or -1 over the toggle strip or outside the row.
    int columnAt(qreal x) const;

private:
    std::array<qreal, count + 1> _edges{};
};
