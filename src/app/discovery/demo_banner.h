#pragma once
// The banner at the bottom of the rail in demo mode: a play icon, "DEMO MODE" and below it "tap to
// exit". A tap leaves demo mode. It shows itself only in demo mode, and lays its content out side
// by side in the wide rail and stacked in the narrow one.

#include <QWidget>

class DelvoDiscovery;

class DemoBanner : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 140; // narrower than this, the icon goes above the text
    static constexpr int kHeight = 64;

    explicit DemoBanner(DelvoDiscovery &discovery, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void _follow();

    DelvoDiscovery &_discovery;
    bool _pressed = false;
    bool _hovered = false;
};
