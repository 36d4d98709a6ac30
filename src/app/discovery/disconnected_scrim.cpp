/*
 * Covers the pages with a flat scrim, swallows the input that reaches the scrim itself, and hosts
 * one of three child views chosen from discovery's state. Each changed signal runs _rebuild. It
 * compares the wanted view, and for the picker the device texts, with what it built last, and
 * swaps the child only when they differ. A CoveredInputBlocker parented to the scrim deals with
 * input aimed at the covered widgets.
 */
#include "disconnected_scrim.h"

#include "covered_input_blocker.h"
#include "device_picker.h"
#include "onboarding_guide.h"
#include "searching_view.h"

#include "controls/theme_palette.h"
#include "discovery/delvo_discovery.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

DisconnectedScrim::DisconnectedScrim(DelvoDiscovery &discovery, QWidget *parent)
    : QWidget(parent), _discovery(discovery), _blocker(new CoveredInputBlocker(this))
{
    // paintEvent fills the whole rect itself, so Qt is told the widget has no background of its
    // own to clear.
    setAttribute(Qt::WA_NoSystemBackground);
    // Clicking the bare scrim gives it focus, so the keys that follow land in its keyPressEvent.
    setFocusPolicy(Qt::ClickFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&_discovery, &DelvoDiscovery::changed, this, &DisconnectedScrim::_rebuild);
    _rebuild();
}

DisconnectedScrim::View DisconnectedScrim::_wantedView() const
{
    // Order matters here. A pending choice wins over a timeout, and every other phase shows the
    // searching view.
    if (_discovery.needsPicker())
        return View::picker;
    if (_discovery.phase() == DiscoveryPhase::timedOut)
        return View::guide;
    return View::searching;
}

QStringList DisconnectedScrim::_shownDevices() const
{
    QStringList texts;
    for (const NetworkAddress &device : _discovery.devices())
        texts << device.text();
    return texts;
}

void DisconnectedScrim::_rebuild()
{
    const View wanted = _wantedView();
    // Device texts are compared only for the picker. The other views keep an empty list, so a
    // change in the device list alone never rebuilds them.
    const QStringList devices = wanted == View::picker ? _shownDevices() : QStringList{};
    // Discovery notifies on every retry; rebuilding the same view would reset the guide's scroll
    // position and restart the spinners each time.
    if (_current && wanted == _view && devices == _devices)
        return;
    if (_current) {
        // Deferred: the change may come from a tap inside the old view (a picker row).
        _current->hide();
        _current->deleteLater();
    }
    _view = wanted;
    _devices = devices;
    QWidget *next = nullptr;
    switch (wanted) {
    case View::picker: {
        auto *centre = new QWidget(this);
        auto *column = new QVBoxLayout(centre);
        column->addStretch(1);
        column->addLayout((new DevicePicker(_discovery, centre))->centredRow());
        column->addStretch(1);
        next = centre;
        break;
    }
    case View::guide:
        next = new OnboardingGuide(_discovery, this);
        break;
    case View::searching:
        next = new SearchingView(_discovery, this);
        break;
    }
    _current = next;
    // Added to the zero-margin layout, the new view fills the whole scrim.
    layout()->addWidget(next);
}

void DisconnectedScrim::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), theme::scrim);
}

// Whatever reaches the cover itself stops here instead of travelling on to the pages' parent.
void DisconnectedScrim::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void DisconnectedScrim::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void DisconnectedScrim::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void DisconnectedScrim::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

void DisconnectedScrim::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}
