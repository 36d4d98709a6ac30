#pragma once
// A simulated device with its flash services on loopback, a connected link, and a flash client
// whose timeouts are shrunk so silence costs milliseconds.

#include "assets/asset_timing.h"
#include "assets/nor_client.h"
#include "nor_flash.h"
#include "seed_flash.h"
#include "sim_setup.h"
#include "support/device_link.h"
#include "support/fast_timing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace std::chrono_literals;

// Answers one address with whatever the test decides (a device that talks nonsense).
class ScriptedService : public SimService {
public:
    ScriptedService(SimDevice &device, QString address, std::function<OscArgs(const OscArgs &)> answer)
        : _device(device), _address(std::move(address)), _answer(std::move(answer)) {}
    bool handle(const OscMessage &message) override
    {
        if (message.address != _address)
            return false;
        _device.reply(_address, _answer(message.args));
        return true;
    }

private:
    SimDevice &_device;
    QString _address;
    std::function<OscArgs(const OscArgs &)> _answer;
};

class AssetDeviceTest : public DeviceLinkTest {
protected:
    AssetDeviceTest() : DeviceLinkTest(fastLinkTiming()) {}

    static NorClient::Timing fastNor()
    {
        NorClient::Timing t;
        t.reply = 150ms;
        t.eraseVerify = 300ms;
        t.minResend = t.eraseVerify; // these tests count requests: one send per attempt
        return t;
    }
    static AssetTiming fastAssets()
    {
        AssetTiming t;
        t.query = 150ms;
        t.loadSave = 250ms;
        t.renameDelete = 300ms;
        return t;
    }

    // Services given before start() see messages before the flash services do.
    void start(bool seeded = true)
    {
        if (seeded)
            seedFlash(*flash);
        installFlashServices(device, flash);
        connectDevice();
    }

    // Counts the requests the device receives on an address.
    void countRequests(const QString &address)
    {
        auto counter = std::make_shared<int>(0);
        _counters.append({address, counter});
        QObject::connect(&device, &SimDevice::messageReceived, &device, [address, counter](const QString &a, const OscArgs &) {
            if (a == address)
                ++*counter;
        });
    }
    int requestsTo(const QString &address) const
    {
        for (const auto &c : _counters) {
            if (c.first == address)
                return *c.second;
        }
        return -1;
    }

    std::shared_ptr<NorFlash> flash = std::make_shared<NorFlash>();
    Network &net = network;
    NorClient nor{net, registry, fastNor()};
    AssetTiming timing = fastAssets();

private:
    QList<std::pair<QString, std::shared_ptr<int>>> _counters;
};
