#pragma once
// Runs Avahi's file-descriptor watches and timeouts on the Qt event loop, so avahi-client callbacks
// arrive on the one thread like every other event. Whoever creates Avahi objects on it frees them first.

#include <avahi-common/watch.h>

#include <memory>
#include <vector>

class QtAvahiPoll {
public:
    QtAvahiPoll();
    ~QtAvahiPoll();
    QtAvahiPoll(const QtAvahiPoll &) = delete;
    QtAvahiPoll &operator=(const QtAvahiPoll &) = delete;

    // The table to hand to avahi_client_new; valid as long as this object lives.
    const AvahiPoll *poll() const { return &_poll; }

private:
    friend struct AvahiWatch;
    friend struct AvahiTimeout;

    // Avahi may free a watch or timeout from inside any callback, including its own, while its
    // notifier or timer is still emitting. Those are disabled at once and deleted at the start of
    // the next dispatch (or with this object), when nothing of theirs is on the stack.
    void _retire(AvahiWatch *watch);
    void _retire(AvahiTimeout *timeout);
    void _beginDispatch();
    void _endDispatch() { --_dispatchDepth; }

    AvahiPoll _poll{};
    int _dispatchDepth = 0;
    std::vector<std::unique_ptr<AvahiWatch>> _retiredWatches;
    std::vector<std::unique_ptr<AvahiTimeout>> _retiredTimeouts;
};
