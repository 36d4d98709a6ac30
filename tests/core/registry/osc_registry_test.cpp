// The registry's contract with bound controls: listener identity, waiting listeners, local echoes
// that are not logged, and what an unregistered address does (nothing is stored).

#include "link/osc_log_sink.h"
#include "registry/osc_registry.h"
#include "support/collecting_log.h"
#include "support/delvo_error.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Counts its calls and keeps the last arguments. OscListener::of pairs an object with this member,
// and that pair is what the registry compares.
struct Counter {
    int calls = 0;
    OscArgs last;
    void onMessage(const OscArgs &args)
    {
        ++calls;
        last = args;
    }
};


} // namespace

TEST(OscRegistry, WaitingListenerMovesInWhenTheAddressIsRegistered)
{
    OscRegistry registry;
    Counter c;
    // The name lacks a leading slash and its address is not yet registered, so the listener waits
    // and attaches once '/sync_mode' is registered.
    registry.registerListener("sync_mode", OscListener::of(&c, &Counter::onMessage));
    registry.registerAddress("/sync_mode");
    registry.dispatch("/sync_mode", {2});
    EXPECT_EQ(c.calls, 1);
    EXPECT_EQ(c.last, OscArgs{2});
}

TEST(OscRegistry, ListenerIdentityIsObjectAndOperation)
{
    OscRegistry registry;
    registry.registerAddress("/x");
    Counter c;
    registry.registerListener("/x", OscListener::of(&c, &Counter::onMessage));
    registry.registerListener("/x", OscListener::of(&c, &Counter::onMessage));
    registry.dispatch("/x", {1});
    EXPECT_EQ(c.calls, 1) << "registering twice keeps one entry";

    // Removal also matches a name without the slash to '/x'.
    registry.unregisterListener("x", OscListener::of(&c, &Counter::onMessage)); // a fresh reference
    registry.dispatch("/x", {2});
    EXPECT_EQ(c.calls, 1);

    Counter other;
    registry.registerListener("/x", OscListener::of(&c, &Counter::onMessage));
    registry.registerListener("/x", OscListener::of(&other, &Counter::onMessage));
    // Removing the other counter leaves c in place, so the dispatch of 3 reaches only c, giving it
    // a second call.
    registry.unregisterListener("/x", OscListener::of(&other, &Counter::onMessage));
    registry.dispatch("/x", {3});
    EXPECT_EQ(c.calls, 2);
    EXPECT_EQ(other.calls, 0);
}

TEST(OscRegistry, UnregisteringAWaitingListenerBeforeItsAddressExists)
{
    OscRegistry registry;
    Counter c;
    registry.registerListener("/later", OscListener::of(&c, &Counter::onMessage));
    // The listener is removed while it is still waiting, so registering the address later attaches
    // nothing.
    registry.unregisterListener("/later", OscListener::of(&c, &Counter::onMessage));
    registry.registerAddress("/later");
    registry.dispatch("/later", {1});
    EXPECT_EQ(c.calls, 0);
}

TEST(OscRegistry, UnregisteredAddressesStoreNothing)
{
    OscRegistry registry;
    // Neither dispatch nor dispatchLocal creates a parameter for an unknown address, and
    // registering it afterwards starts with no value, not the dispatched ones.
    registry.dispatch("/nobody", {1});
    registry.dispatchLocal("/nobody", {2});
    EXPECT_TRUE(registry.allParams().empty());
    registry.registerAddress("/nobody");
    EXPECT_TRUE(registry.param("/nobody")->value.isEmpty());
}

TEST(OscRegistry, UntrackedAndUnheardMessagesAreLoggedAfterTheFrame)
{
    OscRegistry registry;
    CollectingLog log;
    registry.registerAddress("/cached");
    registry.registerAddress("/heard");
    Counter c;
    registry.registerListener("/heard", OscListener::of(&c, &Counter::onMessage));
    // There are three cases: no parameter, a parameter with no listener, and a parameter with a
    // listener. Only the first two are logged, in dispatch order.
    registry.dispatch("/untracked", {1});
    registry.dispatch("/cached", {2});
    registry.dispatch("/heard", {3});
    EXPECT_TRUE(log.entries.empty()) << "logging waits for the next turn of the loop";
    ASSERT_TRUE(waitUntil([&] { return log.entries.size() == 2; }));
    // After two entries arrive, the loop is settled so that a late third entry would still be
    // seen.
    ASSERT_TRUE(settleEventLoop());
    ASSERT_EQ(log.entries.size(), 2u) << "a heard message is logged by its listener, not here";
    EXPECT_EQ(log.entries[0].address, "/untracked");
    EXPECT_EQ(log.entries[0].raw, QByteArray(1, '\0'));
    EXPECT_EQ(log.entries[0].direction, Direction::received);
    EXPECT_EQ(log.entries[1].address, "/cached");
    // A cached address keeps the received value without any listener.
    EXPECT_EQ(registry.param("/cached")->value, OscArgs{2});
}

