#pragma once
// A row of the 12-column page grid: children side by side with widths in proportion to their spans
// and a gutter between neighbours (none at the outer edges); optionally all as tall as the tallest.

#include <QPointer>
#include <QWidget>

#include <vector>

class GridRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 12;
    // Gutter as a fraction of the width when neither grid tokens nor a gutter are provided.
    static constexpr qreal kFallbackGutterFraction = 0.013;

    explicit GridRow(QWidget *parent = nullptr);

    // Takes ownership of child; span is its share of the row out of kColumns.
    void addChild(QWidget *child, int span);
    void setStretch(bool stretch);
    bool stretch() const { return _stretch; }

    // Room between two neighbours at the given width.
    qreal gutter(qreal width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Item {
        QPointer<QWidget> widget;
        int span;
    };
    std::vector<Item> _visibleItems() const;
    // Child rectangles for a row of this width, with heights as the children want them.
    std::vector<QRect> _columns(int width) const;
    static int _heightFor(const QWidget *child, int width);
    void _place();

    std::vector<Item> _items;
    bool _stretch = false;
};
