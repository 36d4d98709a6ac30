#pragma once
// Paints the product mark in a 100-unit-wide design space: a lit panel with an engraved groove, and
// over it an amber main stroke that forks into two branches, drawn up to a given progress.

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

class DvMarkPainter {
public:
    static constexpr qreal kDesignWidth = 100;
    static constexpr qreal kDesignHeight = 60;
    static constexpr qreal kStrokeWidth = 4;
    static constexpr qreal kGlowWidth = 7.5;
    static constexpr qreal kMainShare = 0.66; // the part of the drawing progress the main stroke takes

    // How much of each stroke is drawn at drawing progress q in 0..1.
    static qreal mainFraction(qreal q);
    static qreal branchFraction(qreal q);
    // Progress and opacity at phase t of the cycle: drawn over the first 80 %, then faded out.
    static qreal progressAt(qreal t);
    static qreal opacityAt(qreal t);

    // Paints the whole mark scaled to target's width, at phase t.
    static void paint(QPainter &painter, const QRectF &target, qreal t);

    static QPainterPath mainStroke();
    static QPainterPath upperBranch();
    static QPainterPath lowerBranch();
    // The first fraction (0..1) of a path, by length.
    static QPainterPath partial(const QPainterPath &path, qreal fraction);
};
