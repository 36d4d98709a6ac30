// The "Network Setup" card against the simulated device over loopback: Apply sends the six
// messages in order and names what was sent, reports of the device replace the fields at any time,
// invalid input shows the errors and sends nothing, and without a device only the notice shows.

#include "setup/network_setup_checkbox.h"
#include "setup/network_setup_field.h"
#include "setup/network_setup_section.h"

#include "app/binding/bound_fixture.h"
#include "controls/cards/card_notice.h"
#include "controls/theme_palette.h"
#include "controls/widgets/app_button.h"
#include "device_network/network_setup_protocol.h"
#include "sim_setup.h"

#include <QLineEdit>
#include <QTest>

using namespace network_setup_protocol;

namespace {

class NetworkSetupTest : public BoundFixture {
protected:
    void SetUp() override
    {
        BoundFixture::SetUp();
        // The form's own questions and the reports these tests send are the only values that
        // arrive, so each test decides what the form hears and when.
        SimSetup setup;
        setup.stateOnSync = false;
        installDeviceServices(device, setup);
        QObject::connect(&device, &SimDevice::messageReceived, &device, [this](const QString &address, const OscArgs &args) {
            if (address.startsWith("/network/") && !args.isEmpty())
                received.push_back({address, args});
        });
    }

    NetworkSetupSection *showSection()
    {
        section = new NetworkSetupSection(context);
        host.layout()->addWidget(section);
        host.show();
        return section;
    }

