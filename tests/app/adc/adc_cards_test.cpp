// The analog decoder's adjustments and the return's sync settings against the simulated device:
// what each control puts on the device (15 for the filter, four values for a window, doubled gains,
// a cutoff index only when it changes), what reports the controls take, and the genlock button
// that only a sync source other than the sends lets anyone press.

#include "app/binding/bound_fixture.h"

#include "adc/adc_adjustments_card.h"
#include "adc/adc_knob_group.h"
#include "adc/adc_switch.h"
#include "adc/genlock_button.h"
#include "adc/return_sync_card.h"
#include "adc/sync_mode_tile.h"
#include "adc/sync_mode_tiles.h"
#include "binding/osc_checkbox.h"
#include "binding/osc_rotary_knob.h"
#include "controls/widgets/app_button.h"
#include "mixer/return_tbc_toggle.h"
#include "shell/pages/shell_pages.h"
#include "support/screenshots.h"

#include "default_parameters.h"

#include <QTest>

#include <map>
#include <memory>
#include <set>

namespace {

// A horizontal drag on a knob by dx pixels in small steps, as a hand would.
void dragKnob(QWidget *knob, int dx)
{
    const QPoint start = knob->rect().center();
    QTest::mousePress(knob, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(knob, start + QPoint(dx * step / 10, 0));
    QTest::mouseRelease(knob, Qt::LeftButton, {}, start + QPoint(dx, 0));
}

// Whether any pixel of the widget's area in a picture of root (rendered at ratio 1) passes test.
template <typename Test>
bool paintedIn(const QImage &picture, const QWidget *root, const QWidget *widget, Test test)
{
    const QRect area = QRect(widget->mapTo(root, QPoint(0, 0)), widget->size()).intersected(picture.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (test(picture.pixelColor(x, y)))
                return true;
        }
    }
    return false;
}

bool lampYellow(const QColor &c) { return c.red() > 220 && c.green() > 200 && c.blue() < 170; }
bool amber(const QColor &c) { return c.red() > 180 && c.green() > 120 && c.blue() < 90; }

void tap(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

} // namespace

class AdcCards : public BoundFixture {
protected:
    void SetUp() override
    {
        BoundFixture::SetUp();
        loadDefaultParameters(device);
        device.setReportsStateOnSync(true);
        QObject::connect(&device, &SimDevice::messageReceived, &host,
                         [this](const QString &address, const OscArgs &) { ++received[address]; });
    }

    // The cards as their pages hold them: the ADC card inside the return page's "output" segment.
    void placeCards()
    {
        host.resize(1300, 1300);
        adc = place(new AdcAdjustmentsCard, {"output"});
        sync = place(new ReturnSyncCard, {});
        connectLink();
        ASSERT_TRUE(waitUntil([&] { return adc->gains()->knob(2)->height() > 0; })) << "laid out";
    }

    QStringList boundAddresses() const
    {
        QStringList addresses;
        for (QWidget *card : {static_cast<QWidget *>(adc), static_cast<QWidget *>(sync)}) {
            for (OscBinding *binding : card->findChildren<OscBinding *>()) {
                if (!binding->oscAddress().isEmpty())
                    addresses << binding->oscAddress();
            }
        }
        return addresses;
    }

