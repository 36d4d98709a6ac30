#pragma once
// The diagnostics report drawn with its terminal colours: monospaced, selectable, never wrapped,
// scrollable both ways with scroll bars that are always there.

#include "diagnostics/ansi_text.h"

#include <QTextEdit>

class AnsiReportView : public QTextEdit {
    Q_OBJECT
public:
    static constexpr qreal kLineHeight = 1.3;
    static constexpr qreal kDimOpacity = 0.6;

    explicit AnsiReportView(QWidget *parent = nullptr);

    // Replaces what is shown; the scroll position is kept as far as the new text allows.
    void setRuns(const QList<AnsiRun> &runs);
    const QList<AnsiRun> &runs() const { return _runs; }
    // The text size in pixels (the page's grid unit decides it).
    void setTextSize(qreal pixels);
    qreal textSize() const { return _textSize; }
    // The height that shows every line without a vertical scroll bar being needed.
    int contentHeight() const;

    // The colour a run is drawn in: its terminal colour or the base colour, faded when dim.
    static QColor colourOf(const AnsiStyle &style);

private:
    void _render();

    QList<AnsiRun> _runs;
    qreal _textSize = 12;
};
