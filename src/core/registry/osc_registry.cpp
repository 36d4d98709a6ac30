/*
 * Keeps one OscParam per normalized address, holding its last value and its listeners, and routes
 * messages to it. Listeners registered before their address wait in _waiting until registerAddress
 * creates the param and moves them onto it. Received messages are looked up by their raw wire
 * bytes in a second index. storeReceived stores the arguments and dispatchStored then calls the
 * listeners. Messages with no param or no listeners are logged as untracked. dispatchLocal marks
 * its address as log-suppressed while it dispatches.
 */
#include "osc_registry.h"

#include "link/osc_log_sink.h"
#include "registry/parameter_file.h"
#include "support/console.h"

#include <QTimer>

#include <algorithm>

void OscParam::dispatch(const OscArgs &args)
{
    // The value is stored before any listener runs, so a listener that reads the param sees the
    // new arguments.
    value = args;
    callListeners(args);
}

void OscParam::callListeners(const OscArgs &args)
{
    // A listener may remove others (or a one-shot itself) while we run: walk a snapshot and skip
    // entries removed meanwhile.
    const auto snapshot = _listeners;
    // Example: if the first listener removes the second, the second entry in the snapshot has
    // alive false and is skipped. A listener added during the walk is not in the snapshot and
    // first runs on the next dispatch.
    for (const auto &entry : snapshot) {
        if (entry->alive)
            entry->listener(args);
    }
}

bool OscParam::add(const OscListener &listener)
{
    // A listener that is sameAs one already added is refused; the result tells whether it was
    // added.
    for (const auto &entry : _listeners) {
        if (entry->listener.sameAs(listener))
            return false;
    }
    _listeners.push_back(std::make_shared<Entry>(Entry{listener}));
    return true;
}

void OscParam::remove(const OscListener &listener)
{
    auto it = std::find_if(_listeners.begin(), _listeners.end(),
                           [&](const auto &entry) { return entry->listener.sameAs(listener); });
    if (it == _listeners.end())
        return;
    (*it)->alive = false;
    _listeners.erase(it);
}

OscRegistry &OscRegistry::instance()
{
    static OscRegistry registry;
    return registry;
}

QString OscRegistry::normalize(const QString &address)
{
    // "dac/2" and "/dac/2" name the same param.
    return address.startsWith(QLatin1Char('/')) ? address : QLatin1Char('/') + address;
}

OscParam *OscRegistry::param(const QString &address) const
{
    return _byAddress.value(normalize(address), nullptr);
}

void OscRegistry::registerAddress(const QString &address)
{
    const QString key = normalize(address);
    // A second registration keeps the first param and its listeners.
    if (_byAddress.contains(key))
        return;
    auto param = std::make_unique<OscParam>(key);
    if (auto waiting = _waiting.find(key); waiting != _waiting.end()) {
        for (const OscListener &listener : *waiting)
            param->add(listener);
        _waiting.erase(waiting);
    }
    // _params owns the param; both indexes hold raw pointers to it.
    _byAddress.insert(key, param.get());
    indexReceivedForms(param.get());
    _params.push_back(std::move(param));
}

