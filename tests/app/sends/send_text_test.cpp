// The "Text" tab of a send against the simulated device: every control lives at the shown
// region's address and moves to another region's with the tabs or a box picked on the canvas, a
// region a sprite holds stays closed, and the font, layer and copper controls say and send what the
// device takes.

#include "app/binding/bound_fixture.h"
#include "assets/font_catalog.h"
#include "assets/asset_protocol.h"
#include "binding/osc_binding.h"
#include "controls/cards/card_notice.h"
#include "controls/widgets/app_button.h"
#include "controls/widgets/neumorphic_dropdown.h"
#include "sends/font_controls.h"
#include "sends/region_tabs.h"
#include "sends/send_text.h"
#include "sends/shape_selection.h"
#include "sends/text_copper_toggle.h"
#include "sends/text_layer_dropdown.h"
#include "default_parameters.h"
#include "send_only_values_service.h"
#include "controls/theme_palette.h"
#include "support/screenshots.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <set>

using namespace std::chrono_literals;

namespace {

void onSurface(QWidget &window)
{
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, theme::surface);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

// Separates family, variant and sizes inside one font info string. For example, Inter Bold becomes
// "Inter", the separator, "Bold", the separator, then "16,32,64".
constexpr char kUnitSeparator = '\x1F';

class SendTextTest : public BoundFixture {
protected:
    void SetUp() override
    {
        BoundFixture::SetUp();
        // Defaults and the values the device takes silently, but no font catalog: each test says
        // what fonts the device lists.
        loadDefaultParameters(device);
        // Lets the device take the values that the page only sends.
        device.addService(std::make_unique<SendOnlyValuesService>(device));
        connectLink();
        // Records every message the device receives, in arrival order, for sentTo. The device is
        // the context object, so the connection ends when the device does.
        QObject::connect(&device, &SimDevice::messageReceived, &device,
                         [this](const QString &address, const OscArgs &args) { received.push_back({address, args}); });
    }

    // The page goes before the catalog and the selection it was given.
    void TearDown() override { delete page; }

    SendText *showPage(int send = 1)
    {
        // The prefix picks the send, so region addresses start with /send/N/text/region/.
        page = place(new SendText(context, selection, nullptr, &catalog), {QStringLiteral("send/%1").arg(send)});
        host.resize(900, 560);
        // Showing the page turns the selection to text, and its index names the region the page
        // opens.
        EXPECT_TRUE(waitUntil([&] { return selection.kind() == ShapeSel::text; })) << "the page takes the selection";
        return page;
    }

    // The catalog as the device would report it: count, then one info reply per font.
    void reportFonts(const QList<std::tuple<const char *, const char *, const char *>> &fonts)
    {
        // The count goes first, then one info reply per index from 0, matching the order the
        // device would use.
        registry.dispatch(asset_protocol::kFontCount, {int(fonts.size())});
        for (int i = 0; i < fonts.size(); ++i) {
            const auto &[family, variant, sizes] = fonts[i];
            const QString info = QString::fromLatin1(family) + kUnitSeparator + QString::fromLatin1(variant) +
                                 kUnitSeparator + QString::fromLatin1(sizes);
            registry.dispatch(asset_protocol::kFontInfo, {i, info});
        }
    }

    // The addresses the bound controls of the shown region live at.
    std::set<QString> boundAddresses() const
    {
        std::set<QString> out;
        // Only bindings with an address are counted. The set makes the comparison ignore order and
        // duplicates.
        for (OscBinding *b : page->regionBody()->findChildren<OscBinding *>()) {
            if (b->isBound())
                out.insert(b->oscAddress());
        }
        return out;
    }

    static std::set<QString> regionAddresses(int send, int region)
    {
        std::set<QString> out;
        // Seven leaves per region. For send 2, region 3 gives /send/2/text/region/3/string and so
        // on through /send/2/text/region/3/pos/y.
        for (const char *leaf : {"string", "tracking", "leading", "color", "alpha", "pos/x", "pos/y"})
            out.insert(QStringLiteral("/send/%1/text/region/%2/%3").arg(send).arg(region).arg(leaf));
        return out;
    }

