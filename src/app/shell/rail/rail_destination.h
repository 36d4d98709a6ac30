#pragma once
// One page entry of the navigation rail: an icon with its label beside it (wide rail) or below it
// (narrow rail). The selected entry sits in a lit inset and reads in the selection colour.

#include "nav_icons.h"

#include <QWidget>

class RailDestination : public QWidget {
    Q_OBJECT
public:
    RailDestination(NavIcon icon, QString label, QColor tint, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    // Label beside the icon (true) or below it.
    void setExtended(bool extended);
    const QString &label() const { return _label; }

    QSize sizeHint() const override;

signals:
    void activated();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    NavIcon _icon;
    QString _label;
    QColor _tint;
    bool _selected = false;
    bool _extended = true;
    bool _hovered = false;
    bool _pressed = false;
};
