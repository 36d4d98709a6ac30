// The analog format card against the simulated device: dragging a primary edits and sends the
// matrix and makes the colour space "Custom" once, the presets and the edited primaries come back,
// an arc drag moves only the grey-axis gain, the scan menu drives two switches, and the format
// menus follow the sync settings.

#include "app/binding/bound_fixture.h"
#include "binding/osc_dropdown.h"
#include "controls/theme_palette.h"
#include "controls/widgets/neumorphic_dropdown.h"
#include "support/ctl_run.h"
#include "shell/pages/shell_pages.h"
#include "support/screenshots.h"
#include "video/analog_format_card.h"
#include "video/analog_format_protocol.h"
#include "video/kappa_badge_view.h"
#include "video/scan_format_dropdown.h"

#include "default_parameters.h"

#include <QMouseEvent>
#include <QTest>

namespace {

namespace protocol = analog_format_protocol;

// The colour space name and the nine-number matrix are separate parameters; the tests check both
// on the device.
const QString kColorspace = QStringLiteral("/analog_format/colorspace");
const QString kMatrix = QStringLiteral("/analog_format/color_matrix");

// Flattens the matrix row by row into nine float arguments, the form compared with what the device
// holds for kMatrix.
OscArgs matrixArgs(const Matrix3 &m)
{
    OscArgs args;
    for (float v : analog_colour_matrix::rowMajor(m))
        args.append(OscValue(v));
    return args;
}

// Sends the event straight to the widget with fractional positions; the left button is held during
// press and move and released on release.
void mouse(QWidget *widget, QEvent::Type type, QPointF at)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class AnalogFormatCardTest : public BoundFixture {
protected:
    // The link is not connected here; tests that need the device connect it themselves, while the
    // arc test works on the card alone.
    void SetUp() override
    {
        BoundFixture::SetUp();
        loadDefaultParameters(device);
        // With this set the device reports its state on sync, so the card receives the defaults
        // once the link connects.
        device.setReportsStateOnSync(true);
        QObject::connect(&device, &SimDevice::messageReceived,
                         [this](const QString &address, const OscArgs &args) { heard.emplace_back(address, args); });
        host.resize(900, 600);
        card = place(new AnalogFormatCard, {});
        controls = card->controls();
    }

    int timesHeard(const QString &address, const OscArgs &args) const
    {
        // Counts exact pairs of address and arguments; a send with other arguments does not count.
        return int(std::count(heard.begin(), heard.end(), std::pair{address, args}));
    }

    AnalogFormatCard *card = nullptr;
    AnalogFormatControls *controls = nullptr;
    std::vector<std::pair<QString, OscArgs>> heard;
};

TEST_F(AnalogFormatCardTest, DraggingAPrimaryMakesTheSpaceCustomOnceAndEverySpaceComesBack)
{
    connectLink();
    // The defaults select YUV; waiting for it means the device's state has reached the card.
    ASSERT_TRUE(waitUntil([&] { return controls->colorspace()->selected() == protocol::kYuv; }));
    const Matrix3 yuv = analog_colour_matrix::presetFor(protocol::kYuv);
    ASSERT_EQ(controls->model().matrix(), yuv);

    PrimaryWheel *wheel = controls->wheel(0);
    const double zBefore = controls->model().z(0);
    const QPointF centre = wheel->discCentre();
    // A press just off the disc centre starts a disc drag.
    mouse(wheel, QEvent::MouseButtonPress, centre + QPointF(4, -4));
    // grab() forces both wheels to paint, so their danger-zone counters include every zone built
    // so far.
    wheel->grab();
    controls->wheel(1)->grab();
    const int ownZones = wheel->dangerZoneGenerations();
    const int otherZones = controls->wheel(1)->dangerZoneGenerations();
    mouse(wheel, QEvent::MouseMove, centre + QPointF(10, -8));
    mouse(wheel, QEvent::MouseMove, centre + QPointF(16, -12));
    // Painting again after the moves is when a stale zone would be rebuilt, so the counters are
    // compared after it.
    wheel->grab();
    controls->wheel(1)->grab();
    EXPECT_EQ(wheel->dangerZoneGenerations(), ownZones) << "the dragged wheel's zone depends only on the others";
    EXPECT_EQ(controls->wheel(1)->dangerZoneGenerations(), otherZones + 1) << "another wheel's zone follows the drag";
    ASSERT_NE(controls->badge(), nullptr) << "a disc drag shows the condition number";
    EXPECT_TRUE(controls->badge()->isVisible());
    EXPECT_TRUE(controls->badge()->text().startsWith(QStringLiteral("κ=")));
    // The badge shows the condition number of the matrix being edited, computed by the same
    // function.
    EXPECT_DOUBLE_EQ(controls->badge()->kappa(), computeConditionNumber(controls->model().matrix()));
    mouse(wheel, QEvent::MouseButtonRelease, centre + QPointF(16, -12));
    EXPECT_EQ(controls->badge(), nullptr) << "released: the badge is gone";

    const Matrix3 edited = controls->model().matrix();
    EXPECT_NE(edited, yuv);
    EXPECT_NEAR(controls->model().z(0), zBefore, 1e-12) << "the disc moves chroma only";
    EXPECT_EQ(controls->colorspace()->selected(), protocol::kCustom);
    // The edited matrix reaches the device as nine floats.
    ASSERT_TRUE(waitUntil([&] { return device.value(kMatrix) == matrixArgs(edited); }));
    EXPECT_EQ(device.value(kColorspace), OscArgs{protocol::kCustom});
    // The two moves each change the matrix, yet Custom is heard once.
    EXPECT_EQ(timesHeard(kColorspace, {protocol::kCustom}), 1) << "Custom is sent once per change of space";
    EXPECT_EQ(wheel->gainTexts().size(), 3);
    // The first gain text is the top-left entry with two decimals and a plus when not negative:
    // 0.5 gives "+0.50", -0.25 gives "-0.25".
    EXPECT_EQ(wheel->gainTexts().first(), (edited[0][0] >= 0 ? "+" : "") + QString::number(edited[0][0], 'f', 2));

    // Emitting chosen with YUV's index in kColorspaces acts as picking YUV from the menu.
    emit controls->colorspace()->dropdown()->chosen(int(protocol::kColorspaces.indexOf(protocol::kYuv)));
    ASSERT_TRUE(waitUntil([&] { return device.value(kMatrix) == matrixArgs(yuv); })) << "the preset comes back";
    EXPECT_EQ(device.value(kColorspace), OscArgs{protocol::kYuv});
    // Picking Custom again sends the edited matrix back, so the card kept it while YUV was
    // selected.
    emit controls->colorspace()->dropdown()->chosen(int(protocol::kColorspaces.indexOf(protocol::kCustom)));
    ASSERT_TRUE(waitUntil([&] { return device.value(kMatrix) == matrixArgs(edited); })) << "and so do the edited primaries";
    EXPECT_EQ(controls->model().matrix(), edited);
}

TEST_F(AnalogFormatCardTest, AnArcDragMovesOnlyTheGreyAxisGain)
{
    PrimaryWheel *wheel = controls->wheel(1);
    const WheelCoords before = rgbToWheelCoords(controls->model().primary(1));
    const QRectF square = wheel->wheelRect();
    // Half the square's width less half the arc ring's width: the radius of the arc ring's middle.
    const double ring = square.width() / 2 - wheel->geometry().arcRingWidth / 2;
    const QPointF centre = wheel->discCentre();
    mouse(wheel, QEvent::MouseButtonPress, centre + QPointF(0, -ring)); // the top of the arc: z = 0
    mouse(wheel, QEvent::MouseMove, centre + QPointF(ring, 0));          // a third further on: z = 4/3
    EXPECT_EQ(wheel->dragMode(), PrimaryWheel::DragMode::arc);
    EXPECT_EQ(controls->badge(), nullptr) << "only disc drags show the badge";
    mouse(wheel, QEvent::MouseButtonRelease, centre + QPointF(ring, 0));

    const WheelCoords after = rgbToWheelCoords(controls->model().primary(1));
    // The first two wheel coordinates do not move; only the third goes to 4/3, as the move to a
    // third further round predicts.
    EXPECT_NEAR(after[0], before[0], 1e-9);
    EXPECT_NEAR(after[1], before[1], 1e-9);
    EXPECT_NEAR(after[2], 4.0 / 3.0, 1e-6);
    EXPECT_NEAR(controls->model().z(1), after[2], 1e-12);
    // An arc drag also makes the space Custom.
    EXPECT_EQ(controls->colorspace()->selected(), protocol::kCustom);
}

TEST_F(AnalogFormatCardTest, AReportedMatrixShowsAndABrokenOneIsIgnored)
{
    connectLink();
    ASSERT_TRUE(waitUntil([&] { return controls->colorspace()->selected() == protocol::kYuv; }));
    // Custom first, then a matrix with 0.5 top-left and ones on the rest of the diagonal, so
    // primary 0 reads (0.5, 0, 0).
    ASSERT_EQ(runCtlOn(device.port(), {"send", "/analog_format/colorspace", "s:Custom"}).code, 0);
    ASSERT_EQ(runCtlOn(device.port(), {"send", "/analog_format/color_matrix", "f:0.5", "f:0", "f:0", "f:0", "f:1", "f:0",
                                       "f:0", "f:0", "f:1"}).code, 0);
    ASSERT_TRUE(waitUntil([&] { return controls->model().primary(0) == Gains{0.5, 0, 0}; }));
    // Three broken reports: a NaN, only three values, and a string where a float belongs.
    for (const QStringList &broken : {QStringList{"f:nan", "f:0", "f:0", "f:0", "f:1", "f:0", "f:0", "f:0", "f:1"},
                                      QStringList{"f:1", "f:0", "f:0"}, QStringList{"s:x", "f:0", "f:0", "f:0", "f:1", "f:0", "f:0", "f:0", "f:1"}}) {
        ASSERT_EQ(runCtlOn(device.port(), QStringList{"send", "/analog_format/color_matrix"} + broken).code, 0);
    }
    // Waits until all three reports have been handled before checking that nothing changed.
    ASSERT_TRUE(roundTrip(context.network(), registry));
    EXPECT_EQ(controls->model().primary(0), (Gains{0.5, 0, 0}));
    EXPECT_TRUE(controls->wheel(0)->grab().width() > 0); // and it still paints
}

TEST_F(AnalogFormatCardTest, ScanMenuDrivesBothSwitchesAndReadsThemLeniently)
{
    connectLink();
    ScanFormatDropdown *scan = controls->scan();
    ASSERT_TRUE(waitUntil([&] { return device.value("/analog_format/interlaced").has_value(); }));
    // Choosing composite turns both switches on.
    emit scan->dropdown()->chosen(int(scan_format::Scan::composite));
    ASSERT_TRUE(waitUntil([&] { return device.value("/analog_format/composite") == OscArgs{true}; }));
    EXPECT_EQ(device.value("/analog_format/interlaced"), OscArgs{true});
    const auto interlacedAt = std::find(heard.begin(), heard.end(), std::pair{QStringLiteral("/analog_format/interlaced"), OscArgs{true}});
    const auto compositeAt = std::find(heard.begin(), heard.end(), std::pair{QStringLiteral("/analog_format/composite"), OscArgs{true}});
    EXPECT_LT(interlacedAt, compositeAt) << "interlaced goes first";

    // Composite reported as the string "f" turns it off while interlaced stays on, so the menu
    // shows Interlaced.
    ASSERT_EQ(runCtlOn(device.port(), {"send", "/analog_format/composite", "s:f"}).code, 0);
    EXPECT_TRUE(waitUntil([&] { return scan->scan() == scan_format::Scan::interlaced; }));
    ASSERT_EQ(runCtlOn(device.port(), {"send", "/analog_format/interlaced", "s:perhaps"}).code, 0);
    // The integer 0 comes last and turns interlaced off: Progressive, the menu's first entry.
    ASSERT_EQ(runCtlOn(device.port(), {"send", "/analog_format/interlaced", "i:0"}).code, 0);
    EXPECT_TRUE(waitUntil([&] { return scan->scan() == scan_format::Scan::progressive; }));
    EXPECT_EQ(scan->dropdown()->currentIndex(), 0);
}

TEST_F(AnalogFormatCardTest, FormatMenusFollowSyncModeAndGenlockButColourSpaceNever)
{
    connectLink();
    // With the defaults, the format menus start editable.
    ASSERT_TRUE(waitUntil([&] { return controls->formatEditable(); }));
    // Genlock set and the sync mode External together lock resolution, framerate and scan.
    ASSERT_EQ(runCtlOn(device.port(), {"send", "/dac_genlock", "T"}).code, 0);
    ASSERT_EQ(runCtlOn(device.port(), {"send", "/sync_mode", "s:External"}).code, 0);
    ASSERT_TRUE(waitUntil([&] { return !controls->formatEditable(); }));
    EXPECT_FALSE(controls->resolution()->isEnabled());
    EXPECT_FALSE(controls->framerate()->isEnabled());
    EXPECT_FALSE(controls->scan()->isEnabled());
    // The colour space menu stays enabled whatever the sync settings.
    EXPECT_TRUE(controls->colorspace()->isEnabled());

    ASSERT_EQ(runCtlOn(device.port(), {"send", "/dac_genlock", "i:0"}).code, 0); // not a boolean: ignored
    ASSERT_TRUE(roundTrip(context.network(), registry));
    EXPECT_FALSE(controls->formatEditable());
    // Sync mode LOCKED makes the menus editable again although genlock is still set.
    ASSERT_EQ(runCtlOn(device.port(), {"send", "/sync_mode", "s:LOCKED"}).code, 0);
    EXPECT_TRUE(waitUntil([&] { return controls->resolution()->isEnabled() && controls->scan()->isEnabled(); }));
}

TEST(KappaBadgeViewTest, ASingularMatrixReadsInfinityInRed)
{
    QWidget window;
    KappaBadgeView badge(&window);
    // The second row is all zeros, so the matrix is singular and its condition number infinite.
    const Matrix3 singular{{{1, 1, 0}, {0, 0, 0}, {0, 0, 1}}};
    badge.setReading(computeConditionNumber(singular), Qt::red);
    EXPECT_EQ(badge.text(), QStringLiteral("κ=  ∞ "));
    EXPECT_EQ(badge.textColour(), theme::analogFormat::kappaDanger);
    // The text colour follows the reading, not the colour passed in: 3 gives kappaGood even with
    // red.
    badge.setReading(3, Qt::red);
    EXPECT_EQ(badge.textColour(), theme::analogFormat::kappaGood);
    // The attribute lets mouse events pass through the badge to the widgets beneath it.
    EXPECT_TRUE(badge.testAttribute(Qt::WA_TransparentForMouseEvents));
}

// A picture for a person to look at: the System page with channel 3's primary dragged towards
// channel 2's, so the danger zones, the outlines and the badge all show.
TEST_F(AnalogFormatCardTest, PictureOfTheSystemPageDuringADrag)
{
    // Deleting the fixture's card leaves the page's own card as the only one in the picture.
    delete card;
    auto *page = place(new SystemPage, {});
    host.resize(1200, 900);
    connectLink();
    auto *pageControls = page->findChild<AnalogFormatControls *>();
    ASSERT_NE(pageControls, nullptr);
    ASSERT_TRUE(waitUntil([&] { return pageControls->colorspace()->selected() == protocol::kYuv; }));
    // Flushes posted layout requests sixteen times so nested layouts settle before positions are
    // read.
    for (int level = 0; level < 16; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    PrimaryWheel *wheel = pageControls->wheel(2);
    // The drag runs from channel 3's primary towards the place of channel 2's primary on the same
    // wheel.
    const QPointF target = wheel->positionOf(pageControls->model().primary(1));
    const QPointF start = wheel->positionOf(wheel->primary());
    mouse(wheel, QEvent::MouseButtonPress, start);
    for (int step = 1; step <= 6; ++step)
        mouse(wheel, QEvent::MouseMove, start + (target - start) * (0.12 * step));
    ASSERT_NE(pageControls->badge(), nullptr);
    EXPECT_TRUE(renderAt(host, 2.0).save(screenshotPath(QStringLiteral("system_page_analog_format.png"))));
    // Released at the last move's point, ending the drag after the picture is taken.
    mouse(wheel, QEvent::MouseButtonRelease, start + (target - start) * 0.72);
}
