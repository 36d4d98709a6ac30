#include "osc_binding.h"

#include "binding_context.h"
#include "osc_path_segment.h"

#include "link/network.h"
#include "link/osc_writer.h"
#include "registry/osc_listener.h"
#include "registry/osc_registry.h"
#include "support/console.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

const std::string kHandleOsc = "_handleOsc";

} // namespace

OscBinding::OscBinding(QWidget *control, MessageHandler onOscMessage)
    : QObject(control), _control(control), _onOscMessage(std::move(onOscMessage))
{
    control->installEventFilter(this);
}

OscBinding::~OscBinding()
{
    if (_bound && !_oscAddress.isEmpty())
        _registry->unregisterListener(_oscAddress, OscListener(this, kHandleOsc, {}));
}

bool OscBinding::_resolveContext()
{
    if (!_registry) {
        const BindingContext context = findBindingContext(_control);
        _registry = context.registry;
        _network = context.network;
    }
    return _registry != nullptr;
}

bool OscBinding::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _control && event->type() == QEvent::Show && !_bound)
        bind();
    return false;
}

void OscBinding::bind()
{
    if (_bound)
        return;
    _bound = true;
    _control->removeEventFilter(this);
    emit placed();
    if (!_bindEnabled)
        return;
    if (!_resolveContext()) {
        consoleLine(QStringLiteral("A control was shown outside any binding context; it stays unbound"));
        return;
    }
    // The address is measured from the control itself, so wrappers count from its parent upwards.
    const QStringList segments = OscPathSegment::resolvePath(_control);
    if (segments.isEmpty())
        return;
    _oscAddress = QLatin1Char('/') + segments.join(QLatin1Char('/'));
    _registry->registerAddress(_oscAddress);
    _registry->registerListener(_oscAddress, OscListener(this, kHandleOsc, [this](const OscArgs &a) { _handleOsc(a); }));
    // Show the last known value at once rather than waiting for the device's next report.
    emit bound(_oscAddress);
    // Not logged: nothing was received, the value is only what the registry already knew.
    if (const OscParam *param = _registry->param(_oscAddress); param && !param->value.isEmpty())
        _applyOsc(param->value);
}

void OscBinding::bindTree(QWidget *root)
{
    const auto bindings = root->findChildren<OscBinding *>();
    for (OscBinding *binding : bindings)
        binding->bind();
}

OscStatus OscBinding::_applyOsc(const OscArgs &args)
{
    return _onOscMessage ? _onOscMessage(args) : OscStatus::error;
}

void OscBinding::_handleOsc(const OscArgs &args)
{
    const OscStatus status = _applyOsc(args);
    // A value this controller dispatched itself was already logged as sent.
    if (_registry->isLogSuppressed(_oscAddress) || !OscLogSink::current())
        return;
    // Logged after the frame so that logging never rebuilds a screen while it is being built.
    QTimer::singleShot(0, [address = _oscAddress, args, status] {
        if (OscLogSink *sink = OscLogSink::current())
            sink->logOscMessage(address, args, {}, Direction::received, status);
    });
}

QString OscBinding::_target(const QString &subpath) const
{
    if (subpath.startsWith(QLatin1Char('/')))
        return subpath;
    if (_oscAddress.isEmpty())
        return {}; // unbound: a relative sub-path has no address to hang from
    if (subpath.isEmpty())
        return _oscAddress;
    return _oscAddress + QLatin1Char('/') + subpath;
}

bool OscBinding::sendOsc(const OscValue &value, const QString &subpath)
{
    return sendOsc(OscArgs{value}, subpath);
}

bool OscBinding::sendOsc(const OscArgs &args, const QString &subpath)
{
    const QString target = _target(subpath);
    if (target.isEmpty())
        return false; // an unbound control has nowhere to send
    // Refuse a bad address whether or not the link is up: the caller's fault must not depend on it.
    osc::encodedMessageSize(target, args);
    if (!_resolveContext())
        return false;
    const bool taken = _network && _network->sendOscMessage(target, args);
    _dispatchLocal(target, args);
    return taken;
}

bool OscBinding::sendOscGroup(const QList<OscMessage> &messages)
{
    QList<OscMessage> targeted;
    for (const OscMessage &m : messages) {
        const QString target = _target(m.address);
        if (target.isEmpty())
            continue;
        osc::encodedMessageSize(target, m.args);
        targeted.append({target, m.args});
    }
    if (targeted.isEmpty() || !_resolveContext())
        return false;
    const bool taken = _network && _network->sendOscMessages(targeted);
    for (const OscMessage &m : targeted)
        _dispatchLocal(m.address, m.args);
    return taken;
}

void OscBinding::_dispatchLocal(const QString &target, const OscArgs &args)
{
    try {
        _registry->registerAddress(target);
        _registry->dispatchLocal(target, args);
    } catch (const std::exception &e) {
        consoleLine(QStringLiteral("Local dispatch of %1 failed: %2").arg(target, QString::fromUtf8(e.what())));
    }
}
