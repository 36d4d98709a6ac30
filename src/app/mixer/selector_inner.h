#pragma once
// The send page's source choice: inputs 1..4 and the return (value 5) side by side, tiles as wide
// as the row allows and as tall as their width asks.

#include "source_selector_inner.h"

class SelectorInner : public SourceSelectorInner {
    Q_OBJECT
public:
    static constexpr int kGapPx = 10;

    explicit SelectorInner(QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The scale of the format tiles at a width, and their size there.
    static qreal _scaleFor(int width);
    static QSizeF _tileSize(int width);
};
