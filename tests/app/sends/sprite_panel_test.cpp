// A send's sprite tab against the simulated device over loopback, with its seeded sprites "ring"
// and "arrow". The faults guarded against: names that stay placeholders when one info datagram is
// lost, a repeated count wiping names that already arrived, a sprite placed into a region that
// holds text, a scale the device never hears because it went out before the show, copper and live
// palette messages out of order, a reopened tab that forgot its regions, and a palette save that
// reports success it did not have.

#include "sends/palette_colour_dialog.h"
#include "sends/sprite_chip_row.h"
#include "sends/sprite_palette_swatches.h"
#include "sends/sprite_panel.h"

#include "app/binding/bound_fixture.h"
#include "assets/sprite_asset.h"
#include "colour/color_wheel_arc.h"
#include "colour/oklch_color_picker.h"
#include "colour/rgb8.h"
#include "assets/asset_protocol.h"
#include "assets/sprite_blob.h"
#include "controls/cards/card_notice.h"
#include "controls/cards/panel.h"
#include "controls/theme_palette.h"
#include "controls/knob/rotary_knob.h"
#include "controls/widgets/app_button.h"
#include "controls/widgets/dropdown_menu.h"
#include "controls/widgets/neumorphic_dropdown.h"
#include "controls/widgets/neumorphic_slider.h"
#include "nor_flash.h"
#include "platform/file_dialogs.h"
#include "sends/shape_selection.h"
#include "sends/sprite_name_requests.h"
#include "seed_flash.h"
#include "sim_setup.h"
#include "sprite_live_service.h"
#include "support/screenshots.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// Only device messages whose address starts with this prefix are recorded in the fixture's heard
// list, so name, count and flash traffic never show up in the live-message checks.
const QString kLivePrefix = asset_protocol::kSpriteLivePrefix;

// A live sprite message as the device heard it.
struct Heard {
    QString address;
    OscArgs args;
    // The defaulted comparison lets EXPECT_EQ compare whole lists of Heard, matching address and
    // every argument in order.
    bool operator==(const Heard &) const = default;
};
// Googletest finds this overload by argument-dependent lookup and uses it in failure messages, so
// a mismatch prints as an address followed by its argument list instead of raw bytes.
void PrintTo(const Heard &h, std::ostream *os)
{
    *os << h.address.toStdString() << " " << oscArgsListText(h.args).toStdString();
}

// Swallows the first info request for one index, as a lost datagram would.
class LoseFirstInfo : public SimService {
public:
    explicit LoseFirstInfo(int index) : _index(index) {}
    // Returns true for exactly one message, the first kSpriteInfo request whose first argument
    // equals _index; every later request and every other message gets false.
    bool handle(const OscMessage &message) override
    {
        if (_lost || message.address != asset_protocol::kSpriteInfo || message.args.value(0).toInt() != _index)
            return false;
        // Set before returning, so the next request for the same index gets false and a retry can
        // succeed.
        _lost = true;
        return true;
    }

private:
    int _index;
    bool _lost = false;
};

// Short intervals keep the tests quick: a lost name is asked again after 120 ms, and the flash
// reply and erase-verify waits end well within the time the tests wait for a save.
SpritePanelTiming fastTiming()
{
    SpritePanelTiming t;
    t.names.retryInterval = 120ms;
    t.nor.reply = 300ms;
    t.nor.eraseVerify = 600ms;
    return t;
}

// Three sprites named one, two and three, so the lost-info test can tell real names from the
// "(sprite N)" placeholders; they differ only in name.
QByteArray threeSpriteBlob()
{
    QList<SpriteAsset> sprites;
    for (const char *name : {"one", "two", "three"}) {
        QByteArray palette(64, '\0');
        palette[4] = char(200);
        palette[5] = char(255);
        sprites.append(SpriteAsset(QString::fromLatin1(name), 32, 2, palette, QByteArray(32, '\x11')));
    }
    return sprite_blob::build(sprites);
}

} // namespace

