// What the device receives from the colour-field editor, over the link: the basis and switch
// before the first point's cells, and the cells once per interval however many changes it held.

#include "sends/color_field_editor.h"
#include "sends/color_field_link.h"
#include "sends/color_field_protocol.h"

#include "support/device_link.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const QSizeF kFrame(640, 360);

class ColorFieldLinkTest : public DeviceLinkTest {
protected:
    void SetUp() override
    {
        connectDevice();
        QObject::connect(&device, &SimDevice::messageReceived, &device,
                         [this](const QString &address, const OscArgs &args) {
                             if (address.startsWith(QStringLiteral("/send/1/color/field/")))
                                 received.push_back({address, args});
                         });
    }

    std::vector<OscArgs> cellsMessages() const
    {
        std::vector<OscArgs> out;
        for (const OscMessage &m : received) {
            if (m.address == color_field_protocol::kCells)
                out.push_back(m.args);
        }
        return out;
    }

    ColorFieldEditor editor;
    std::vector<OscMessage> received;
};

} // namespace

TEST_F(ColorFieldLinkTest, FirstPointSwitchesTheFieldOnThenSendsItsCells)
{
    registry.registerAddress(color_field_protocol::kEnable);
    ColorFieldLink link(network, registry, editor, {20ms});

    editor.press(QPointF(320, 180), kFrame);
    // The switch shows at once, before the device answers.
    EXPECT_EQ(registry.param(color_field_protocol::kEnable)->value, OscArgs{1});
    EXPECT_EQ(registry.param(color_field_protocol::kFx)->value, OscArgs{0});

    // The cells skip the link's pacing (a blob), so with this short interval they may come first.
    ASSERT_TRUE(waitUntil([&] { return received.size() == 3; }));
    std::vector<OscMessage> switches;
    std::copy_if(received.begin(), received.end(), std::back_inserter(switches),
                 [](const OscMessage &m) { return m.address != color_field_protocol::kCells; });
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_EQ(switches[0].address, color_field_protocol::kFx);
    EXPECT_EQ(switches[0].args, OscArgs{0});
    EXPECT_EQ(switches[1].address, color_field_protocol::kEnable);
    EXPECT_EQ(switches[1].args, OscArgs{1});
    const OscArgs cells = cellsMessages().front();
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells[0].toInt(), 20);
    EXPECT_EQ(cells[1].toInt(), 11);
    EXPECT_EQ(cells[2].toBytes(), colorFieldCellsBlob(editor.cells()));

    editor.press(QPointF(100, 100), kFrame); // a second point switches nothing on again
    ASSERT_TRUE(waitUntil([&] { return cellsMessages().size() == 2; }));
    ASSERT_TRUE(roundTrip(network, registry));
    EXPECT_EQ(std::count_if(received.begin(), received.end(),
                            [](const OscMessage &m) { return m.address == color_field_protocol::kEnable; }),
              1);
}

TEST_F(ColorFieldLinkTest, ChangesWithinOneIntervalGoOutAsOneMessage)
{
    ColorFieldLink link(network, registry, editor, {30ms});
    editor.press(QPointF(320, 180), kFrame);
    editor.drag(QPointF(330, 190), kFrame);
    editor.setMode(ColorFieldMode::fill);
    editor.clear();

    ASSERT_TRUE(waitUntil([&] { return !cellsMessages().empty(); }));
    ASSERT_TRUE(roundTrip(network, registry));
    QTest::qWait(60); // two more intervals: nothing changed, nothing goes out
    ASSERT_TRUE(roundTrip(network, registry));
    ASSERT_EQ(cellsMessages().size(), 1u);

    // The field was cleared: every cell back at unity.
    const QByteArray blob = cellsMessages().front()[2].toBytes();
    ASSERT_EQ(blob.size(), 1320);
    for (int k = 0; k < 660; ++k)
        ASSERT_EQ(qFromLittleEndian<quint16>(blob.constData() + 2 * k), 1023) << "channel " << k;
}
