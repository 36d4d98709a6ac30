#pragma once
// Follows device addresses for a view that is not a single bound control (a format tile, the
// overview): from the view's placing (first shown, or bound with a page built hidden) until it goes
// away, through the registry of the binding context around it. Each follower hears the registry's
// last value at once, then every report.

#include "link/osc_value.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class Network;
class OscBinding;
class OscRegistry;
class QWidget;

class RegistryWatch : public QObject {
    Q_OBJECT
public:
    using Follower = std::function<void(const OscArgs &)>;

    explicit RegistryWatch(QWidget *view);
    ~RegistryWatch() override;

    // Before the view is placed the address waits; after, it is followed at once.
    void follow(const QString &address, Follower follower);
    // Also asks the device for every followed address (a message without arguments) once placed
    // and whenever the link connects, for views of values the device reports only when they change.
    void askDevice() { _asks = true; }

    bool isStarted() const { return _registry != nullptr; }
    OscRegistry *registry() const { return _registry; }
    Network *network() const { return _network; }

signals:
    // The view has been placed and every address given so far is followed.
    void started();

private:
    void _start();
    void _listen(const QString &address, const Follower &follower);
    void _askWhenConnected();

    QWidget *_view;
    OscBinding *_binding;
    OscRegistry *_registry = nullptr;
    Network *_network = nullptr;
    std::vector<std::pair<QString, Follower>> _waiting;
    std::vector<QString> _following;
    bool _asks = false;
    bool _wasConnected = false;
};