class SpritePanelTest : public BoundFixture {
protected:
    // Googletest runs the fixture constructor before SetUp, so a derived fixture can set loseInfo
    // in its constructor and have it take effect here.
    void SetUp() override
    {
        // The region table is a process-wide singleton that keeps placements after a panel is
        // deleted, so it is cleared first or one test's choices would show up in the next.
        SpriteRegionTable::instance().clear();
        BoundFixture::SetUp();
        if (loseInfo)
            device.addService(std::make_unique<LoseFirstInfo>(*loseInfo));
        // The raw pointer is taken before ownership moves to the device, so tests can read the
        // device's per-region sprite state afterwards.
        auto live = std::make_unique<SpriteLiveService>(device);
        liveService = live.get();
        device.addService(std::move(live));
        installFlashServices(device, flash);
        // Flash is seeded before connectLink, so the panel finds sprites as soon as it starts
        // asking.
        seedFlash(*flash);
        // Appends in arrival order; the tests that compare whole lists depend on that order.
        QObject::connect(&device, &SimDevice::messageReceived, [this](const QString &address, const OscArgs &args) {
            if (address.startsWith(kLivePrefix))
                heard.append({address, args});
        });
        // Connected last, so every service is in place before any traffic flows.
        connectLink();
    }
    // Palette reads and saves finish before the registry and the link they use go away.
    void TearDown() override
    {
        // Each panel still under the host must report not busy before the region table is cleared.
        for (SpritePanel *panel : host.findChildren<SpritePanel *>())
            EXPECT_TRUE(waitUntil([&] { return !panel->isBusy(); }));
        SpriteRegionTable::instance().clear();
    }

    // The panel of send 2, shown, with its names and the placed sprite's palette loaded.
    SpritePanel *showPanel()
    {
        auto *panel = new SpritePanel(context, selection, fastTiming());
        place(panel, {QStringLiteral("send/2")});
        host.resize(560, 480);
        // Waiting for at least two names and for the "(sprite 1)" placeholder to be gone ensures
        // the second sprite's real name has arrived, not only the count.
        EXPECT_TRUE(waitUntil([&] { return panel->isStarted() && panel->names().size() >= 2 && !panel->names().contains("(sprite 1)"); }));
        // The palette must be loaded and its panel visible before any test clicks a swatch.
        EXPECT_TRUE(waitUntil([&] { return panel->palette().has_value() && panel->palettePanel()->isVisible(); }));
        return panel;
    }

    // What the device heard of the live sprite messages since the last call.
    QList<Heard> takeHeard()
    {
        // The round trip makes sure every message the panel sent has reached the device;
        // std::exchange then hands back what accumulated and empties the list, so each call
        // returns only the messages since the previous one.
        EXPECT_TRUE(roundTrip(context.network(), registry));
        return std::exchange(heard, {});
    }