TEST(OscRegistry, LocalDispatchIsLogSuppressedEvenWhenAListenerThrows)
{
    OscRegistry registry;
    registry.registerAddress("/x");
    bool suppressedInside = false;
    // A listener with no object, built from a name and a function; it records suppression while it
    // runs and then throws.
    registry.registerListener("/x", OscListener(nullptr, "probe", [&](const OscArgs &) {
        suppressedInside = registry.isLogSuppressed("x");
        throw DelvoError("listener failed");
    }));
    EXPECT_THROW(registry.dispatchLocal("/x", {1}), DelvoError);
    EXPECT_TRUE(suppressedInside);
    // Suppression ends even though the listener threw, and the value is still stored.
    EXPECT_FALSE(registry.isLogSuppressed("/x"));
    EXPECT_EQ(registry.param("/x")->value, OscArgs{1});
}

TEST(OscRegistry, ListenerRemovedDuringDispatchIsNotCalled)
{
    OscRegistry registry;
    registry.registerAddress("/x");
    Counter second;
    // The first listener removes the second while the dispatch is under way. The second must not
    // be called, though it was present when the dispatch began.
    registry.registerListener("/x", OscListener(nullptr, "remover", [&](const OscArgs &) {
        registry.unregisterListener("/x", OscListener::of(&second, &Counter::onMessage));
    }));
    registry.registerListener("/x", OscListener::of(&second, &Counter::onMessage));
    registry.dispatch("/x", {1});
    EXPECT_EQ(second.calls, 0);
}

TEST(OscRegistry, ProcessWideInstanceIsOne)
{
    EXPECT_EQ(&OscRegistry::instance(), &OscRegistry::instance());
}

// The link finds the parameter of a received address by its bytes. Whatever bytes the reader
// decodes to a registered address must find it (UTF-8, or one byte per character where that is not
// UTF-8), and nothing else.
TEST(OscRegistry, ReceivedAddressesAreFoundByTheirBytes)
{
    OscRegistry registry;
    // The one-byte form of this address differs from its UTF-8, so both byte forms must find it.
    const QString accented = QString::fromUtf8("/label/\u00e9");
    const QString lookalike = QString::fromLatin1("/\xC3\xA9"); // its one-byte form reads as UTF-8 "/é"
    // The euro sign is outside Latin-1, so only its UTF-8 bytes are tried.
    const QString euro = QString::fromUtf8("/\u20ac");
    for (const QString &address : {QStringLiteral("/send/1/gain"), accented, lookalike, euro})
        registry.registerAddress(address);

    // The lookalike's one-byte form is valid UTF-8 and reads only as '/é', which is not
    // registered, so it finds nothing.
    const struct {
        const char *name;
        QByteArray bytes;
        OscParam *expected;
    } cases[] = {
        {"ASCII", "/send/1/gain", registry.param("/send/1/gain")},
        {"UTF-8", accented.toUtf8(), registry.param(accented)},
        {"one byte per character", accented.toLatin1(), registry.param(accented)},
        {"lookalike by its UTF-8", lookalike.toUtf8(), registry.param(lookalike)},
        {"lookalike bytes read as UTF-8", lookalike.toLatin1(), nullptr},
        {"beyond Latin-1, UTF-8 only", euro.toUtf8(), registry.param(euro)},
        {"unregistered", "/send/1/gai", nullptr},
        {"without the slash", "send/1/gain", nullptr},
    };
    // findReceived takes the bytes as a pointer and a length.
    for (const auto &c : cases)
        EXPECT_EQ(registry.findReceived({c.bytes.constData(), size_t(c.bytes.size())}), c.expected) << c.name;
}

TEST(OscRegistry, EveryOneOfManyAddressesIsFoundByItsBytes)
{
    OscRegistry registry;
    QStringList addresses;
    // 10007 is prime, so i * 7919 % 10007 differs for each i below 10007: i = 1 gives 7919 and i =
    // 2 gives 5831. This registers 3000 different addresses out of numeric order.
    for (int i = 0; i < 3000; ++i) // enough to grow the index many times over
        addresses << QStringLiteral("/p%1/x").arg(i * 7919 % 10007);
    for (const QString &a : addresses)
        registry.registerAddress(a);
    for (const QString &a : addresses) {
        // The addresses are ASCII, so the one-byte form equals the UTF-8 bytes.
        const QByteArray bytes = a.toLatin1();
        ASSERT_EQ(registry.findReceived({bytes.constData(), size_t(bytes.size())}), registry.param(a)) << a.toStdString();
    }
}
