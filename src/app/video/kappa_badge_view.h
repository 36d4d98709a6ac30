#pragma once
// The floating badge that shows the condition number of the colour matrix while a primary is dragged
// across its disc: a dot in the primary's colour, "κ=" and the number coloured by how safe it is,
// and a logarithmic bar with notches where caution and danger begin. It floats over the window near
// the pointer and lets every pointer event through to the wheel below it.

#include <QColor>
#include <QWidget>

class KappaBadgeView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPointerOffsetPx = 14;
    static constexpr QSize kBarSize{80, 14};

    explicit KappaBadgeView(QWidget *parent);

    void setReading(double kappa, const QColor &primaryColour);
    // Places the badge's lower right corner up and left of a pointer in the parent's coordinates,
    // kept inside the parent.
    void placeNear(QPoint pointer);

    double kappa() const { return _kappa; }
    QString text() const;
    QColor textColour() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _kappa = 0;
    QColor _primaryColour;
};
