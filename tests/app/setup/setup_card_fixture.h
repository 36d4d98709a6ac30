#pragma once
// The Setup page's device cards against the simulated device: its default parameters, its
// diagnostics report, and a count of the queries (messages without arguments) it received.

#include "app/binding/bound_fixture.h"
#include "controls/cards/card_notice.h"
#include "sim_setup.h"

#include <QHash>

class SetupCardTest : public BoundFixture {
protected:
    void SetUp() override
    {
        BoundFixture::SetUp();
        QObject::connect(&device, &SimDevice::messageReceived, &device, [this](const QString &address, const OscArgs &args) {
            if (args.isEmpty())
                ++queries[address];
        });
    }

    // The device answers reports and queries as a real one does; without it, nothing answers
    // "/device/shell_info" and the test plays the device's part through the registry.
    void installServices() { installDeviceServices(device); }

    // Returns once everything the link sent before has reached the device.
    [[nodiscard]] bool flushed() { return roundTrip(context.network(), registry); }
    void reconnect()
    {
        context.network().disconnect();
        connectLink();
    }
    QString notice() const { return CardNotice::visibleText(&host); }
    FakeClipboard &clipboard() { return static_cast<FakeClipboard &>(*context.platform().clipboard); }

    QHash<QString, int> queries;
};
