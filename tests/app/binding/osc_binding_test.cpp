// The binding contract: where a control's address comes from, what it registers, how its sends
// reach the link, the registry and other views, and what the traffic log records.

#include "bound_fixture.h"

#include "link/osc_error.h"

namespace {

// The smallest bound control: records what it is shown and answers with a chosen status.
class ProbeControl : public QWidget {
public:
    // Without a handler an empty MessageHandler is passed, and the binding then reports each
    // message as an error. With a handler, each argument list is recorded and answered with ok.
    explicit ProbeControl(bool withHandler = true)
        : binding(new OscBinding(this, withHandler ? OscBinding::MessageHandler([this](const OscArgs &a) {
                                                         shown.append(a);
                                                         return OscStatus::ok;
                                                     })
                                                   : OscBinding::MessageHandler{}))
    {
    }
    OscBinding *binding;
    // Holds every argument list delivered to this control, in arrival order.
    QList<OscArgs> shown;
};

} // namespace

using OscBindingTest = BoundFixture;

// Segments are joined outermost first, "send/2" then "gain". An absolute segment such as
// "/return/tbc" throws away everything outside it. With no segments the control is still bound,
// but its address is empty and it sends nothing, even to a relative sub-path.
TEST_F(OscBindingTest, AddressComesFromEnclosingSegmentsOutermostFirst)
{
    auto *knob = place(new ProbeControl, {"send/2", "gain"});
    EXPECT_EQ(knob->binding->oscAddress(), "/send/2/gain");
    EXPECT_NE(registry.param("/send/2/gain"), nullptr);

    auto *absolute = place(new ProbeControl, {"output", "/return/tbc", "enabled"});
    EXPECT_EQ(absolute->binding->oscAddress(), "/return/tbc/enabled") << "an absolute segment starts afresh";

    auto *loose = place(new ProbeControl, {});
    EXPECT_TRUE(loose->binding->isBound());
    EXPECT_TRUE(loose->binding->oscAddress().isEmpty());
    loose->binding->sendOsc(OscValue(1.0));
    loose->binding->sendOsc(OscValue(1.0), "gain");
    EXPECT_EQ(registry.param(""), nullptr) << "an unbound control sends nothing";
    EXPECT_EQ(registry.param("/gain"), nullptr) << "not even to a relative sub-path";
}

// The other view on the address is updated within sendOsc itself, before the device replies. The
// log then holds the send followed by the echo once for each of the two views, three entries in
// all.
TEST_F(OscBindingTest, SendReachesDeviceAndOtherViewsAndIsLoggedOnceAsSent)
{
    connectLink();
    auto *a = place(new ProbeControl, {"send/1", "gain"});
    auto *b = place(new ProbeControl, {"send/1", "gain"});
    a->binding->sendOsc(OscValue(0.5));

    ASSERT_EQ(b->shown.size(), 1) << "the other view follows at once, before any reply";
    EXPECT_EQ(b->shown[0], OscArgs{0.5});
    ASSERT_TRUE(waitUntil([&] { return device.value("/send/1/gain").has_value(); }));
    EXPECT_EQ(device.value("/send/1/gain"), OscArgs{0.5});
    ASSERT_TRUE(waitUntil([&] { return !entriesFor("/send/1/gain").empty(); }));
    EXPECT_EQ(entriesFor("/send/1/gain")[0].direction, Direction::sent);

    // With the device's own report kept out of the way, the send is the only entry: the local
    // dispatch that moved the other view is not logged as a received message.
    ASSERT_TRUE(waitUntil([&] { return entriesFor("/send/1/gain").size() == 3; })) << "sent, then the echo at both views";
    // With the device silenced and the log cleared, a single sent entry shows that the local
    // dispatch to view b is not logged as received.
    device.setSilent(true);
    log.entries.clear();
    a->binding->sendOsc(OscValue(0.75));
    ASSERT_TRUE(waitUntil([&] { return !entriesFor("/send/1/gain").empty(); }));
    spin(2 * LinkTiming{}.logSampleInterval); // a second sampled entry would come within the next window
    ASSERT_TRUE(settleEventLoop());           // and the registry's after-frame entries
    const auto entries = entriesFor("/send/1/gain");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].direction, Direction::sent);
    EXPECT_EQ(b->shown.last(), OscArgs{0.75});
}

// A value that was dispatched before any control existed is delivered to a control as soon as it
// is placed. This delivery is not logged as a received message.
TEST_F(OscBindingTest, ControlPlacedLaterShowsTheReportedValueAtOnce)
{
    registry.registerAddress("/output/colorspace");
    registry.dispatch("/output/colorspace", {"BT.709"});
    ASSERT_TRUE(settleEventLoop()); // the registry's own entry for a value nobody shows yet
    log.entries.clear();
    auto *late = place(new ProbeControl, {"output", "colorspace"});
    ASSERT_EQ(late->shown.size(), 1);
    EXPECT_EQ(late->shown[0], OscArgs{"BT.709"});
    ASSERT_TRUE(settleEventLoop()); // past the after-frame step that logs received values
    EXPECT_TRUE(entriesFor("/output/colorspace").empty()) << "showing a known value receives nothing";
}

