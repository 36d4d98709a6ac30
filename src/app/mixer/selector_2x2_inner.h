#pragma once
// The mixer's source choice for a send, on its own cell of the matrix: inputs 1..3 and the return
// (value 4) in two rows of two, the format tiles scaled to the cell.

#include "source_selector_inner.h"

class Selector2x2Inner : public SourceSelectorInner {
    Q_OBJECT
public:
    static constexpr int kGapPx = 4;

    explicit Selector2x2Inner(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
