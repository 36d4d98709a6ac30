#pragma once
// The dark cover over the pages while no device is connected: it takes the input meant for the
// pages below and shows what discovery is doing: the device picker when the user must choose, the
// set-up guide once searching has timed out, else the searching view. Place it over the content
// area (not the rail); it rebuilds its view whenever what discovery reports for it changes.

#include <QWidget>

class CoveredInputBlocker;
class DelvoDiscovery;

class DisconnectedScrim : public QWidget {
    Q_OBJECT
public:
    enum class View { searching, guide, picker };

    DisconnectedScrim(DelvoDiscovery &discovery, QWidget *parent);

    View view() const { return _view; }
    // The view shown now: a SearchingView, an OnboardingGuide, or a plain widget centring a DevicePicker.
    QWidget *currentView() const { return _current; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void _rebuild();
    View _wantedView() const;
    QStringList _shownDevices() const;

    DelvoDiscovery &_discovery;
    CoveredInputBlocker *_blocker;
    QWidget *_current = nullptr;
    View _view = View::searching;
    QStringList _devices; // the picker's rows when it was built
};