void OscRegistry::indexReceivedForms(OscParam *param)
{
    const QString &address = param->address;
    // Both the UTF-8 and the Latin-1 bytes may index the same param, so a message arrives at it in
    // either encoding.
    QList<QByteArray> forms{address.toUtf8()};
    const bool oneBytePerCharacter =
        std::all_of(address.begin(), address.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (oneBytePerCharacter)
        forms << address.toLatin1();
    for (const QByteArray &form : forms) {
        const std::string_view bytes(form.constData(), size_t(form.size()));
        // Only bytes the reader turns back into this very address: a lone surrogate has no UTF-8
        // form, and one byte per character that happens to be valid UTF-8 reads as other text.
        if (osc::decodeText(bytes) == address)
            _byReceivedBytes.insert(bytes, param);
    }
}

OscParam *OscRegistry::findReceived(std::string_view wireAddress) const
{
    return _byReceivedBytes.find(wireAddress);
}

void OscRegistry::registerListener(const QString &address, const OscListener &listener)
{
    const QString key = normalize(address);
    if (OscParam *p = _byAddress.value(key, nullptr)) {
        p->add(listener);
        return;
    }
    // For an unknown address, the listener waits, deduplicated by sameAs, until registerAddress
    // moves it onto the new param.
    auto &waiting = _waiting[key];
    const bool known = std::any_of(waiting.begin(), waiting.end(),
                                   [&](const OscListener &l) { return l.sameAs(listener); });
    if (!known)
        waiting.push_back(listener);
}

void OscRegistry::unregisterListener(const QString &address, const OscListener &listener)
{
    const QString key = normalize(address);
    if (OscParam *p = _byAddress.value(key, nullptr)) {
        p->remove(listener);
        return;
    }
    auto waiting = _waiting.find(key);
    if (waiting == _waiting.end())
        return;
    std::erase_if(*waiting, [&](const OscListener &l) { return l.sameAs(listener); });
    // An emptied waiting list is dropped, so _waiting holds only addresses that still have
    // listeners waiting.
    if (waiting->empty())
        _waiting.erase(waiting);
}

void OscRegistry::dispatch(const QString &address, const OscArgs &args)
{
    const QString key = normalize(address);
    OscParam *p = _byAddress.value(key, nullptr);
    if (!p) {
        logUntracked(key, args, " NO PARAMS (untracked)");
        return;
    }
    // This is read before dispatching, since a listener may remove itself during the dispatch.
    const bool hadListeners = p->hasListeners();
    p->dispatch(args);
    // With listeners, each bound listener logs the message itself with the status it reports.
    if (!hadListeners)
        logUntracked(key, args, " NO LISTENERS (cached)");
}

OscParam *OscRegistry::storeReceived(const osc::OscMessageView &message)
{
    OscParam *p = findReceived(message.address());
    // An unknown wire address stores nothing and gives null.
    if (p)
        message.readArgsInto(p->value);
    return p;
}

void OscRegistry::dispatchStored(OscParam &param)
{
    // The listeners get a copy: one that dispatches to this address again must not change the
    // arguments the listeners after it see.
    const OscArgs args = param.value;
    const bool hadListeners = param.hasListeners();
    param.callListeners(args);
    if (!hadListeners)
        logUntracked(param.address, args, " NO LISTENERS (cached)");
}

void OscRegistry::logUntracked(const QString &address, const OscArgs &args, const char *reason)
{
    consoleLine(QStringLiteral("OSC dispatch key:\"") + address + QLatin1Char('"') + QLatin1String(reason));
    if (!OscLogSink::current())
        return;
    // After the current frame, so logging never rebuilds a screen while it is being built.
    QTimer::singleShot(0, [address, args] {
        if (OscLogSink *sink = OscLogSink::current())
            sink->logOscMessage(address, args, QByteArray(1, '\0'), Direction::received, OscStatus::ok);
    });
}

void OscRegistry::dispatchLocal(const QString &address, const OscArgs &args)
{
    const QString key = normalize(address);
    OscParam *p = _byAddress.value(key, nullptr);
    if (!p)
        return;
    // Counts nested local dispatches to the same address. The key is removed only when the
    // outermost one ends, even if a listener throws.
    struct Suppression {
        QHash<QString, int> &set;
        const QString &key;
        Suppression(QHash<QString, int> &s, const QString &k) : set(s), key(k) { ++set[key]; }
        ~Suppression()
        {
            if (--set[key] <= 0)
                set.remove(key);
        }
    } suppression(_logSuppressed, key);
    // The observer runs before the dispatch replaces the value, so it can still read the previous
    // arguments.
    if (_localChangeObserver)
        _localChangeObserver(*p, args);
    p->dispatch(args);
}

bool OscRegistry::isLogSuppressed(const QString &address) const
{
    return _logSuppressed.contains(normalize(address));
}

QCoro::Task<> OscRegistry::saveToFile(QString path)
{
    // This runs synchronously. A FileSystemError thrown here reaches the awaiting caller, which is
    // the error ConfigurationFile::save catches.
    writeParameterFile(path, *this);
    co_return;
}

QCoro::Task<> OscRegistry::loadFromFile(QString path)
{
    readParameterFile(path, *this);
    co_return;
}
