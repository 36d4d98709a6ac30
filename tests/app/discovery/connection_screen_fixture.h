#pragma once
// The connection screens under test: a real link to the in-process simulated device, discovery on a
// fake DNS-SD browser and an in-memory preference store, names resolved from a table the test
// fills, and every discovery duration shrunk or stretched as the test needs.

#include "discovery/delvo_discovery.h"
#include "link/network.h"
#include "fake_platform.h"
#include "platform/preference_store.h"
#include "registry/osc_registry.h"
#include "registry/request_reply.h"
#include "sim_device.h"
#include "support/fast_timing.h"
#include "test_support.h"

#include <QCoroTimer>
#include <QDir>
#include <QHash>
#include <QUdpSocket>
#include <gtest/gtest.h>

// Answers from a table on the next turn of the event loop, as a real look-up would not answer at
// once; a name listed as slow fails the way a look-up that ran out of time would if the link
// reported it as a timeout.
class TableResolver : public HostResolver {
public:
    QCoro::Task<QList<QHostAddress>> lookup(QString host, QAbstractSocket::NetworkLayerProtocol family,
                                            std::chrono::milliseconds) override
    {
        asked << host;
        co_await QCoro::sleepFor(std::chrono::milliseconds{1});
        if (host == slowName)
            throw TimeoutError(QStringLiteral("bind ran out of time"));
        if (family != QAbstractSocket::IPv4Protocol || !names.contains(host))
            co_return QList<QHostAddress>{};
        co_return QList<QHostAddress>{names.value(host)};
    }
    QHash<QString, QHostAddress> names;
    QString slowName;
    QStringList asked;
};

// Discovery that neither times out nor retries during a test unless the test says otherwise: its
// attempts would take the link away from the one the test is driving.
inline DiscoveryTiming quietDiscoveryTiming()
{
    DiscoveryTiming t;
    t.searchTimeout = std::chrono::minutes{10};
    t.retryInterval = std::chrono::minutes{10};
    t.connectWait = std::chrono::milliseconds{150};
    return t;
}

// A silent device is given up after about 0.7 s instead of 11 s.
inline LinkTiming screenLinkTiming()
{
    LinkTiming t = fastLinkTiming();
    t.silenceUnit = std::chrono::milliseconds{60};
    return t;
}

inline DnsSdService announced(const QString &name, const QString &address, int port)
{
    return DnsSdService{name, name.toLower().replace(' ', '-') + ".local.", port, {address}};
}

// A port on loopback nothing listens on: datagrams sent there are never answered.
inline quint16 silentPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort(); // closed again when probe goes
}

inline QString screenshotPath(const QString &name)
{
    QDir().mkpath(QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots"));
    return QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots/") + name;
}

inline QImage renderAt(QWidget &widget, qreal ratio, QColor background = QColor(0xFF2A2A2E))
{
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    widget.render(&image, {}, {}, QWidget::DrawChildren); // over the given colour, not the style's window grey
    return image;
}

class ConnectionScreenFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(device.start()); }

    // An attempt of discovery's that is still waiting for its answer would be left suspended.
    void TearDown() override
    {
        if (discovery) {
            EXPECT_TRUE(waitUntil([&] { return !discovery->isConnecting(); }));
        }
    }

    void startDiscovery(DiscoveryTiming timing = quietDiscoveryTiming())
    {
        discovery = std::make_unique<DelvoDiscovery>(network, browser, preferences, timing);
        ASSERT_TRUE(settleEventLoop()); // it starts from the event loop
    }

    SimDevice device;
    OscRegistry registry;
    std::shared_ptr<TableResolver> resolver = std::make_shared<TableResolver>();
    Network network{registry, screenLinkTiming(), resolver};
    FakeDnsSdBrowser browser;
    MemoryPreferenceStore preferences;
    std::unique_ptr<DelvoDiscovery> discovery;
};