    AdcAdjustmentsCard *adc = nullptr;
    ReturnSyncCard *sync = nullptr;
    std::map<QString, int> received;
};

TEST_F(AdcCards, ShowWhatTheDeviceHoldsAfterConnectHalvingGainsAndBoundingReports)
{
    device.setValue("/adv/agc/gain", {3.0, 1.0, 9.0});
    device.setValue("/adv/aa/bandwidth", {20});
    device.setValue("/adv/phase", {70.9});
    device.setValue("/adv/sync", {-600, 5, -3.7, 2});
    device.setValue("/adv/aa/enable", {15});
    device.setValue("/sync_mode", {"External"});
    placeCards();

    ASSERT_TRUE(waitUntil([&] { return adc->gains()->values() == QList<double>{1.5, 0.5, 2.0}; }))
        << "shown halved, clamped to 2";
    EXPECT_TRUE(waitUntil([&] { return sync->section()->tiles()->mode() == "external"; })) << "lower-cased";
    EXPECT_EQ(adc->cutoff()->values(), QList<double>{145}) << "index 20 clamped to the last entry";
    EXPECT_EQ(adc->phase()->values(), QList<double>{63});
    EXPECT_EQ(adc->syncWindow()->values(), (QList<double>{-512, 5, -3, 2}));
    EXPECT_EQ(adc->deWindow()->values(), (QList<double>{0, 0, 0, 0}));
    EXPECT_TRUE(adc->antiAlias()->isOn());
    EXPECT_TRUE(adc->agc()->isOn());
    EXPECT_DOUBLE_EQ(adc->gainOpacity(), 0.4) << "dimmed while AGC drives the gains";
    EXPECT_EQ(adc->gains()->knob(0)->knob()->readOut(), "1.50");
    EXPECT_TRUE(sync->section()->genlock()->isUsable());

    const auto boundList = boundAddresses();
    const std::set<QString> bound(boundList.begin(), boundList.end());
    const std::set<QString> expected{"/adv/de", "/adv/sync", "/adv/h_offset", "/adv/v_offset", "/adv/phase",
                                     "/adv/dll", "/adv/aa/enable", "/adv/aa/bandwidth", "/adv/agc/enable",
                                     "/adv/agc/gain", "/sync_mode", "/dac_genlock", "/return/tbc/enabled"};
    EXPECT_EQ(bound, expected) << "absolute, whatever segment encloses the card";
    std::set<QString> defaults;
    for (const DefaultParameter &p : defaultParameters())
        defaults.insert(p.address);
    for (const QString &address : bound)
        EXPECT_TRUE(defaults.count(address)) << "the simulated device has no default for " << address.toStdString();
}

TEST_F(AdcCards, SwitchesAndKnobsPutTheDevicesOwnValuesOnIt)
{
    placeCards();
    ASSERT_TRUE(waitUntil([&] { return adc->gains()->values() == QList<double>{1.0, 1.0, 1.0}; }));

    AdcSwitch *enable = adc->antiAlias();
    tap(enable, enable->lampCenter());
    ASSERT_TRUE(waitUntil([&] { return device.value("/adv/aa/enable") == OscArgs{15}; })) << "15, never 1";
    tap(enable, enable->lampCenter());
    ASSERT_TRUE(waitUntil([&] { return device.value("/adv/aa/enable") == OscArgs{0}; }));

    dragKnob(adc->deWindow()->knob(2)->knob(), -300); // V Start, past the bottom of its travel
    ASSERT_TRUE(waitUntil([&] { return device.value("/adv/de") == OscArgs{0, 0, -8, 0}; }))
        << "all four, as integers, in window order";

    AdcSwitch *agc = adc->agc();
    tap(agc, agc->lampCenter());
    ASSERT_TRUE(waitUntil([&] { return device.value("/adv/agc/enable") == OscArgs{0}; }));
    EXPECT_DOUBLE_EQ(adc->gainOpacity(), 1.0);
    dragKnob(adc->gains()->knob(1)->knob(), 100); // B·B from 1.00 up a quarter of its travel
    ASSERT_TRUE(waitUntil([&] {
        const auto gains = device.value("/adv/agc/gain").value_or(OscArgs{});
        return gains.size() == 3 && gains[1].toDouble() > 2.0;
    }));
    const OscArgs gains = *device.value("/adv/agc/gain");
    EXPECT_EQ(gains[0], OscValue(2.0)) << "the device's unity";
    EXPECT_NEAR(gains[1].toDouble(), 2 * adc->gains()->values()[1], 1e-6) << "doubled";
    EXPECT_TRUE(gains[2].isDouble());

    // Reports that do not carry every value are ignored.
    registry.dispatch("/adv/de", {1, 2, 3});
    registry.dispatch("/adv/agc/gain", {4.0, 4.0});
    EXPECT_EQ(adc->deWindow()->values(), (QList<double>{0, 0, -8, 0}));
    EXPECT_DOUBLE_EQ(adc->gains()->values()[0], 1.0);
}

TEST_F(AdcCards, CutoffSendsNothingUntilTheNearestTableEntryChanges)
{
    placeCards();
    ASSERT_TRUE(roundTrip(context.network(), registry));
    QWidget *knob = adc->cutoff()->knob(0)->knob();
    // One fifteenth of the 400-px travel (about 27 px) spans 10 to 12 MHz.
    dragKnob(knob, 10);
    ASSERT_TRUE(roundTrip(context.network(), registry));
    EXPECT_EQ(adc->cutoff()->values(), QList<double>{10});
    EXPECT_EQ(received["/adv/aa/bandwidth"], 0) << "still nearest to 10 MHz";

    dragKnob(knob, 20);
    ASSERT_TRUE(waitUntil([&] { return device.value("/adv/aa/bandwidth") == OscArgs{1}; }));
    EXPECT_EQ(adc->cutoff()->values(), QList<double>{12});
    ASSERT_TRUE(roundTrip(context.network(), registry));
    EXPECT_EQ(received["/adv/aa/bandwidth"], 1) << "once, though the knob moved on every step";
}

TEST_F(AdcCards, GenlockCanBePressedOnlyOnceTheReturnSyncIsNotLocked)
{
    placeCards();
    GenlockButton *genlock = sync->section()->genlock();
    SyncModeTiles *tiles = sync->section()->tiles();
    ASSERT_TRUE(waitUntil([&] { return tiles->tiles()[0]->isSelected(); }));
    EXPECT_FALSE(genlock->isUsable());
    tap(genlock->button(), genlock->button()->rect().center());
    ASSERT_TRUE(roundTrip(context.network(), registry));
    EXPECT_EQ(received["/dac_genlock"], 0) << "locked: the button cannot be pressed";
    EXPECT_FALSE(genlock->isOn());

    SyncModeTile *external = tiles->tiles()[2];
    tap(external, external->rect().center());
    ASSERT_TRUE(waitUntil([&] { return device.value("/sync_mode") == OscArgs{"external"}; }));
    EXPECT_TRUE(external->isSelected());
    EXPECT_FALSE(tiles->tiles()[0]->isSelected());
    ASSERT_TRUE(genlock->isUsable());
    tap(genlock->button(), genlock->button()->rect().center());
    ASSERT_TRUE(waitUntil([&] { return device.value("/dac_genlock") == OscArgs{true}; }));
    EXPECT_TRUE(genlock->button()->isSelected()) << "lit while on";
    tap(genlock->button(), genlock->button()->rect().center());
    ASSERT_TRUE(waitUntil([&] { return device.value("/dac_genlock") == OscArgs{false}; }));
    ASSERT_TRUE(roundTrip(context.network(), registry)); // the device's echoes of both taps are back
    EXPECT_FALSE(genlock->isOn());

    registry.dispatch("/dac_genlock", {1});
    EXPECT_FALSE(genlock->isOn()) << "booleans only";
    // The timebase corrector in the other card follows the same sync mode.
    tap(tiles->tiles()[1], tiles->tiles()[1]->rect().center());
    ASSERT_TRUE(waitUntil([&] { return adc->tbcToggle()->isEditable(); }));
    device.report("/sync_mode", {"LOCKED"});
    ASSERT_TRUE(waitUntil([&] { return !genlock->isUsable(); }));
    EXPECT_TRUE(tiles->tiles()[0]->isSelected());
}

// The dimmed views fade through an opacity effect; at full opacity a picture of the card (what
// the screenshots and the program's --screenshot take) once left them out altogether.
TEST_F(AdcCards, UndimmedGainsAndTimebaseSwitchAppearInAPictureOfTheCard)
{
    device.setValue("/adv/agc/enable", {0});
    device.setValue("/sync_mode", {"component"});
    placeCards();
    ASSERT_TRUE(waitUntil([&] { return !adc->agc()->isOn() && adc->tbcToggle()->isEditable(); }));
    const QImage picture = renderAt(*adc, 1.0);
    EXPECT_TRUE(paintedIn(picture, adc, adc->tbcToggle()->checkbox(), lampYellow)) << "the lit TBC lamp";
    EXPECT_TRUE(paintedIn(picture, adc, adc->gains()->knob(0), amber)) << "the gain knob's value arc";

    registry.dispatch("/adv/agc/enable", {1});
    registry.dispatch("/sync_mode", {"locked"});
    const QImage dimmed = renderAt(*adc, 1.0);
    EXPECT_TRUE(paintedIn(dimmed, adc, adc->gains()->knob(0), [](const QColor &c) { return c.red() > 70 && c.blue() < 60; }))
        << "dimmed, still there";
}

// Pictures for a person to look at: the ADC card as the return page lays it out, and the System
// page with the Return Sync card set to component sync and genlock on.
TEST_F(AdcCards, PicturesOfTheAdcAndReturnSyncCards)
{
    device.setValue("/adv/de", {-120, 300, -3, 4});
    device.setValue("/adv/aa/enable", {15});
    device.setValue("/adv/aa/bandwidth", {9});
    device.setValue("/adv/agc/gain", {2.5, 1.6, 3.1});
    device.setValue("/sync_mode", {"component"});
    device.setValue("/dac_genlock", {true});

    // The card at the width the return page gives it (six of twelve columns of a 1300-px page).
    auto page = std::make_unique<GridProvider>();
    page->setPageWidth(1300);
    auto *layout = new QVBoxLayout(page.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *card = new AdcAdjustmentsCard;
    layout->addWidget(new OscPathSegment(QStringLiteral("output"), card));
    provideBindingContext(page.get(), {&registry, &context.network()});
    page->resize(600, 700);
    page->show();
    auto system = std::make_unique<SystemPage>();
    provideBindingContext(system.get(), {&registry, &context.network()});
    system->resize(1300, 900);
    system->show();
    connectLink(); // the device reports what it holds to the cards already bound
    ASSERT_TRUE(waitUntil([&] { return card->cutoff()->values() == QList<double>{69}; }));
    // As tall as the page's column would make it, once the grid unit has reached every layout.
    for (int pass = 0; pass < 16; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        page->resize(600, page->heightForWidth(600));
    }
    EXPECT_TRUE(renderAt(*page, 2.0).save(screenshotPath(QStringLiteral("adc_adjustments_card.png"))));

    auto *syncCard = system->findChild<ReturnSyncCard *>();
    ASSERT_NE(syncCard, nullptr);
    ASSERT_TRUE(waitUntil([&] { return syncCard->section()->genlock()->isOn(); }));
    EXPECT_TRUE(renderAt(*system, 1.0).save(screenshotPath(QStringLiteral("system_page_return_sync.png"))));
    EXPECT_TRUE(renderAt(*syncCard, 2.0).save(screenshotPath(QStringLiteral("return_sync_card.png"))));
}