    // A horizontal drag on a knob by dx pixels in small steps, as a hand would.
    static void dragKnob(QWidget *knob, int dx)
    {
        // With dx of 60 the ten moves land at 6, 12, up to 60 pixels right of the centre (integer
        // division), and the release ends at the full offset.
        const QPoint start = knob->rect().center();
        QTest::mousePress(knob, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(knob, start + QPoint(dx * step / 10, 0));
        QTest::mouseRelease(knob, Qt::LeftButton, {}, start + QPoint(dx, 0));
    }

    static void click(QWidget *widget, QPoint at = {})
    {
        // A null point means the centre; because QPoint(0, 0) is null, a click at the exact
        // top-left pixel cannot be requested this way.
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }

    PaletteColourDialog *openEditor(SpritePanel *panel, int entry)
    {
        // Clicks the centre of the entry's swatch rectangle; the expectation fails if the panel
        // then has no dialog or the dialog never gets exposed.
        click(panel->swatches(), panel->swatches()->swatchRect(entry).center());
        PaletteColourDialog *dialog = panel->colourDialog();
        EXPECT_TRUE(dialog && QTest::qWaitForWindowExposed(dialog));
        return dialog;
    }

    // Closes the editor with "Done" and waits for the save it starts.
    bool closeEditor(SpritePanel *panel, PaletteColourDialog *dialog)
    {
        // The spy exists before the click, so the signal is caught even if the save finishes
        // during the click itself.
        QSignalSpy finished(panel, &SpritePanel::paletteSaveFinished);
        click(dialog->doneButton());
        // Returns false if the panel never emits paletteSaveFinished within waitUntil's limit.
        return waitUntil([&] { return !finished.isEmpty(); });
    }

    // Left empty, no info request is dropped; SpritePanelLostInfoTest sets it to 1.
    std::optional<int> loseInfo;
    // Shared by the panel and the test, which uses it to play the canvas by selecting regions and
    // marking which ones hold text.
    ShapeSelection selection;
    // Shared with the flash services, so the test can erase, write and read the same memory the
    // device uses.
    std::shared_ptr<NorFlash> flash = std::make_shared<NorFlash>();
    SpriteLiveService *liveService = nullptr;
    QList<Heard> heard;
};

TEST_F(SpritePanelTest, ListsTheDeviceSpritesAndSelectsItsRegion)
{
    SpritePanel *panel = showPanel();
    EXPECT_EQ(panel->send(), 2);
    EXPECT_EQ(panel->region(), 2);
    EXPECT_EQ(selection.kind(), ShapeSel::sprite);
    EXPECT_EQ(selection.index(), 2);
    EXPECT_EQ(panel->names(), (QStringList{"ring", "arrow"}));
    EXPECT_EQ(panel->spriteMenu()->itemText(panel->spriteMenu()->currentIndex()), "ring");
    // The ring's palette must equal the 64 bytes stored at the first sprite's palette address in
    // flash.
    EXPECT_EQ(panel->palette()->bytes(), flash->view(sprite_blob::paletteAddress(0), 64).toByteArray());
    EXPECT_EQ(panel->swatches()->order().size(), 15);
    EXPECT_TRUE(panel->showButton()->isActive());
    EXPECT_TRUE(panel->scaleChips()->isUsable());
}

TEST_F(SpritePanelTest, WithoutSpritesOnlyTheUploadIsOffered)
{
    // Erasing the whole sprite region leaves the device reporting zero sprites.
    flash->erase(sprite_blob::kStart, sprite_blob::kRegionBytes);
    auto *panel = new SpritePanel(context, selection, fastTiming());
    place(panel, {QStringLiteral("send/1")});
    // This waits for countKnown, because names() is also empty before the count arrives, so
    // waiting on names alone would pass too early.
    ASSERT_TRUE(waitUntil([&] { return panel->findChild<SpriteNameRequests *>()->countKnown(); }));
    EXPECT_TRUE(panel->names().isEmpty());
    EXPECT_EQ(panel->spriteMenu()->itemText(0), "no sprites");
    EXPECT_FALSE(panel->spriteMenu()->isEnabled());
    EXPECT_FALSE(panel->showButton()->isActive());
    EXPECT_FALSE(panel->scaleChips()->isUsable());
    EXPECT_FALSE(panel->palettePanel()->isVisible());
    EXPECT_TRUE(panel->uploadButton()->isActive());
}

class SpritePanelLostInfoTest : public SpritePanelTest {
protected:
    // With loseInfo set to 1, the info request for the second sprite is dropped once.
    SpritePanelLostInfoTest() { loseInfo = 1; }
};

TEST_F(SpritePanelLostInfoTest, PlaceholdersGiveWayAsInfoArrivesAndALostOneIsAskedAgain)
{
    flash->erase(sprite_blob::kStart, sprite_blob::kRegionBytes);
    // The seeded ring and arrow are replaced by three sprites before the panel exists.
    ASSERT_EQ(flash->write(sprite_blob::kStart, threeSpriteBlob()), NorFlash::WriteResult::written);
    int infoOneAsked = 0;
    QObject scope; // ends the connections below with the test's locals
    QObject::connect(&device, &SimDevice::messageReceived, &scope, [&](const QString &address, const OscArgs &args) {
        // A bool added to an int counts as 0 or 1, so this counts the info requests for index 1.
        infoOneAsked += address == asset_protocol::kSpriteInfo && args.value(0).toInt() == 1;
    });
    auto *panel = new SpritePanel(context, selection, fastTiming());
    QList<QStringList> seen;
    // Records the name list on every namesChanged, so placeholder and partial states can be
    // checked, not just the final one.
    QObject::connect(panel->findChild<SpriteNameRequests *>(), &SpriteNameRequests::namesChanged, &scope, [&] { seen << panel->names(); });
    place(panel, {QStringLiteral("send/2")});

    ASSERT_TRUE(waitUntil([&] { return panel->names() == QStringList{"one", "two", "three"}; }));
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), (QStringList{"(sprite 0)", "(sprite 1)", "(sprite 2)"}));
    EXPECT_TRUE(seen.contains(QStringList{"one", "(sprite 1)", "three"})) << "the lost name waits for the next tick";
    EXPECT_GE(infoOneAsked, 2); // each tick asks again until it is in
    const int asked = infoOneAsked;

    // The device says the same count again: what arrived stays, nothing is asked again.
    device.report(asset_protocol::kSpriteCount, {3});
    // The round trip ensures the repeated count has been handled before the names and the request
    // count are compared.
    ASSERT_TRUE(roundTrip(context.network(), registry));
    EXPECT_EQ(panel->names(), (QStringList{"one", "two", "three"}));
    EXPECT_EQ(infoOneAsked, asked);
}

