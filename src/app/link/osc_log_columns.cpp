/*
 * Splits a row into column edges: after the fixed toggle strip, each column gets its weight's
 * share of the rest. For example, width 174 leaves 150 over 15 weight units, so unit is 10 and
 * address spans 40 px.
 */
#include "osc_log_columns.h"

#include <numeric>

OscLogColumns::OscLogColumns(qreal width)
{
    const int total = std::accumulate(kWeights.begin(), kWeights.end(), 0);
    // qMax keeps a row narrower than the strip at zero-width columns instead of negative ones.
    const qreal unit = qMax<qreal>(0, width - kToggleWidth) / total;
    qreal x = kToggleWidth;
    _edges[0] = x;
    for (int c = 0; c < count; ++c) {
        x += kWeights[size_t(c)] * unit;
        _edges[size_t(c) + 1] = x;
    }
}

QRectF OscLogColumns::cell(Column column, qreal top, qreal height) const
{
    return {_edges[size_t(column)], top, _edges[size_t(column) + 1] - _edges[size_t(column)], height};
}

int OscLogColumns::columnAt(qreal x) const
{
    for (int c = 0; c < count; ++c) {
        if (x >= _edges[size_t(c)] && x < _edges[size_t(c) + 1])
            return c;
    }
    return -1;
}
