#pragma once
// The navigation rail at the left of the window: a leading area (the device address field), a faded
// divider, the page entries aligned to the top, and an optional view filling the bottom (the demo
// banner). 190 px wide with labels beside the icons, or 84 px with labels below them.

#include "nav_icons.h"

#include <QColor>
#include <QList>
#include <QWidget>

class QVBoxLayout;
class RailDestination;

class NeumorphicNavRail : public QWidget {
    Q_OBJECT
public:
    static constexpr int kExtendedWidth = 190;
    static constexpr int kCompactWidth = 84;

    struct Destination {
        NavIcon icon;
        QString label;
        QColor tint;
    };

    NeumorphicNavRail(const QList<Destination> &destinations, QWidget *leading, QWidget *parent = nullptr);

    // Clamped to the list of destinations.
    void setSelectedIndex(int index);
    int selectedIndex() const { return _selected; }
    void setExtended(bool extended);
    bool isExtended() const { return _extended; }
    // Takes ownership; the caller shows and hides it.
    void setBottom(QWidget *bottom);

    int destinationCount() const { return int(_destinations.size()); }
    RailDestination *destination(int index) const { return _destinations.value(index); }

signals:
    void destinationSelected(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<RailDestination *> _destinations;
    QVBoxLayout *_layout;
    int _selected = 0;
    bool _extended = true;
};