TEST_F(SpritePanelTest, RegionHoldingTextIsClosedAndTheCanvasSelectionIsFollowed)
{
    // Region 3 is marked as holding text before the panel exists.
    selection.setHasText(3, true);
    SpritePanel *panel = showPanel();
    SpriteChipRow *chips = panel->regionChips();
    // Chip i stands for region i + 2: chip 0 is region 2, chip 1 is region 3 and chip 2 is region
    // 4.
    AppButton *three = chips->chip(1);
    EXPECT_TRUE(chips->isClosed(1));
    EXPECT_EQ(three->toolTip(), "Region 3 has text");
    EXPECT_EQ(three->cursor().shape(), Qt::ForbiddenCursor);

    // A click on a closed chip changes nothing.
    click(three);
    EXPECT_EQ(panel->region(), 2);
    click(chips->chip(2));
    EXPECT_EQ(panel->region(), 4);
    EXPECT_EQ(selection.index(), 4);
    // The table remembers send 2's last region, which is what a reopened panel starts on.
    EXPECT_EQ(SpriteRegionTable::instance().lastRegion(2), 4);

    // The canvas selects the sprite box of region 2; text leaves region 3.
    selection.select(ShapeSel::sprite, 2);
    // With region 3 free again, its chip reopens; the current chip is 0 because the canvas
    // selected region 2.
    selection.setHasText(3, false);
    EXPECT_EQ(panel->region(), 2);
    EXPECT_FALSE(chips->isClosed(1));
    EXPECT_EQ(chips->current(), 0);
}

TEST_F(SpritePanelTest, ShowSendsTheScaleAfterTheShowOnlyWhenItIsNotOne)
{
    SpritePanel *panel = showPanel();
    // Discards the messages sent while the panel opened.
    takeHeard();

    click(panel->showButton());
    // The arguments are send 2, region 2, sprite 0 and the default x and y of 200; no scale
    // follows because the scale is 1.
    EXPECT_EQ(takeHeard(), (QList<Heard>{{asset_protocol::kSpriteShow, {2, 2, 0, 200, 200}}}));
    EXPECT_EQ(panel->showButton()->label(), "Hide");
    EXPECT_TRUE(panel->showButton()->isSelected());
    click(panel->showButton());
    EXPECT_EQ(takeHeard(), (QList<Heard>{{asset_protocol::kSpriteHide, {2, 2}}}));

    click(panel->scaleChips()->chip(1)); // "2×", while hidden: nothing to tell
    EXPECT_EQ(panel->scaleChips()->chip(1)->label(), QString("2") + QChar(0x00D7));
    EXPECT_TRUE(takeHeard().isEmpty());
    click(panel->showButton());
    // A scale chosen while hidden goes out right after the next show, in that order.
    EXPECT_EQ(takeHeard(), (QList<Heard>{{asset_protocol::kSpriteShow, {2, 2, 0, 200, 200}},
                                              {asset_protocol::kSpriteScale, {2, 2, 2}}}));
    ASSERT_TRUE(liveService->region(2, 2));
    EXPECT_TRUE(liveService->region(2, 2)->shown);
    EXPECT_EQ(liveService->region(2, 2)->scale, 2);

    // While shown, another sprite is shown again in its place, and a scale goes out by itself.
    NeumorphicDropdown *menu = panel->spriteMenu();
    menu->openMenu();
    ASSERT_TRUE(menu->isMenuOpen());
    // Item 1 is the arrow: it is shown again with the current scale of 2, and then chip 2 sends a
    // scale of 4 on its own.
    click(menu->menu(), menu->menu()->itemRect(1).center().toPoint());
    click(panel->scaleChips()->chip(2));
    EXPECT_EQ(takeHeard(), (QList<Heard>{{asset_protocol::kSpriteShow, {2, 2, 1, 200, 200}},
                                              {asset_protocol::kSpriteScale, {2, 2, 2}},
                                              {asset_protocol::kSpriteScale, {2, 2, 4}}}));
}

