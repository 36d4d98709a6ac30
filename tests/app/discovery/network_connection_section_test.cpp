// The address field with real keystrokes: what Enter connects to, which texts are refused and how,
// what the list under the field offers, and what is remembered as the most recent endpoint.

#include "connection_screen_fixture.h"

#include "discovery/connection_error_dialog.h"
#include "discovery/network_connection_section.h"
#include "discovery/small_spinner.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// Address-field tests on the shared connection-screen fixture: the fake resolver gets one name
// that resolves to the local host and one that answers too late, and each test shows a fresh
// section in its own window.
class AddressField : public ConnectionScreenFixture {
protected:
    void SetUp() override
    {
        ConnectionScreenFixture::SetUp();
        // The simulated device listens on the local host, so "delvo-bench.local" with
        // device.port() reaches it through a name lookup.
        resolver->names.insert(QStringLiteral("delvo-bench.local"), QHostAddress::LocalHost);
        // A lookup of this name does not answer in time; the refused-texts test expects
        // "Connection timed out" for it.
        resolver->slowName = QStringLiteral("slow.example");
    }

    // The rail's width, in a window of its own.
    void showSection()
    {
        // Every test calls startDiscovery and fills the preferences before this, so the section
        // starts from that discovery and that recent list.
        section = new NetworkConnectionSection(network, *discovery, preferences, &window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(section);
        layout->addStretch(1);
        // 190 pixels is the rail width named above; the test window gives the section nothing
        // wider.
        window.resize(190, 300);
        window.show();
        window.activateWindow();
        // Key presses go to the active window's focused widget, so typing only works once the
        // window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void type(const QString &text)
    {
        QLineEdit *field = section->field();
        field->setFocus();
        // Selecting everything and pressing Backspace empties the field, including a recent
        // endpoint it was filled with, so the typed text replaces it rather than joining it.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        // Each character arrives as a key press, so the field updates its suggestions as it would
        // for a user.
        QTest::keyClicks(field, text);
    }

    void typeAndEnter(const QString &text)
    {
        type(text);
        // Hiding the list first lets Return reach the field itself; with the list open, Return
        // goes to the list, which the last tests exercise.
        section->suggestionList()->hide();
        QTest::keyClick(section->field(), Qt::Key_Return);
    }

    // Looked up afresh on each call, so it becomes null once a closed dialog is gone; dismissError
    // waits on exactly that.
    ConnectionErrorDialog *errorDialog() const { return window.findChild<ConnectionErrorDialog *>(); }

    // Waits for the dialog, returns its message and closes it with its button.
    QString dismissError()
    {
        // An empty string means no dialog became visible in time, which the tests then report as a
        // wrong message.
        if (!waitUntil([&] { return errorDialog() && errorDialog()->isVisible(); }))
            return {};
        ConnectionErrorDialog *dialog = errorDialog();
        const QString message = dialog->message();
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        // Waiting until the dialog is gone keeps the next case from finding this one instead of
        // its own.
        waitUntil([&] { return !errorDialog(); });
        return message;
    }

    QWidget window;
    // Owned by window through its parent; null until showSection runs.
    NetworkConnectionSection *section = nullptr;
};

} // namespace

// Each typed form must give the link the right address and port and store a normalised text as the
// newest recent.
TEST_F(AddressField, EnterConnectsWhereTheTextSays)
{
    startDiscovery();
    showSection();
    struct Case {
        QString typed;
        QHostAddress address;
        int port;
        QString remembered;
    };
    // The simulated device's port as text, for building endpoints that reach it.
    const QString simPort = QString::number(device.port());
    // Without a port 9000 is used; brackets and surrounding spaces are not stored: "[fe80::1]"
    // links to fe80::1 on 9000 and is remembered as "fe80::1".
    const Case cases[] = {
        {"[fe80::1]", QHostAddress("fe80::1"), 9000, "fe80::1"},
        {"fe80::1", QHostAddress("fe80::1"), 9000, "fe80::1"},
        {" 127.0.0.1:" + simPort + " ", QHostAddress::LocalHost, device.port(), "127.0.0.1:" + simPort},
        // The trailing dot is gone from what is stored, not only from what the link looks up.
        {"delvo-bench.local.:" + simPort, QHostAddress::LocalHost, device.port(), "delvo-bench.local:" + simPort},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        typeAndEnter(c.typed);
        // The connect runs after Enter returns, so the port is awaited before the address is
        // checked.
        ASSERT_TRUE(waitUntil([&] { return network.devicePort() == c.port; }));
        EXPECT_EQ(network.deviceAddress(), c.address);
        // If the expected recent never shows, the failure lists the newest recent and any error
        // text, and dismissing that dialog keeps it from blocking the next case.
        if (!waitUntil([&] { return !section->recents().isEmpty() && section->recents().front() == c.remembered; }))
            ADD_FAILURE() << "recent: " << section->recents().value(0).toStdString() << " error: " << dismissError().toStdString();
        // Ends this link so the next case's Enter starts a new connect; another test shows Enter
        // is ignored while a connect is pending.
        network.disconnect();
    }
    // After four connects the stored value equals the section's whole recent list, not only the
    // newest entry.
    EXPECT_EQ(preferences.stringList(kRecentEndpointsKey), section->recents()) << "the whole list is written";
    ASSERT_TRUE(waitUntil([&] { return !network.isConnected(); }));
}

TEST_F(AddressField, RefusedTextsAndFailedConnectsShowTheirMessage)
{
    startDiscovery();
    showSection();
    // The first four texts are refused with one shared message; the last two fail at the name
    // lookup, each with its own message.
    const struct {
        QString typed;
        QString message;
    } cases[] = {
        {"[fe80::1]:x", "Enter a valid host"},
        {"127.0.0.1:70000", "Enter a valid host"},
        {"[]:9000", "Enter a valid host"},
        {"   ", "Enter a valid host"},
        {"slow.example", "Connection timed out"},
        {"nowhere.example", "No IP address found for nowhere.example"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        typeAndEnter(c.typed);
        EXPECT_EQ(dismissError(), c.message);
        EXPECT_FALSE(network.deviceAddress()) << "no link was set up";
    }
    EXPECT_TRUE(section->recents().isEmpty()) << "nothing that failed is remembered";
    // Zero writes: a failed text does not even rewrite the unchanged recent list.
    EXPECT_EQ(preferences.writes(), 0);
}

TEST_F(AddressField, UnreachableAddressIsRememberedAndSpinsUntilTheLinkGivesUp)
{
    // The first stored endpoint is what the empty field is filled with when the section appears.
    preferences.setStringList(kRecentEndpointsKey, {"10.0.0.5:9010", "10.0.0.6"});
    startDiscovery();
    showSection();
    EXPECT_EQ(section->field()->text(), "10.0.0.5:9010") << "the most recent endpoint fills the empty field";
    EXPECT_TRUE(section->rescanButton()->isVisible());

    // Nothing answers on silentPort, so the connect stays pending until the link gives up.
    const QString unreachable = "127.0.0.1:" + QString::number(silentPort());
    typeAndEnter(unreachable);
    ASSERT_TRUE(waitUntil([&] { return network.isConnecting(); }));
    // The endpoint is remembered as soon as the connect starts, before any answer, in front of the
    // two stored ones.
    EXPECT_EQ(section->recents(), QStringList({unreachable, "10.0.0.5:9010", "10.0.0.6"}));
    EXPECT_TRUE(section->spinner()->isVisible());
    EXPECT_FALSE(section->rescanButton()->isVisible());

    // Enter does nothing while the attempt waits for its answer.
    const int writes = preferences.writes();
    // A reachable endpoint, the simulated device, typed while the first connect is still pending.
    typeAndEnter("127.0.0.1:" + QString::number(device.port()));
    spin(2 * screenLinkTiming().probeInterval); // a connect to the device would have been answered by now
    EXPECT_EQ(preferences.writes(), writes);
    EXPECT_FALSE(network.isConnected());

    // The link gives up after its silence limit (shrunk here); the rescan button comes back.
    ASSERT_TRUE(waitUntil([&] { return !network.isConnecting(); }));
    EXPECT_TRUE(section->rescanButton()->isVisible());
    EXPECT_FALSE(section->spinner()->isVisible());
    // An endpoint whose connect ended unanswered stays the newest recent.
    EXPECT_EQ(section->recents().front(), unreachable);
    EXPECT_FALSE(errorDialog()) << "a device that never answers is not an error of the field";
}

TEST_F(AddressField, KeepsFiveRecentsAndMovesARepeatToTheFront)
{
    // The list is full at five before either connect.
    preferences.setStringList(kRecentEndpointsKey, {"a:1", "b:2", "c:3", "d:4", "e:5"});
    // Both names resolve to the local host, so Enter starts a connect for them and the entry is
    // remembered.
    resolver->names.insert("c", QHostAddress::LocalHost);
    resolver->names.insert("f", QHostAddress::LocalHost);
    startDiscovery();
    showSection();
    typeAndEnter("c:3");
    ASSERT_TRUE(waitUntil([&] { return section->recents().front() == "c:3"; }));
    // The repeat moves from third to front; a:1 and b:2 shift down and nothing is dropped.
    EXPECT_EQ(section->recents(), QStringList({"c:3", "a:1", "b:2", "d:4", "e:5"}));
    // Ends the pending connect so the next Enter is accepted.
    network.disconnect();
    typeAndEnter("f:6");
    ASSERT_TRUE(waitUntil([&] { return section->recents().front() == "f:6"; }));
    // The new endpoint goes in front and the oldest, e:5, drops off, so the stored list stays at
    // five.
    EXPECT_EQ(preferences.stringList(kRecentEndpointsKey), QStringList({"f:6", "c:3", "a:1", "b:2", "d:4"}));
}

TEST_F(AddressField, SuggestionsOfferEveryDeviceAndTheMatchingRecents)
{
    preferences.setStringList(kRecentEndpointsKey, {"Studio-Left.local", "10.0.0.7:9010"});
    startDiscovery();
    // Two devices, neither recent: discovery leaves the choice to the user.
    browser.setServices({announced("DELVO A", "192.168.1.20", 9000), announced("DELVO B", "fe80::2", 9001)});
    showSection();

    type("studio");
    ASSERT_TRUE(waitUntil([&] { return section->suggestionList()->isVisible(); }));
    EXPECT_EQ(section->suggestions(), QStringList({"192.168.1.20", "[fe80::2]:9001", "Studio-Left.local"}));

    type("zzz");
    // No recent contains "zzz", yet the list stays open because the devices are always offered.
    EXPECT_EQ(section->suggestions(), QStringList({"192.168.1.20", "[fe80::2]:9001"})) << "devices whatever is typed";
    EXPECT_TRUE(section->suggestionList()->isVisible());

    // Choosing a suggestion puts it in the field and connects to it.
    type("9010");
    ASSERT_EQ(section->suggestions().last(), "10.0.0.7:9010");
    QAbstractItemView *list = section->suggestionList();
    const QModelIndex last = list->model()->index(2, 0);
    // Scrolling first puts the row inside the viewport so the click lands on it.
    list->scrollTo(last);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(last).center());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(section->field()->text(), "10.0.0.7:9010");
    ASSERT_TRUE(waitUntil([&] { return network.devicePort() == 9010; }));
    EXPECT_EQ(network.deviceAddress(), QHostAddress("10.0.0.7"));

    // With no device and no matching recent there is no list at all.
    browser.setServices({});
    type("nothing-like-it");
    EXPECT_TRUE(section->suggestions().isEmpty());
    EXPECT_FALSE(section->suggestionList()->isVisible());
}

TEST_F(AddressField, EnterOnAHighlightedSuggestionConnectsToItOnce)
{
    const QString bench = "delvo-bench.local:" + QString::number(device.port());
    // The bench endpoint is second, so only choosing it from the list connects to it.
    preferences.setStringList(kRecentEndpointsKey, {"10.9.9.9:9", bench}); // discovery tries only the first
    startDiscovery();
    showSection();
    type("bench");
    ASSERT_TRUE(waitUntil([&] { return section->suggestionList()->isVisible(); }));
    // No device is announced and only the bench recent contains "bench", so the list has a single
    // row.
    ASSERT_EQ(section->suggestions(), QStringList({bench}));
    // Down highlights that row and Return chooses it inside the list.
    QTest::keyClick(section->suggestionList(), Qt::Key_Down);
    QTest::keyClick(section->suggestionList(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return network.isConnected(); }));
    // Running the queued events lets any second connect from the same Return happen before the
    // lookups are counted.
    ASSERT_TRUE(settleEventLoop());
    // The name is looked up while a second connect could still sneak in from the same key press.
    EXPECT_EQ(resolver->asked.count("delvo-bench.local"), 1) << "one connection, not one for the list and one for the field";
    EXPECT_EQ(section->field()->text(), bench);
    EXPECT_FALSE(errorDialog());
}