    QLineEdit *entry(NetworkField which) const { return section->field(which)->entry(); }
    // Replaces a field's text as a person would: select all, type.
    void type(NetworkField which, const QString &text)
    {
        QLineEdit *e = entry(which);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    void clickApply() { QTest::mouseClick(section->applyButton(), Qt::LeftButton); }
    void clickDhcp() { QTest::mouseClick(section->dhcpBox(), Qt::LeftButton); }
    QString notice() const { return CardNotice::visibleText(&host); }
    // Everything the link sent before this has reached the device.
    void drain() { ASSERT_TRUE(roundTrip(context.network(), registry)); }

    NetworkSetupSection *section = nullptr;
    std::vector<OscMessage> received;
};

} // namespace

TEST_F(NetworkSetupTest, DhcpApplySendsSixMessagesInOrder)
{
    connectLink();
    showSection();
    type(NetworkField::hostname, "my-box");
    clickApply();
    EXPECT_EQ(notice(), "Applied network settings (DHCP) - sent 6/6 OSC");
    ASSERT_TRUE(waitUntil([&] { return received.size() >= 6; }));
    drain();
    const std::vector<OscMessage> expected{
        {kHostname, {"my-box"}},      {kDhcp, {true}},           {kIp, {"192.168.2.75"}},
        {kNetmask, {"255.255.0.0"}}, {kRouter, {"192.168.2.1"}}, {kApply, {1}},
    };
    ASSERT_EQ(received.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(received[i].address, expected[i].address) << i;
        EXPECT_EQ(received[i].args, expected[i].args) << expected[i].address.toStdString();
    }
    for (const OscMessage &m : expected)
        EXPECT_EQ(registry.param(m.address)->value, m.args) << "recorded: " << m.address.toStdString();
}

TEST_F(NetworkSetupTest, StaticApplyReachesTheDevice)
{
    connectLink();
    showSection();
    EXPECT_FALSE(section->field(NetworkField::ip)->isEditable()) << "DHCP is on at first";
    QTest::keyClicks(entry(NetworkField::ip), "9");
    EXPECT_EQ(entry(NetworkField::ip)->text(), "192.168.2.75") << "no typing while disabled";

    clickDhcp();
    EXPECT_FALSE(section->dhcpBox()->isChecked());
    EXPECT_TRUE(section->field(NetworkField::ip)->isEditable());
    type(NetworkField::ip, "10.0.0.20");
    type(NetworkField::netmask, "255.255.255.0");
    type(NetworkField::router, "10.0.0.1");
    clickApply();
    EXPECT_EQ(notice(), "Applied static network settings - sent 6/6 OSC");
    ASSERT_TRUE(waitUntil([&] { return device.value(kRouter) == OscArgs{"10.0.0.1"}; }));
    EXPECT_EQ(device.value(kIp), OscArgs{"10.0.0.20"});
    EXPECT_EQ(device.value(kDhcp), OscArgs{false});
}

// Reports replace a field (trimmed, caret at the end) even after the user edited it; reports of the
// wrong kind are ignored; a DHCP report of int 0 turns DHCP off and the address fields on.
TEST_F(NetworkSetupTest, DeviceReportsReplaceTheFields)
{
    registry.registerAddress(kHostname);
    registry.dispatch(kHostname, {"  known-box "});
    connectLink();
    showSection();
    EXPECT_EQ(entry(NetworkField::hostname)->text(), "known-box") << "the last known value at creation";
    // The form asks the device for its settings from the event loop; let those answers arrive first,
    // or a late one could undo a report below.
    QCoreApplication::processEvents();
    drain();

    type(NetworkField::hostname, "typed");
    device.report(kHostname, {" studio-b\n"});
    ASSERT_TRUE(waitUntil([&] { return entry(NetworkField::hostname)->text() == "studio-b"; }));
    EXPECT_EQ(entry(NetworkField::hostname)->cursorPosition(), 8);

    device.report(kIp, {7});
    device.report(kIp, {});
    device.report(kDhcp, {"off"});
    device.report(kDhcp, {0});
    ASSERT_TRUE(waitUntil([&] { return !section->dhcpBox()->isChecked(); }));
    EXPECT_EQ(entry(NetworkField::ip)->text(), "192.168.2.75");
    for (NetworkField which : {NetworkField::ip, NetworkField::netmask, NetworkField::router})
        EXPECT_TRUE(section->field(which)->isEditable()) << networkFieldLabel(which).toStdString();

    device.report(kDhcp, {true});
    device.report(kNetmask, {"255.255.255.0"});
    ASSERT_TRUE(waitUntil([&] { return entry(NetworkField::netmask)->text() == "255.255.255.0"; }));
    EXPECT_TRUE(section->dhcpBox()->isChecked());
    EXPECT_FALSE(section->field(NetworkField::netmask)->isEditable());
}

// The form starts from what the device holds, also when it connects after the form was shown: an
// Apply after changing one field must not send the form's starting values over the others.
TEST_F(NetworkSetupTest, TheFormAsksTheDeviceForItsSettings)
{
    device.setValue(kDhcp, {false});
    device.setValue(kIp, {"10.20.30.40"});
    showSection();
    EXPECT_EQ(entry(NetworkField::ip)->text(), "192.168.2.75") << "nothing known yet";
    connectLink();
    ASSERT_TRUE(waitUntil([&] { return entry(NetworkField::ip)->text() == "10.20.30.40"; }));
    EXPECT_FALSE(section->dhcpBox()->isChecked());

    type(NetworkField::hostname, "stage-left");
    clickApply();
    drain();
    EXPECT_EQ(device.value(kIp), OscArgs{"10.20.30.40"});
    EXPECT_EQ(device.value(kDhcp), OscArgs{false});
}

// Errors appear only after the first Apply, then follow the edits; nothing reaches the device.
TEST_F(NetworkSetupTest, InvalidInputShowsErrorsAndSendsNothing)
{
    connectLink();
    showSection();
    clickDhcp();
    type(NetworkField::hostname, "-box");
    type(NetworkField::ip, "10.0.0.01");
    type(NetworkField::netmask, "255.0.255.0");
    type(NetworkField::router, "");
    for (NetworkField which : kNetworkFields)
        EXPECT_EQ(section->field(which)->error(), "") << "nothing shown before Apply";

    clickApply();
    const struct {
        NetworkField field;
        const char *error;
    } shown[] = {
        {NetworkField::hostname, "Hostname labels cannot start/end with -"},
        {NetworkField::ip, "Avoid leading zeros"},
        {NetworkField::netmask, "Netmask must be contiguous"},
        {NetworkField::router, "Router is required"},
    };
    for (const auto &s : shown) {
        EXPECT_EQ(section->field(s.field)->error(), s.error);
        EXPECT_EQ(section->field(s.field)->labelColor(), theme::formError);
    }
    EXPECT_EQ(notice(), "");

    type(NetworkField::ip, "10.0.0.1");
    EXPECT_EQ(section->field(NetworkField::ip)->error(), "") << "checked as it is edited";
    EXPECT_EQ(section->field(NetworkField::ip)->labelColor(), theme::textLabel);
    clickDhcp();
    EXPECT_EQ(section->field(NetworkField::netmask)->error(), "") << "addresses are not checked with DHCP on";
    EXPECT_EQ(section->field(NetworkField::hostname)->error(), "Hostname labels cannot start/end with -");
    clickApply();
    drain();
    EXPECT_TRUE(received.empty());
}

TEST_F(NetworkSetupTest, WithoutADeviceOnlyTheNoticeShows)
{
    showSection();
    clickApply();
    EXPECT_EQ(notice(), "Connect to a device to apply network settings");
    EXPECT_TRUE(registry.param(kHostname)->value.isEmpty()) << "nothing recorded";
    EXPECT_EQ(registry.param(kApply), nullptr);
    connectLink();
    drain();
    EXPECT_TRUE(received.empty());
}

TEST_F(NetworkSetupTest, TypingKeepsOnlyWhatAFieldCanHold)
{
    showSection();
    clickDhcp();
    type(NetworkField::hostname, "My Box_2.lan!");
    EXPECT_EQ(entry(NetworkField::hostname)->text(), "MyBox2.lan");
    type(NetworkField::ip, "10.a0.0,1 ");
    EXPECT_EQ(entry(NetworkField::ip)->text(), "10.0.01");
}

TEST_F(NetworkSetupTest, ReleasesItsListenersWhenDiscarded)
{
    showSection();
    for (const QString &address : kReportAddresses)
        EXPECT_EQ(registry.param(address)->listenerCount(), 1) << address.toStdString();
    delete section;
    for (const QString &address : kReportAddresses) {
        EXPECT_EQ(registry.param(address)->listenerCount(), 0) << address.toStdString();
        registry.dispatch(address, {"x"}); // reaches no one
    }
}
