#pragma once
// The mixer in a real window against the simulated device, on a clock the test moves, with what
// the device receives for the layers of the sends kept in order of arrival.

#include "app/binding/bound_fixture.h"
#include "mixer/ab_toggle.h"
#include "mixer/crossfader.h"
#include "mixer/mixer_matrix.h"
#include "mixer/mixer_row.h"
#include "controls/widgets/app_button.h"

#include "default_parameters.h"

#include <QTest>

class MixerFixture : public BoundFixture {
protected:
    void SetUp() override
    {
        BoundFixture::SetUp();
        loadDefaultParameters(device);
        QObject::connect(&device, &SimDevice::messageReceived, &host, [this](const QString &address, const OscArgs &args) {
            if (address.contains(QLatin1String("/pip/")) && !args.isEmpty()) // not the layers' queries
                layerMessages.push_back({address, args});
        });
    }

    MixerMatrix *placeMatrix(MixerTiming timing = {})
    {
        host.resize(1200, 800);
        matrix = place(new MixerMatrix(timing), {});
        matrix->setClock([this] { return now; });
        // Clicks land only on laid-out controls.
        const QWidget *lastButton = matrix->row(3)->crossfader()->autoButton(1.0);
        EXPECT_TRUE(waitUntil([&] { return lastButton->height() > 0; }));
        return matrix;
    }

    static void tapGroup(ABToggle *toggle, ABGroup g)
    {
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->buttonRect(g).center());
    }

    // The device's stored value as a double (reals travel as float32).
    double deviceNumber(const QString &address) const { return device.value(address).value_or(OscArgs{}).value(0).toDouble(); }

    std::vector<OscMessage> layerMessagesFor(const QString &address) const
    {
        std::vector<OscMessage> out;
        for (const OscMessage &m : layerMessages) {
            if (m.address == address)
                out.push_back(m);
        }
        return out;
    }

    MixerMatrix *matrix = nullptr;
    std::chrono::microseconds now{0};
    std::vector<OscMessage> layerMessages;
};
