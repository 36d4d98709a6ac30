#pragma once
// The title row over the log's columns. "Status" and "Dir" open menus that tick which statuses and
// directions are shown; the other titles only name their columns.

#include "link/osc_log_model.h"
#include "osc_log_columns.h"
#include "osc_log_filter_menu.h"
#include "osc_log_look.h"

#include <QPointer>
#include <QWidget>

class HoverToolTip;


class OscLogHeader : public QWidget {
    Q_OBJECT
public:
    OscLogHeader(OscLogModel &model, QWidget *parent = nullptr);

    void setLook(const OscLogLook &look);
    // The width the columns are laid out in: the list's, which leaves room for its scroll bar.
    void setColumnsWidth(int width);
    void setToolTipDelayMs(int ms);

    QRect titleRect(OscLogColumns::Column column) const;
    // The filter menu currently open, if any.
    OscLogFilterMenu *openMenu() const { return _menu; }

    QSize sizeHint() const override { return {400, _look.headerHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    int _filterAt(QPoint pos) const; // status, direction or -1
    void _openMenu(OscLogColumns::Column column);
    void _setHovered(int column);

    OscLogModel &_model;
    OscLogLook _look;
    int _columnsWidth = 0;
    int _hovered = -1;
    QPointer<OscLogFilterMenu> _menu;
    HoverToolTip *_toolTip;
};
