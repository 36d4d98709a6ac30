#pragma once
// Paints one entry's row of the log and names what each of its cells copies: the status dot, the
// direction arrow, the time, the address and arguments cut with an ellipsis, and the download icon,
// after the strip that carries the group toggles.

#include "osc_log_columns.h"

#include <QColor>
#include <QString>

class QPainter;
struct OscLogEntry;
struct OscLogLook;

class OscLogRowPainter {
public:
    // What the toggle strip shows: nothing (a single entry), the expand toggle of a collapsed group,
    // or, for an expanded group, the collapse toggle on its first row and a plain strip on the others.
    enum class Toggle { none, expand, collapse, strip };

    struct Row {
        QRectF rect;
        Toggle toggle = Toggle::none;
        bool alternate = false;
        bool hovered = false;
        int hoveredColumn = -1; // an OscLogColumns::Column, or -1
        bool toggleHovered = false;
    };

    OscLogRowPainter(const OscLogLook &look, const OscLogColumns &columns) : _look(look), _columns(columns) {}

    void paint(QPainter &painter, const OscLogEntry &entry, const Row &row) const;

    // The text a tap on the cell copies (empty for the download cell).
    static QString cellText(const OscLogEntry &entry, OscLogColumns::Column column);

private:
    void _paintToggle(QPainter &painter, const Row &row) const;
    void _paintStatus(QPainter &painter, const OscLogEntry &entry, const QRectF &cell) const;
    void _paintDirection(QPainter &painter, const OscLogEntry &entry, const QRectF &cell) const;
    void _paintText(QPainter &painter, const QString &text, const QRectF &cell, const QColor &color) const;
    void _paintDownload(QPainter &painter, const OscLogEntry &entry, const QRectF &cell, bool hovered) const;

    const OscLogLook &_look;
    const OscLogColumns &_columns;
};
