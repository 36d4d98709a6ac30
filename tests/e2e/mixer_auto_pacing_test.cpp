// An AUTO crossfade over the real link: the two layers' opacities must reach the device together
// (one bundle per step, never the A layer a flush ahead of the B layer, which would flash the
// picture), no faster than the link's 33 ms pacing allows, and end on exactly 1 and 0.

#include "app/binding/bound_fixture.h"
#include "controls/widgets/app_button.h"
#include "link/osc_bundle.h"
#include "link/osc_reader.h"
#include "mixer/crossfader.h"
#include "mixer/mixer_matrix.h"
#include "mixer/mixer_row.h"
#include "mixer/mixer_state.h"

#include "default_parameters.h"

#include <QElapsedTimer>
#include <QTest>

using namespace std::chrono_literals;

using MixerAutoPacingTest = BoundFixture;

namespace {

// The layer values a datagram carries, bundle elements included (not the cells' queries).
std::vector<OscMessage> layerMessagesIn(const QByteArray &bytes)
{
    std::vector<OscMessage> out;
    const auto one = [&](std::span<const char> d) {
        OscMessage m;
        if (osc::decodeMessage(d, m) && m.address.contains(QLatin1String("/pip/")) && !m.args.isEmpty())
            out.push_back(m);
    };
    const std::span<const char> data(bytes.constData(), size_t(bytes.size()));
    if (osc::isBundle(data))
        osc::forEachBundleElement(data, one);
    else
        one(data);
    return out;
}

} // namespace

TEST_F(MixerAutoPacingTest, AutoSendsBothLayersTogetherWithinThePacingAndEndsExactly)
{
    loadDefaultParameters(device);
    connectLink();
    const MixerTiming timing{.autoDuration = 400ms};
    auto *matrix = place(new MixerMatrix(timing), {});
    matrix->state().tap(1, 2, ABGroup::a);
    matrix->state().tap(1, 4, ABGroup::b);
    ASSERT_TRUE(roundTrip(context.network(), registry));

    struct Arrival {
        qint64 ms;
        std::vector<OscMessage> messages;
    };
    std::vector<Arrival> arrivals;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&device, &SimDevice::datagramReceived, &host, [&](const QByteArray &bytes) {
        if (auto messages = layerMessagesIn(bytes); !messages.empty())
            arrivals.push_back({clock.elapsed(), std::move(messages)});
    });

    Crossfader *fader = matrix->row(1)->crossfader();
    QTest::mouseClick(fader->autoButton(0.0), Qt::LeftButton);
    ASSERT_TRUE(fader->isAutoRunning());
    const auto alpha = [&](int layer) {
        return device.value(QStringLiteral("/send/1/pip/%1/alpha").arg(layer)).value_or(OscArgs{}).value(0);
    };
    ASSERT_TRUE(waitUntil([&] { return !fader->isAutoRunning() && alpha(2) == OscValue(1.0) && alpha(4) == OscValue(0.0); }));
    ASSERT_TRUE(roundTrip(context.network(), registry));
    EXPECT_EQ(device.value(QStringLiteral("/send/1/pip/4/enabled")), OscArgs{false});

    ASSERT_GE(arrivals.size(), 3u) << "the fade went out in steps";
    const std::size_t mostFlushes = std::size_t(timing.autoDuration / timing.autoTickInterval) + 2;
    EXPECT_LE(arrivals.size(), mostFlushes);
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
        // A flush read late on a loaded machine may carry two whole steps; never half of one.
        const QStringList step{"/send/1/pip/2/enabled", "/send/1/pip/2/alpha", "/send/1/pip/4/enabled", "/send/1/pip/4/alpha"};
        QStringList addresses;
        for (const OscMessage &m : arrivals[i].messages)
            addresses << m.address;
        ASSERT_FALSE(addresses.isEmpty());
        EXPECT_EQ(addresses.size() % step.size(), 0) << "step " << i << ": both layers in one datagram";
        for (qsizetype at = 0; at + step.size() <= addresses.size(); at += step.size())
            EXPECT_EQ(addresses.mid(at, step.size()), step) << "step " << i << ": both layers in one datagram";
        // Two flushes may meet in one 33 ms window when the first was read late; three never.
        if (i >= 2) {
            EXPECT_GE(arrivals[i].ms - arrivals[i - 2].ms, 33) << "step " << i;
        }
    }
}