// An empty subpath targets the control's own address, a relative subpath is appended to it, and an
// absolute subpath replaces it. A list is sent as all of its arguments, and a name containing '#'
// throws OscBuildError.
TEST_F(OscBindingTest, SubpathsAndListsChooseTargetAndArguments)
{
    auto *c = place(new ProbeControl, {"send/3"});
    struct Case {
        QString subpath;
        OscArgs args;
        QString target;
    };
    const Case cases[] = {
        {"", {1.5}, "/send/3"},
        {"x", {2}, "/send/3/x"},
        {"/video/input", {"hdmi"}, "/video/input"},
        {"crop", {1, 2, 3, 4}, "/send/3/crop"},
    };
    for (const Case &k : cases) {
        c->binding->sendOsc(k.args, k.subpath);
        const OscParam *param = registry.param(k.target);
        ASSERT_NE(param, nullptr) << k.target.toStdString();
        EXPECT_EQ(param->value, k.args) << k.target.toStdString();
    }
    EXPECT_THROW(c->binding->sendOsc(OscValue(1), "bad#name"), OscBuildError);
}

// A disconnected link does not stop the registry and the other views from taking the value.
TEST_F(OscBindingTest, SendWhileDisconnectedStillUpdatesRegistryAndViews)
{
    auto *a = place(new ProbeControl, {"mixer", "fade"});
    auto *b = place(new ProbeControl, {"mixer", "fade"});
    ASSERT_FALSE(context.network().isConnected());
    a->binding->sendOsc(OscValue(0.25));
    EXPECT_EQ(registry.param("/mixer/fade")->value, OscArgs{0.25});
    ASSERT_EQ(b->shown.size(), 1);
    EXPECT_EQ(b->shown[0], OscArgs{0.25});
}

// Log entries are added only after the frame. Each one carries the status returned by the handler
// of the control that received the message.
TEST_F(OscBindingTest, ReportsAreLoggedWithTheControlsStatus)
{
    place(new ProbeControl(true), {"a"});
    place(new ProbeControl(false), {"b"}); // no handler: every message is an error
    registry.dispatch("/a", {1});
    registry.dispatch("/b", {1});
    EXPECT_TRUE(log.entries.empty()) << "entries are added after the frame";
    ASSERT_TRUE(waitUntil([&] { return log.entries.size() >= 2; }));
    EXPECT_EQ(entriesFor("/a").at(0).status, OscStatus::ok);
    EXPECT_EQ(entriesFor("/b").at(0).status, OscStatus::error);
    EXPECT_EQ(entriesFor("/b").at(0).direction, Direction::received);
}

// A binding disabled before the control is placed neither follows reports nor sends, so the param
// keeps 0.7. Deleting a bound control removes its listener from the param.
TEST_F(OscBindingTest, DisabledBindingNeverSendsOrFollowsAndDisposalUnregisters)
{
    auto *off = new ProbeControl;
    off->binding->setBindEnabled(false);
    place(off, {"send/1", "gain"});
    registry.registerAddress("/send/1/gain");
    registry.dispatch("/send/1/gain", {0.7});
    EXPECT_TRUE(off->shown.isEmpty());
    off->binding->sendOsc(OscValue(0.1));
    EXPECT_EQ(registry.param("/send/1/gain")->value, OscArgs{0.7});

    auto *on = place(new ProbeControl, {"send/1", "gain"});
    EXPECT_TRUE(registry.param("/send/1/gain")->hasListeners());
    delete on;
    EXPECT_FALSE(registry.param("/send/1/gain")->hasListeners());
}

// bindTree gives the contents of a page that has never been shown their address.
TEST_F(OscBindingTest, HiddenPagesBindTheirTreeWithoutBeingShown)
{
    auto *page = new OscPathSegment("send/4");
    provideBindingContext(page, {&registry, &context.network()});
    auto *inner = new ProbeControl;
    page->setContent(inner);
    OscBinding::bindTree(page);
    EXPECT_EQ(inner->binding->oscAddress(), "/send/4");
    delete page;
}

// placed fires once, from whichever comes first of bindTree and showing, and it fires even when
// the binding is disabled and registers no address.
TEST_F(OscBindingTest, PlacedIsAnnouncedOnceByWhicheverComesFirstEvenWithoutAnAddress)
{
    auto *page = new OscPathSegment("send/4");
    provideBindingContext(page, {&registry, &context.network()});
    auto *follower = new ProbeControl;
    follower->binding->setBindEnabled(false);
    page->setContent(follower);
    int placed = 0;
    QObject::connect(follower->binding, &OscBinding::placed, [&placed] { ++placed; });
    OscBinding::bindTree(page);
    EXPECT_EQ(placed, 1);
    page->show();
    OscBinding::bindTree(page);
    EXPECT_EQ(placed, 1);
    delete page;
}