TEST_F(SpritePanelTest, KnobsMoveTheSpriteOnlyWhileItIsShown)
{
    SpritePanel *panel = showPanel();
    takeHeard();
    // Dragging y while hidden changes the stored placement only.
    dragKnob(panel->yKnob(), 60);
    const int y = panel->placement().y;
    EXPECT_GT(y, 200);
    EXPECT_TRUE(takeHeard().isEmpty()) << "a hidden sprite is only placed, not moved";

    click(panel->showButton());
    takeHeard();
    dragKnob(panel->xKnob(), 60);
    const int x = panel->placement().x;
    EXPECT_GT(x, 200);
    const QList<Heard> moves = takeHeard();
    ASSERT_FALSE(moves.isEmpty());
    // The last move carries both the x just dragged and the y set while the sprite was hidden.
    EXPECT_EQ(moves.last(), (Heard{asset_protocol::kSpriteMove, {2, 2, x, y}}));
    EXPECT_EQ(liveService->region(2, 2)->x, x);
}

TEST_F(SpritePanelTest, CopperOnOneEntryThenAnotherIsFollowedByTheLivePalette)
{
    SpritePanel *panel = showPanel();
    click(panel->showButton());
    takeHeard();

    PaletteColourDialog *five = openEditor(panel, 5);
    EXPECT_EQ(five->windowTitle(), "Palette colour 5");
    click(five->copperButton());
    EXPECT_EQ(five->copperButton()->label(), "Copper on");
    // Copper on the first entry sends only the copper message.
    EXPECT_EQ(takeHeard(), (QList<Heard>{{asset_protocol::kSpriteCopper, {2, 2, 5, 1}}}));
    ASSERT_TRUE(closeEditor(panel, five));

    PaletteColourDialog *seven = openEditor(panel, 7);
    EXPECT_EQ(seven->copperButton()->label(), "Copper");
    click(seven->copperButton());
    const QByteArray palette = panel->palette()->bytes();
    // Turning copper on for a second entry sends the copper message and then the whole palette, in
    // that order.
    EXPECT_EQ(takeHeard(), (QList<Heard>{{asset_protocol::kSpriteCopper, {2, 2, 7, 1}},
                                              {asset_protocol::kSpritePalette, {2, 2, palette}}}));
    // The placement remembers which entry has copper.
    EXPECT_EQ(panel->placement().copper, 7);
    click(seven->copperButton()); // off again: the palette follows too
    EXPECT_EQ(takeHeard(), (QList<Heard>{{asset_protocol::kSpriteCopper, {2, 2, 7, 0}},
                                              {asset_protocol::kSpritePalette, {2, 2, palette}}}));
    ASSERT_TRUE(closeEditor(panel, seven));
}

