/*
 * Gathers addresses and followers for a view and waits for the binding's placed signal. Then it
 * takes the registry of the surrounding binding context, registers each waiting address with a
 * listener, and hands the follower any value the registry already holds. Listeners are keyed per
 * address and removed again in the destructor. With askDevice set, it also sends an argument-less
 * message for every followed address once started, and again on each change of the link to
 * connected.
 */
#include "registry_watch.h"

#include "binding_context.h"
#include "link/network.h"
#include "osc_binding.h"
#include "registry/osc_listener.h"
#include "registry/osc_registry.h"

#include <QTimer>
#include <QWidget>

namespace {

// The destructor builds the same key, which is what lets it name the listener to remove.
std::string listenerKey(const QString &address) { return "watch:" + address.toStdString(); }

} // namespace

RegistryWatch::RegistryWatch(QWidget *view) : QObject(view), _view(view), _binding(new OscBinding(view))
{
    // The binding has no address of its own: it only says when the view has been placed.
    _binding->setBindEnabled(false);
    connect(_binding, &OscBinding::placed, this, &RegistryWatch::_start);
}

RegistryWatch::~RegistryWatch()
{
    // A watch that never started registered nothing, so there is nothing to remove.
    if (!_registry)
        return;
    for (const QString &address : _following)
        _registry->unregisterListener(address, OscListener(this, listenerKey(address), {}));
}

void RegistryWatch::follow(const QString &address, Follower follower)
{
    if (_registry)
        _listen(address, follower);
    else
        _waiting.emplace_back(address, std::move(follower));
}

void RegistryWatch::_start()
{
    // Placing can be reported more than once; only the first call that finds a registry starts the
    // watch.
    if (_registry)
        return;
    const BindingContext context = findBindingContext(_view);
    // Without a registry the watch stays unstarted and the addresses keep waiting, so a later
    // placed signal can try again.
    if (!context.registry)
        return;
    _registry = context.registry;
    _network = context.network;
    // std::exchange empties _waiting first, so each address is listened to once.
    for (const auto &[address, follower] : std::exchange(_waiting, {}))
        _listen(address, follower);
    if (_asks && _network) {
        connect(_network, &Network::changed, this, [this] {
            const bool connected = _network->isConnected();
            // Only a change from disconnected to connected asks; further change notices while
            // connected do not.
            if (connected && !_wasConnected)
                _askWhenConnected();
            _wasConnected = connected;
        });
        _wasConnected = _network->isConnected();
        _askWhenConnected();
    }
    emit started();
}

void RegistryWatch::_askWhenConnected()
{
    // From the event loop, not from inside the link's own notification.
    QTimer::singleShot(0, this, [this] {
        if (!_network->isConnected())
            return;
        for (const QString &address : _following)
            _network->sendOscMessage(address);
    });
}

void RegistryWatch::_listen(const QString &address, const Follower &follower)
{
    _registry->registerAddress(address);
    _following.push_back(address);
    _registry->registerListener(address, OscListener(this, listenerKey(address), follower));
    // An address with no stored value yet is not passed to the follower; the first report will be.
    if (const OscParam *param = _registry->param(address); param && !param->value.isEmpty())
        follower(param->value);
}
