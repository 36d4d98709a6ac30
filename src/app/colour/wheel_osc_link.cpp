/*
 * Links a wheel view to the OSC registry. follow registers a listener for each address and passes
 * reports through _receive to the view's handler. send goes out through an OscBinding that has no
 * address of its own, and the destructor unregisters every followed address. The registry is
 * looked up on the first follow, so follow only works once the view sits in a binding context.
 */
#include "colour/wheel_osc_link.h"

#include "binding/binding_context.h"
#include "binding/osc_binding.h"
#include "binding/osc_path_segment.h"
#include "link/osc_log_sink.h"
#include "registry/osc_listener.h"
#include "registry/osc_registry.h"

#include <QTimer>
#include <QWidget>

#include <utility>

WheelOscLink::WheelOscLink(QWidget *view, std::function<void()> onPlaced)
    : _view(view), _sender(new OscBinding(view))
{
    // The sender is kept unbound and is used only for sendOsc to absolute addresses.
    _sender->setBindEnabled(false);
    // The connection is kept so the destructor can cut it before the view outlives this link.
    _placed = QObject::connect(_sender, &OscBinding::placed, view, std::move(onPlaced));
}

WheelOscLink::~WheelOscLink()
{
    QObject::disconnect(_placed);
    // If no registry was ever found, nothing was registered and there is nothing to remove.
    if (!_registry)
        return;
    for (const QString &address : std::as_const(_followed))
        _registry->unregisterListener(address, OscListener(this, address.toStdString(), {}));
}

QString WheelOscLink::segmentAddress() const { return OscPathSegment::resolveAddress(_view); }

void WheelOscLink::follow(const QString &address, Handler handler)
{
    if (!_registry)
        _registry = findBindingContext(_view).registry;
    // The lookup is retried on each call until it succeeds. An empty address, or one already
    // followed, is ignored, so each address gets exactly one listener.
    if (!_registry || address.isEmpty() || _followed.contains(address))
        return;
    _registry->registerAddress(address);
    _registry->registerListener(address, OscListener(this, address.toStdString(),
                                                     [this, address, handler](const OscArgs &args) {
                                                         _receive(address, handler, args);
                                                     }));
    _followed.append(address);
    // Not logged: nothing was received, the value is only what the registry already knew.
    if (const OscParam *param = _registry->param(address); param && !param->value.isEmpty())
        handler(param->value);
}

void WheelOscLink::send(const QString &address, const OscValue &value)
{
    if (!address.isEmpty())
        _sender->sendOsc(value, address);
}

void WheelOscLink::_receive(const QString &address, const Handler &handler, const OscArgs &args)
{
    // The handler's bool becomes the status the log records for this report.
    const OscStatus status = handler(args) ? OscStatus::ok : OscStatus::error;
    // What this controller dispatched itself was logged as sent; reports are logged after the
    // frame, as every bound control logs them.
    if (_registry->isLogSuppressed(address) || !OscLogSink::current())
        return;
    // Logged on a zero-delay timer, after the current frame. The lambda captures only values, and
    // the sink is fetched again because it may be gone by then.
    QTimer::singleShot(0, [address, args, status] {
        if (OscLogSink *sink = OscLogSink::current())
            sink->logOscMessage(address, args, {}, Direction::received, status);
    });
}