TEST_F(SpritePanelTest, EditedOpacityGoesLiveAndTheSaveReachesTheFlash)
{
    SpritePanel *panel = showPanel();
    click(panel->showButton());
    takeHeard();
    // order is taken to run to the lightest entry last, a colour the ring uses.
    const int entry = panel->swatches()->order().last(); // the lightest: a colour of the ring
    PaletteColourDialog *dialog = openEditor(panel, entry);

    NeumorphicSlider *opacity = dialog->opacitySlider();
    // A click one pixel in from the left end sets the opacity to zero.
    click(opacity, QPoint(1, opacity->height() / 2)); // the far left: transparent
    EXPECT_EQ(panel->palette()->opacity(entry), 0);
    EXPECT_EQ(dialog->opacityValue()->text(), "0%");
    const QList<Heard> live = takeHeard();
    ASSERT_FALSE(live.isEmpty());
    EXPECT_EQ(live.last(), (Heard{asset_protocol::kSpritePalette, {2, 2, panel->palette()->bytes()}}));
    EXPECT_EQ(liveService->region(2, 2)->livePalette, panel->palette()->bytes());

    // A tap in the picker's disc recolours the entry in the device's layout: R, opacity, B, G.
    ColorWheelArc *wheel = dialog->picker()->wheel();
    click(wheel, wheel->rect().center() + QPoint(25, -10));
    const Rgb8 picked(dialog->picker()->currentColor());
    const QByteArray written = panel->palette()->bytes().mid(entry * 4, 4);
    QByteArray expected;
    // The expected bytes are limited-range red, the opacity of 0 set above, limited-range blue,
    // then limited-range green.
    for (int byte : {sprite_format::limitedRange(picked.r8()), 0, sprite_format::limitedRange(picked.b8()),
                     sprite_format::limitedRange(picked.g8())})
        expected.append(char(byte));
    EXPECT_EQ(written, expected);
    EXPECT_EQ(takeHeard().last(), (Heard{asset_protocol::kSpritePalette, {2, 2, panel->palette()->bytes()}}));

    QStringList notices;
    // Polls every 5 ms so the short-lived "Saving palette…" notice is caught; only changes of text
    // are recorded.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QString text = CardNotice::visibleText(&host);
        if (!text.isEmpty() && (notices.isEmpty() || notices.last() != text))
            notices << text;
    });
    poll.start(5);
    ASSERT_TRUE(closeEditor(panel, dialog));
    ASSERT_TRUE(waitUntil([&] { return notices.contains("Palette saved"); }));
    EXPECT_EQ(notices, (QStringList{"Saving palette…", "Palette saved"}));
    EXPECT_EQ(flash->view(sprite_blob::paletteAddress(0), 64).toByteArray(), panel->palette()->bytes());
}

TEST_F(SpritePanelTest, PaletteSaveOnASilentDeviceSaysItFailed)
{
    SpritePanel *panel = showPanel();
    PaletteColourDialog *dialog = openEditor(panel, 3);
    // Snapshot of 0x400 bytes from the start of the sprite region, to show that a failed save
    // changed nothing there.
    const QByteArray before = flash->view(sprite_blob::kStart, 0x400).toByteArray();
    device.setSilent(true);
    QSignalSpy finished(panel, &SpritePanel::paletteSaveFinished);
    ASSERT_TRUE(closeEditor(panel, dialog));
    // The first argument of the first emission is the save's success flag.
    EXPECT_EQ(finished.first().first().toBool(), false);
    EXPECT_EQ(CardNotice::visibleText(&host), "Palette save failed");
    EXPECT_EQ(flash->view(sprite_blob::kStart, 0x400).toByteArray(), before);
}

TEST_F(SpritePanelTest, ReopeningKeepsEveryRegionUntilAConfigurationReset)
{
    {
        SpritePanel *panel = showPanel();
        // The panel starts on region 2, so chip 1 selects region 3.
        click(panel->regionChips()->chip(1)); // region 3
        NeumorphicDropdown *menu = panel->spriteMenu();
        menu->openMenu();
        click(menu->menu(), menu->menu()->itemRect(1).center().toPoint());
        click(panel->scaleChips()->chip(2)); // 4×
        click(panel->showButton());
        // The canvas drags the sprite; the device echoes the move to every controller.
        device.report(asset_protocol::kSpriteMove, {2, 3, 640.7, 360});
        // A move for region 4 must not change the knobs of region 3.
        device.report(asset_protocol::kSpriteMove, {2, 4, 1, 1}); // another region: not this one
        // 640.7 arrives as 640, truncated rather than rounded.
        ASSERT_TRUE(waitUntil([&] { return panel->xKnob()->value() == 640; }));
        EXPECT_EQ(panel->yKnob()->value(), 360);
        ASSERT_TRUE(waitUntil([&] { return panel->palette().has_value(); })) << "the arrow's palette";
        // Deleting the panel stands for closing the tab; the region table outlives it.
        delete panel;
    }
    SpritePanel *reopened = showPanel();
    EXPECT_EQ(reopened->region(), 3);
    // The placement holds sprite 1 at 640, 360, scale 4, shown, with no copper entry.
    EXPECT_EQ(reopened->placement(), (SpritePlacement{1, 640, 360, 4, true, std::nullopt}));
    EXPECT_EQ(reopened->spriteMenu()->itemText(reopened->spriteMenu()->currentIndex()), "arrow");
    EXPECT_EQ(reopened->xKnob()->value(), 640);
    EXPECT_EQ(reopened->showButton()->label(), "Hide");
    EXPECT_EQ(reopened->scaleChips()->current(), 2);
    // Region 2 was never changed, so it still holds the default placement.
    EXPECT_EQ(SpriteRegionTable::instance().placement(2, 2), SpritePlacement{});

    // The device's configuration reset: nothing shown or scaled any more; the choices stay.
    context.network().sendOscMessage(asset_protocol::kConfigReset, {});
    ASSERT_TRUE(waitUntil([&] { return reopened->showButton()->label() == "Show"; }));
    // The reset clears shown and sets the scale back to 1; the sprite and position stay.
    EXPECT_EQ(reopened->placement(), (SpritePlacement{1, 640, 360, 1, false, std::nullopt}));
    EXPECT_EQ(reopened->scaleChips()->current(), 0);
}