TEST_F(AddressField, EnterWithTheListOpenConnectsToWhatIsTyped)
{
    const QString port = QString::number(device.port());
    preferences.setStringList(kRecentEndpointsKey, {"10.9.9.9:9", "delvo-bench.local:" + port});
    startDiscovery();
    showSection();
    type("delvo-bench.loc"); // a recent matches: the list is open, nothing in it is highlighted
    ASSERT_TRUE(section->suggestionList()->isVisible());
    // setText changes the field without typing, so the list keeps its rows while the field now
    // names the local device.
    section->field()->setText("127.0.0.1:" + port);
    // Return on the list with nothing highlighted connects to the field's text, not to a row.
    QTest::keyClick(section->suggestionList(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return network.isConnected(); }));
    EXPECT_EQ(section->recents().front(), "127.0.0.1:" + port);
    // The list closes once Enter has connected.
    EXPECT_FALSE(section->suggestionList()->isVisible());
}

TEST_F(AddressField, ShowsTheConnectedDeviceUnlessTheUserIsTyping)
{
    startDiscovery();
    showSection();
    section->field()->setFocus();
    // Typing gives the field focus and a partial text that must survive the automatic connect.
    QTest::keyClicks(section->field(), "10.0");
    // One device: discovery connects to it by itself.
    browser.setServices({announced("DELVO Bench", "127.0.0.1", device.port())});
    ASSERT_TRUE(waitUntil([&] { return network.isConnected(); }));
    ASSERT_TRUE(settleEventLoop());
    EXPECT_EQ(section->field()->text(), "10.0") << "not while the field has the keyboard";

    // Hiding the list and taking focus away leave the user no longer typing.
    section->suggestionList()->hide();
    section->field()->clearFocus();
    discovery->enterDemoMode(); // any notification will do
    discovery->exitDemoMode();
    // Once the field is neither focused nor listing, a notification fills it with the connected
    // device.
    EXPECT_EQ(section->field()->text(), "delvo-bench.local");
}

