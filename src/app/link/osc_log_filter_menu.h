#pragma once
// A small pop-up list of filter options, each with a tick box showing whether it is shown. Choosing
// an option reports it and closes the menu; what choosing means belongs to the owner.

#include "osc_log_look.h"

#include <QList>
#include <QWidget>

#include <functional>

class NeumorphicCheckbox;

class OscLogFilterMenu : public QWidget {
    Q_OBJECT
public:
    struct Option {
        QString label;
        bool checked = false;
    };

    OscLogFilterMenu(const OscLogLook &look, QList<Option> options, std::function<void(int)> onChoose,
                     QWidget *parent);

    // Opens under a rectangle given in anchor's coordinates.
    void popUpBelow(QWidget *anchor, const QRect &rect);

    int optionCount() const { return int(_options.size()); }
    QString optionLabel(int index) const { return _options[index].label; }
    bool isOptionChecked(int index) const { return _options[index].checked; }
    QRect optionRect(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int _optionAt(QPoint pos) const;
    void _setHovered(int index);

    OscLogLook _look;
    QList<Option> _options;
    std::function<void(int)> _onChoose;
    QList<NeumorphicCheckbox *> _boxes;
    int _hovered = -1;
    int _rowHeight;
    int _padding;
};