    std::vector<OscArgs> sentTo(const QString &address) const
    {
        std::vector<OscArgs> out;
        // Keeps arrival order, so back() is the latest message sent to the address.
        for (const OscMessage &m : received) {
            if (m.address == address)
                out.push_back(m.args);
        }
        return out;
    }

    FontCatalog catalog{registry, 60ms};
    ShapeSelection selection;
    SendText *page = nullptr;
    std::vector<OscMessage> received;
};

} // namespace

TEST_F(SendTextTest, ControlsLiveAtTheShownRegionAndMoveWithTabsAndTheCanvas)
{
    showPage(2);
    // With nothing selected beforehand, the page opens region 1.
    EXPECT_EQ(selection.index(), 1);
    ASSERT_TRUE(waitUntil([&] { return boundAddresses() == regionAddresses(2, 1); }));

    QTest::mouseClick(page->tabs()->tab(3), Qt::LeftButton);
    EXPECT_EQ(page->region(), 3);
    EXPECT_TRUE(page->tabs()->tab(3)->isChosen());
    EXPECT_FALSE(page->tabs()->tab(1)->isChosen());
    EXPECT_EQ(selection.kind(), ShapeSel::text);
    EXPECT_EQ(selection.index(), 3) << "the canvas highlights the region chosen here";
    ASSERT_TRUE(waitUntil([&] { return boundAddresses() == regionAddresses(2, 3); }));

    // A text box picked on the canvas opens its region here.
    selection.select(ShapeSel::text, 2);
    EXPECT_EQ(page->region(), 2);
    ASSERT_TRUE(waitUntil([&] { return boundAddresses() == regionAddresses(2, 2); }));
    // A sprite picked on the canvas leaves the text page where it was.
    selection.select(ShapeSel::sprite, 4);
    EXPECT_EQ(page->region(), 2);

    // Reports reach the new region's controls, and only those.
    device.report("/send/2/text/region/2/pos/x", {640.0});
    ASSERT_TRUE(waitUntil([&] { return registry.param("/send/2/text/region/2/pos/x")->value == OscArgs{640.0}; }));
    // Region 1's parameter has no listeners left, so the controls that moved to region 2 let go of
    // the old address.
    EXPECT_EQ(registry.param("/send/2/text/region/1/pos/x")->listenerCount(), 0) << "region 1's knobs are gone";
}

TEST_F(SendTextTest, OpensTheTextRegionTheSelectionHoldsWhenFirstShown)
{
    // The selection is made before the page exists, so the page must read it when first shown.
    selection.select(ShapeSel::text, 4);
    showPage();
    ASSERT_TRUE(waitUntil([&] { return page->region() == 4; }));
    EXPECT_TRUE(page->tabs()->tab(4)->isChosen());
    EXPECT_EQ(selection.index(), 4);
}