TEST_F(AddressField, RescanButtonRestartsTheSearch)
{
    DiscoveryTiming timing = quietDiscoveryTiming();
    // A short search timeout lets discovery reach timedOut quickly.
    timing.searchTimeout = 40ms;
    startDiscovery(timing);
    showSection();
    EXPECT_EQ(section->rescanButton()->toolTip(), "Rescan for DELVO");
    ASSERT_TRUE(waitUntil([&] { return discovery->phase() == DiscoveryPhase::timedOut; }));
    QTest::mouseClick(section->rescanButton(), Qt::LeftButton);
    // The click switches the phase back to searching at once, with no event loop in between.
    EXPECT_EQ(discovery->phase(), DiscoveryPhase::searching);
}

// For a person to look at: the field in the rail with its list open.
TEST_F(AddressField, ScreenshotWithSuggestionList)
{
    // Typing "10" matches all three recents, so the list holds the two devices and the three
    // recents.
    preferences.setStringList(kRecentEndpointsKey, {"192.168.10.27", "delvo.local:9010", "10.0.0.7:9010"});
    startDiscovery();
    browser.setServices({announced("DELVO A", "192.168.1.20", 9000), announced("DELVO B", "192.168.1.21", 9000)});
    showSection();
    window.setStyleSheet("background: #2A2A2E;");
    type("10");
    ASSERT_TRUE(waitUntil([&] { return section->suggestionList()->isVisible(); }));
    // Highlights the second row so the screenshot shows a highlighted entry.
    section->suggestionList()->setCurrentIndex(section->suggestionList()->model()->index(1, 0));
    spin(100ms); // the list settles, for the screenshot only
    QWidget *popup = section->suggestionList();
    // The list is a window of its own, so its place relative to the window is taken from global
    // coordinates to draw it into the same image.
    const QPoint offset = popup->mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0));
    for (qreal ratio : {1.0, 2.0}) {
        // The image grows to the list's bottom plus 10 pixels when the list reaches below the
        // window.
        const QSize size(window.width(), std::max(window.height(), offset.y() + popup->height() + 10));
        QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, render draws in logical coordinates at the image's higher
        // resolution.
        image.setDevicePixelRatio(ratio);
        image.fill(QColor(0xFF2A2A2E));
        window.render(&image);
        popup->render(&image, offset);
        EXPECT_TRUE(image.save(screenshotPath(QStringLiteral("address_field_suggestions_dpr%1.png").arg(int(ratio)))));
    }
}
