#pragma once
// The device addresses a wheel view follows and drives. A bound control has one address; a wheel
// has several (a zone's balance and lift, a matrix row's three gains), so it follows each of them
// from the moment it is placed, sends through the same paced path as the bound controls, and stops
// following when it goes away.

#include "link/osc_value.h"

#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <functional>

class OscBinding;
class OscRegistry;
class QWidget;

class WheelOscLink {
public:
    // Applies a report to the view; false when the view cannot use it (the log shows ERROR).
    using Handler = std::function<bool(const OscArgs &)>;

    // view: where the registry, the link and the address segments are found. onPlaced runs once,
    // when the view is first shown or bound with the rest of a page built hidden.
    WheelOscLink(QWidget *view, std::function<void()> onPlaced);
    ~WheelOscLink();
    WheelOscLink(const WheelOscLink &) = delete;
    WheelOscLink &operator=(const WheelOscLink &) = delete;

    // The enclosing segments as an address ("/dac/1"), empty when the view has none.
    QString segmentAddress() const;

    // Registers address and follows it; when the registry already holds a value for it, handler gets
    // that at once, so the view shows what the device last reported. Nothing happens outside a
    // binding context.
    void follow(const QString &address, Handler handler);
    QStringList followed() const { return _followed; }

    // Sends value to address through the link's pacing queue; the registry and every view of the
    // address (this one included) follow at once, connected or not. An empty address sends nothing.
    void send(const QString &address, const OscValue &value);

private:
    void _receive(const QString &address, const Handler &handler, const OscArgs &args);

    QWidget *_view;
    OscBinding *_sender; // bound to no address of its own: it only sends to absolute ones
    QMetaObject::Connection _placed;
    OscRegistry *_registry = nullptr;
    QStringList _followed;
};
