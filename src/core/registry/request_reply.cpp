#include "request_reply.h"

#include "link/network.h"
#include "registry/osc_registry.h"
#include "support/one_shot.h"

QCoro::Task<std::optional<OscArgs>> RequestReply::ask(QString address, OscArgs args, std::chrono::milliseconds timeout)
{
    _registry.registerAddress(address);
    OneShot replied;
    OscArgs reply;
    const OscListener listener(&replied, "reply", [&replied, &reply](const OscArgs &a) {
        if (replied.isDone())
            return; // later messages within the same attempt are ignored
        reply = a;
        replied.fire();
    });
    _registry.registerListener(address, listener);
    struct Unregister {
        OscRegistry &registry;
        const QString &address;
        const OscListener &listener;
        ~Unregister() { registry.unregisterListener(address, listener); }
    } unregister{_registry, address, listener};

    // The send result is not checked: a dropped request simply runs into its time-out.
    _network.sendOscMessage(address, args, SendOptions{.immediate = true});
    if (!co_await replied.wait(timeout))
        co_return std::nullopt;
    co_return reply;
}

QCoro::Task<OscArgs> RequestReply::call(QString address, OscArgs args, std::chrono::milliseconds timeout, int attempts)
{
    for (int attempt = 0; attempt < attempts; ++attempt) {
        std::optional<OscArgs> reply = co_await ask(address, args, timeout);
        if (reply)
            co_return std::move(*reply);
    }
    throw TimeoutError(QStringLiteral("no reply to ") + address);
}