TEST_F(SendTextTest, RegionsASpriteHoldsAreClosed)
{
    showPage();
    selection.setHasSprite(3, true);
    selection.setHasSprite(1, true); // region 1 always takes text
    RegionTab *three = page->tabs()->tab(3);
    EXPECT_TRUE(three->isClosed());
    EXPECT_EQ(three->toolTip(), "Region 3 has a sprite");
    EXPECT_EQ(three->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_FALSE(page->tabs()->tab(1)->isClosed());
    EXPECT_TRUE(page->tabs()->tab(1)->toolTip().isEmpty());

    // A click on a closed tab changes nothing: both the region and the selection stay at 1.
    QTest::mouseClick(three, Qt::LeftButton);
    EXPECT_EQ(page->region(), 1);
    EXPECT_EQ(selection.index(), 1);

    selection.setHasSprite(3, false);
    EXPECT_FALSE(three->isClosed());
    // Reopened, the tab takes the pointing-hand cursor and accepts the click again.
    EXPECT_EQ(three->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(three, Qt::LeftButton);
    EXPECT_EQ(page->region(), 3);
}

TEST_F(SendTextTest, LayerShowsReportsClampedAndSendsWithALocalEcho)
{
    showPage();
    TextLayerDropdown *layer = page->layerDropdown();
    const QString address = "/send/1/text/region/1/osd";
    // The value 7 lies above 2 and shows as In, and -4 lies below 1 and shows as Above. The float
    // and string cases follow a case that already shows Above.
    const struct {
        OscArgs report;
        QString shown;
    } cases[] = {{{2}, "In"}, {{1}, "Above"}, {{7}, "In"}, {{-4}, "Above"}, {{2.0}, "Above"}, {{"2"}, "Above"}};
    // Starts from a known value so that the first case's change is seen.
    registry.dispatch(address, {0});
    for (const auto &c : cases) {
        registry.dispatch(address, c.report);
        EXPECT_EQ(layer->dropdown()->itemText(layer->dropdown()->currentIndex()), c.shown) << oscArgsJoinedText(c.report).toStdString();
    }

    OscParam *param = registry.param(address);
    emit layer->dropdown()->chosen(0); // "In"
    // The parameter is updated locally before any device echo, so other views bound to it update
    // without a round trip.
    EXPECT_EQ(param->value, OscArgs{2}) << "every other view follows at once";
    ASSERT_TRUE(waitUntil([&] { return !sentTo(address).empty(); }));
    EXPECT_EQ(sentTo(address).back(), OscArgs{2});
}

TEST_F(SendTextTest, FontMenusFollowTheCatalogAndSendOnlyWhatTheUserPicks)
{
    showPage();
    FontControls *font = page->fontControls();
    // This text shows while no font count has been reported.
    EXPECT_EQ(font->messageLabel()->text(), QString::fromUtf8("Loading fonts…"));
    reportFonts({});
    EXPECT_EQ(font->messageLabel()->text(), "No fonts on device");
    EXPECT_FALSE(font->showsMenus());

    // These take indices 0 to 4. Mono lists no sizes, and the second Serif has no variant name.
    reportFonts({{"Inter", "Regular", "16,32,64"},
                 {"Inter", "Bold", "16,32,64"},
                 {"Mono", "Regular", ""},
                 {"Serif", "Bold", "12,24,36"},
                 {"Serif", "", "12,24,36"}});
    ASSERT_TRUE(font->showsMenus());
    const QString base = "/send/1/text/region/1/";
    const auto shown = [](NeumorphicDropdown *d) { return d->itemText(d->currentIndex()); };

    // Font index 1 is Inter Bold.
    registry.dispatch(base + "font", {1});
    EXPECT_EQ(shown(font->familyMenu()), "Inter");
    EXPECT_EQ(shown(font->variantMenu()), "Bold");
    EXPECT_EQ(shown(font->sizeMenu()), "64 px");

    // Inter Bold to Serif: Serif has a Bold, so that one.
    emit font->familyMenu()->chosen(int(catalog.families().indexOf("Serif")));
    EXPECT_EQ(registry.param(base + "font")->value, OscArgs{3});
    EXPECT_EQ(shown(font->variantMenu()), "Bold");
    EXPECT_EQ(font->variantMenu()->items().size(), 2);
    EXPECT_EQ(font->variantMenu()->itemText(1), "?") << "a font without a variant name";
    EXPECT_EQ(shown(font->sizeMenu()), "36 px") << "64 is beyond every size Serif has";
    // Serif Bold to Mono: no Bold there, so its first font.
    emit font->familyMenu()->chosen(int(catalog.families().indexOf("Mono")));
    EXPECT_EQ(registry.param(base + "font")->value, OscArgs{2});
    EXPECT_EQ(font->sizeMenu()->items(), (QVariantList{32, 64, 96})) << "a font without sizes offers 32, 64, 96";
    ASSERT_TRUE(roundTrip(context.network(), registry)); // the device's echoes are in
    // Only the two picks were sent; the menus showing the reported font sent nothing.
    EXPECT_EQ(sentTo(base + "font"), (std::vector<OscArgs>{{3}, {2}}));

    // Mono's sizes are 32, 64 and 96, and 48 is 16 away from both 32 and 64.
    registry.dispatch(base + "size", {48});
    EXPECT_EQ(shown(font->sizeMenu()), "32 px") << "32 and 64 are equally near: the first";
    // The float is ignored, and sizePx keeps the 48 from the integer report.
    registry.dispatch(base + "size", {48.0});
    EXPECT_EQ(font->sizePx(), 48) << "only integers are taken";
    // Index 9 lies beyond the five fonts reported.
    registry.dispatch(base + "font", {9});
    EXPECT_EQ(shown(font->familyMenu()), "Inter") << "a font gone from the catalog shows as the first";

    ASSERT_TRUE(roundTrip(context.network(), registry));
    EXPECT_TRUE(sentTo(base + "size").empty()) << "showing the nearest size sends nothing";
    EXPECT_EQ(sentTo(base + "font").size(), 2u);

    // After the fallback the family is Inter, whose sizes are 16, 32 and 64, so item 0 is 16.
    emit font->sizeMenu()->chosen(0); // Inter's smallest
    EXPECT_EQ(registry.param(base + "size")->value, OscArgs{16});
    EXPECT_EQ(shown(font->sizeMenu()), "16 px");
    ASSERT_TRUE(waitUntil([&] { return !sentTo(base + "size").empty(); }));
    EXPECT_EQ(sentTo(base + "size").back(), OscArgs{16});
}

TEST_F(SendTextTest, CopperOnlySendsAndStartsOff)
{
    // The device holds copper on before the page is shown, yet the toggle still starts off.
    device.setValue("/send/1/text/region/1/copper", {1});
    showPage();
    auto *copper = page->regionBody()->findChild<TextCopperToggle *>();
    ASSERT_TRUE(copper);
    EXPECT_FALSE(copper->isOn()) << "whatever the device holds";
    EXPECT_EQ(copper->toolTip(), "Copper (rainbow text)");

    QTest::mouseClick(copper, Qt::LeftButton);
    EXPECT_TRUE(copper->isOn());
    EXPECT_EQ(copper->toolTip(), "Copper on");
    QTest::mouseClick(copper, Qt::LeftButton);
    const QString address = "/send/1/text/region/1/copper";
    // Two clicks send 1 and then 0. The toggle sends its own state and never reads the device's.
    ASSERT_TRUE(waitUntil([&] { return sentTo(address).size() == 2; }));
    EXPECT_EQ(sentTo(address), (std::vector<OscArgs>{{1}, {0}}));
    EXPECT_EQ(device.value(address), OscArgs{0});
}

TEST_F(SendTextTest, UploadButtonRunsTheFontUploadFlow)
{
    showPage();
    reportFonts({{"Inter", "Regular", "16,32,64"}});
    // The fixture's platform provides the fake dialogs, so the open below returns the queued file
    // without showing a window.
    auto &dialogs = static_cast<FakeFileDialogs &>(*context.platform().fileDialogs);
    // 2000 zero bytes under a .ttf name. The notice checked below shows that the upload flow
    // rejects them.
    dialogs.queueOpen(OpenedFile{"/fonts/Cff.ttf", "Cff.ttf", QByteArray(2000, '\0')});
    QTest::mouseClick(page->fontControls()->uploadButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return CardNotice::visibleText(page).startsWith("Font upload: font has no TrueType glyf"); }))
        << CardNotice::visibleText(page).toStdString();
}

TEST_F(SendTextTest, Picture)
{
    // Region 4 is held by a sprite, so its tab shows closed in the picture.
    selection.setHasSprite(4, true);
    showPage();
    reportFonts({{"Inter", "Regular", "16,32,64"}, {"Inter", "Bold", "16,32,64"}});
    registry.dispatch("/send/1/text/region/1/string", {"LIVE\nStudio 4"});
    // The colour is reported as three integers.
    registry.dispatch("/send/1/text/region/1/color", {240, 184, 48});
    onSurface(host); // as on its page
    QCoreApplication::processEvents();
    for (qreal ratio : {1.0, 2.0})
        EXPECT_TRUE(renderAt(host, ratio).save(screenshotPath(QStringLiteral("send_text_dpr%1.png").arg(int(ratio)))));
}
