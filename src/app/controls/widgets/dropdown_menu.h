#pragma once
// The list a dropdown opens: one 36-px row per item, the current one marked, the hovered one lit,
// scrolled by the wheel when it is taller than the room it gets. Choosing a row reports its index.

#include <QStringList>
#include <QWidget>

class DropdownMenu : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kItemHeight = 36;
    static constexpr qreal kListPadding = 4;
    static constexpr qreal kMaxHeight = 300;
    static constexpr qreal kWindowMargin = 8;
    static constexpr qreal kCornerRadius = 8;
    static constexpr qreal kDepth = 6;

    DropdownMenu(QStringList texts, int currentIndex, qreal fontSize, QWidget *parent = nullptr);

    // Where a menu for this button (window coordinates) goes: the current row over the button,
    // kept kWindowMargin inside the window.
    static QRectF placement(const QRectF &button, int count, int currentIndex, qreal windowHeight);
    // The first scroll position: the current row in the middle when the list is taller than the menu.
    static qreal initialScroll(int count, int currentIndex, qreal menuHeight);
    static qreal listHeight(int count) { return count * kItemHeight + 2 * kListPadding; }

    int count() const { return int(_texts.size()); }
    int currentIndex() const { return _current; }
    int hoveredIndex() const { return _hovered; }
    qreal scrollOffset() const { return _scroll; }
    void setScrollOffset(qreal offset);
    // A row in the menu's own coordinates, as scrolled now.
    QRectF itemRect(int index) const;
    int indexAt(QPointF pos) const;

signals:
    void chosen(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void _setHovered(int index);

    QStringList _texts;
    int _current;
    qreal _fontSize;
    int _hovered = -1;
    qreal _scroll = 0;
};
