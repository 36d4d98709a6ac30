#pragma once
// Controls in rows of equal-width columns, each shrunk (keeping its proportions) when wider than
// its column; a short last row leaves its remaining columns empty.

#include <QPointer>
#include <QWidget>

#include <vector>

class ControlGrid : public QWidget {
    Q_OBJECT
public:
    explicit ControlGrid(int columns, QWidget *parent = nullptr);

    // Takes ownership of control and places it in the next cell.
    void addControl(QWidget *control);
    int columns() const { return _columns; }
    int rowCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::vector<QWidget *> _controls() const;
    std::vector<QRect> _cells(int width) const;
    void _place();

    int _columns;
    std::vector<QPointer<QWidget>> _items;
};