// The canvas or another controller moves a sprite; whatever numbers arrive, the panel keeps
// positions inside the output frame and never converts a value an int cannot hold.
TEST_F(SpritePanelTest, MoveReportsAreTruncatedAndKeptInsideTheFrame)
{
    SpritePanel *panel = showPanel();
    struct Case {
        const char *what;
        OscArgs args;
        int x, y;
    };
    // The cases run in order against one panel, so each rejected report must leave the 640, 360 of
    // the first case; the last two clamp to a 1920 by 1080 frame, for example -5 to 0 and 5000 to
    // 1080.
    const Case cases[] = {
        {"fractions truncate", {2, 2, 640.9, 360.2}, 640, 360},
        {"another region", {2, 3, 1, 1}, 640, 360},
        {"another send", {1, 2, 1, 1}, 640, 360},
        {"too few arguments", {2, 2, 5}, 640, 360},
        {"text among them", {2, 2, "5", 5}, 640, 360},
        {"not a number", {2, 2, std::nan(""), 5}, 640, 360},
        {"beyond an int", {2, 2, 1e12, -1e12}, 1920, 0},
        {"outside the frame", {2, 2, -5, 5000}, 0, 1080},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        device.report(asset_protocol::kSpriteMove, c.args);
        ASSERT_TRUE(roundTrip(context.network(), registry));
        EXPECT_EQ(panel->placement().x, c.x);
        EXPECT_EQ(panel->placement().y, c.y);
        // The x knob must follow the stored placement in every case.
        EXPECT_EQ(panel->xKnob()->value(), c.x);
    }
}

TEST_F(SpritePanelTest, UploadedSpriteJoinsTheMenu)
{
    SpritePanel *panel = showPanel();
    // An 8 by 8 PNG built in memory stands in for a picture on disk.
    QImage image(8, 8, QImage::Format_RGBA8888);
    image.fill(QColor(40, 200, 90));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // Queued, so the upload's open dialog returns this file; the menu then lists it by its name
    // without the extension, "dot".
    static_cast<FakeFileDialogs &>(*context.platform().fileDialogs)
        .queueOpen(OpenedFile{QStringLiteral("/pictures/dot.png"), QStringLiteral("dot.png"), png});

    click(panel->uploadButton());
    // A longer deadline of 20 s, because the upload has to be written to flash before the name
    // appears.
    ASSERT_TRUE(waitUntil([&] { return panel->names() == QStringList{"ring", "arrow", "dot"}; }, 20s));
}

TEST_F(SpritePanelTest, Screenshots)
{
    // A dark window background under the panel, so the pictures match the app's surface.
    QPalette dark = host.palette();
    dark.setColor(QPalette::Window, theme::surface);
    host.setPalette(dark);
    host.setAutoFillBackground(true);
    // Region 3 holds text, so the closed chip shows in the picture.
    selection.setHasText(3, true);
    SpritePanel *panel = showPanel();
    click(panel->showButton());
    const QList<int> &order = panel->swatches()->order();
    PaletteColourDialog *dialog = openEditor(panel, order[order.size() - 2]); // the ring's amber
    click(dialog->copperButton());
    // Rendered at scale 2 for both the panel and the colour dialog.
    renderAt(host, 2).save(screenshotPath(QStringLiteral("sprite_panel.png")));
    renderAt(*dialog, 2).save(screenshotPath(QStringLiteral("sprite_palette_colour.png")));
    ASSERT_TRUE(closeEditor(panel, dialog));
}
