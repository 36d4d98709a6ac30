// The control gallery as a person sees it: rendered offscreen at pixel ratios 1 and 2 for looking at
// (build-*/tests/screenshots/gallery_*.png), and its bound controls talking to the simulated device.

#include "support/device_link.h"

#include "binding/osc_rotary_knob.h"
#include "gallery/control_gallery.h"
#include "support/screenshots.h"

#include <QDir>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

// The renders keep the event loop, and with it the in-process device, busy for seconds on a slow
// machine: the link is connected after them, so no keep-alive goes unanswered while they run.
TEST(ControlGallery, RendersAtRatioOneAndTwoAndItsKnobsReachTheDevice)
{
    SimDevice device;
    OscRegistry registry;
    Network network(registry);

    ControlGallery gallery({&registry, &network});
    gallery.show();
    EXPECT_GE(gallery.width(), 1200);
    EXPECT_GE(gallery.height(), 800);
    spin(400ms); // textures made, rectangles measured after the frame: for the screenshots only

    const QImage one = renderAt(gallery, 1);
    const QImage two = renderAt(gallery, 2);
    EXPECT_EQ(two.size(), one.size() * 2);
    EXPECT_TRUE(one.save(screenshotPath("gallery_dpr1.png")));
    EXPECT_TRUE(two.save(screenshotPath("gallery_dpr2.png")));

    ASSERT_TRUE(linkTo(network, device));

    // The two gain knobs share /send/1/gain: a device report moves both.
    const auto knobs = gallery.findChildren<OscRotaryKnob *>();
    QList<OscRotaryKnob *> gains;
    for (OscRotaryKnob *k : knobs) {
        if (k->binding().oscAddress() == "/send/1/gain")
            gains << k;
    }
    ASSERT_EQ(gains.size(), 2);
    device.report("/send/1/gain", {1.5});
    ASSERT_TRUE(waitUntil([&] { return gains[0]->value() == 1.5 && gains[1]->value() == 1.5; }));

    // A drag on one is sent to the device and followed by its twin.
    RotaryKnob *knob = gains[0]->knob();
    const QPoint start = knob->rect().center();
    QTest::mousePress(knob, Qt::LeftButton, {}, start);
    for (int dx = 10; dx <= 100; dx += 10)
        QTest::mouseMove(knob, start + QPoint(-dx, 0));
    QTest::mouseRelease(knob, Qt::LeftButton, {}, start + QPoint(-100, 0));
    EXPECT_LT(gains[0]->value(), 1.5);
    EXPECT_EQ(gains[1]->value(), gains[0]->value());
    ASSERT_TRUE(waitUntil([&] {
        const auto v = device.value("/send/1/gain");
        return v && !v->isEmpty() && std::abs(v->first().toDouble() - gains[0]->value()) < 1e-6;
    }));

    // A double tap pins the drag bar open: for looking at the overlay.
    QTest::mouseDClick(knob, Qt::LeftButton, {}, knob->rect().center());
    ASSERT_TRUE(knob->isPinned());
    spin(100ms); // the overlay's opening, for the screenshot only
    EXPECT_TRUE(renderAt(gallery, 2).save(screenshotPath("gallery_pinned_knob_dpr2.png")));
}
