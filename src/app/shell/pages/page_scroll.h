#pragma once
// The frame of every page: a vertically scrolling view whose page computes its grid unit from the
// view's width (not from the taller content), with page margins of the grid, holding a column of
// cards. Pages that care whether they are the one shown override setSelected.

#include "controls/grid_tokens.h"

#include <QScrollArea>

class CardColumn;
class QVBoxLayout;

class PageScroll : public QScrollArea {
    Q_OBJECT
public:
    explicit PageScroll(QWidget *parent = nullptr);

    // The main window tells each page whether it is the selected one.
    virtual void setSelected(bool selected) { _selected = selected; }
    bool isSelected() const { return _selected; }
    // Still reading what it shows from the device (a screenshot waits for it).
    virtual bool isBusy() const { return false; }

    CardColumn *column() const { return _column; }
    GridProvider *page() const { return _page; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    GridProvider *_page;
    QVBoxLayout *_pageLayout;
    CardColumn *_column;
    bool _selected = false;
};
