// Lit surfaces: the shadow cache, the companion shadow of raised surfaces, window-rect tracking and
// the cheap shading while the window is being resized.

#include "controls/lighting_settings.h"
#include "controls/surfaces/global_rect_tracking.h"
#include "controls/surfaces/neumorphic_card.h"
#include "controls/surfaces/neumorphic_inset.h"
#include "controls/surfaces/shadow_cache.h"
#include "controls/surfaces/surface_paint.h"
#include "controls/surfaces/surface_shadow.h"
#include "test_support.h"

#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Every render starts from this colour, so a pixel that still equals it was left untouched by
// every surface.
constexpr QRgb kBackground = 0xFF2E2E32;

// Makes an image of size × ratio device pixels (200×120 at ratio 2 gives 400×240). Setting the
// device pixel ratio lets the widget paint in logical coordinates while the shadows are looked up
// at that ratio.
QImage renderAt(QWidget &widget, qreal ratio)
{
    QImage image((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(kBackground);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Sum of the three channels, from 0 to 765, with alpha ignored. It is only used to say that one
// pixel is darker than another.
int brightness(QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); }

// Settles a resize flag left on by an earlier test and restores the default delay afterwards.
struct ResizeFlagGuard {
    // Shortening the settle delay to 5 ms lets a resize flag left on by an earlier test run out
    // quickly, so the wait below ends soon.
    ResizeFlagGuard()
    {
        LightingSettings::instance().setResizeSettleMs(5);
        waitUntil([] { return !LightingSettings::instance().isResizing(); });
    }
    // Waits before restoring the default delay, so the next test starts with the flag off.
    ~ResizeFlagGuard()
    {
        waitUntil([] { return !LightingSettings::instance().isResizing(); });
        LightingSettings::instance().setResizeSettleMs(LightingSettings::kResizeSettleMs);
    }
};

} // namespace

TEST(ShadowCache, BlursOncePerLookAndPixelRatio)
{
    ShadowCache &cache = ShadowCache::instance();
    // Clearing first makes the counters read below reflect only this test's lookups. The single
    // miss afterwards shows the clear reset them.
    cache.clear();
    const ShadowShape shape{.size = {120, 60}, .radius = 8, .blur = 4.8, .spread = 0, .offset = {},
                            .inset = false, .color = QColor(0, 0, 0, 56), .devicePixelRatio = 2};
    // The first lookup blurs and counts a miss. The identical second lookup is a hit and returns
    // the same shared image, as the equal cacheKey values show.
    const QImage first = cache.image(shape);
    const QImage second = cache.image(shape);
    EXPECT_EQ(cache.misses(), 1);
    EXPECT_EQ(cache.hits(), 1);
    EXPECT_EQ(first.cacheKey(), second.cacheKey());
    // Device pixels: the surface grown by the margin on each side, at twice the logical size.
    const qreal m = ShadowCache::margin(4.8, 0);
    // The margin m is added on both sides and the sum is scaled by the ratio 2, then rounded up,
    // because an image holds whole device pixels.
    EXPECT_EQ(first.size(), QSize(qCeil((120 + 2 * m) * 2), qCeil((60 + 2 * m) * 2)));
    EXPECT_EQ(first.devicePixelRatio(), 2);

    // Only the ratio differs from the shape above, yet the lookup must blur a new image.
    ShadowShape other = shape;
    other.devicePixelRatio = 1;
    cache.image(other);
    EXPECT_EQ(cache.misses(), 2) << "a different pixel ratio is a different image";
}

TEST(ShadowCache, DropsLeastRecentlyUsedBeyondCapacity)
{
    ShadowCache &cache = ShadowCache::instance();
    cache.clear();
    // With room for two entries, the third distinct width forces an eviction, and the lookup of 10
    // before it decides which entry goes.
    cache.setCapacity(2);
    auto shape = [](qreal w) {
        return ShadowShape{.size = {w, 20}, .radius = 4, .blur = 2, .spread = 0, .offset = {}, .inset = false,
                           .color = Qt::black, .devicePixelRatio = 1};
    };
    cache.image(shape(10));
    cache.image(shape(20));
    cache.image(shape(10)); // 10 is now the most recent
    cache.image(shape(30)); // evicts 20
    EXPECT_EQ(cache.count(), 2);
    // After the eviction, 10 is still cached and adds no miss, while 20 must be blurred again.
    const int misses = cache.misses();
    cache.image(shape(10));
    EXPECT_EQ(cache.misses(), misses);
    cache.image(shape(20));
    EXPECT_EQ(cache.misses(), misses + 1);
    // The cache is a shared instance, so its capacity is put back for the tests that follow.
    cache.setCapacity(ShadowCache::kDefaultCapacity);
}

TEST(ShadowCache, InsetShadowStaysInsideTheRoundedShape)
{
    const ShadowShape shape{.size = {40, 40}, .radius = 10, .blur = 4, .spread = -1, .offset = {0, 2},
                            .inset = true, .color = Qt::black, .devicePixelRatio = 1};
    const QImage image = ShadowCache::instance().image(shape);
    // An inset image has exactly the surface's size, with no margin, unlike an outer shadow. The
    // spread of −1 and the 2-px downward offset shape the darkened band inside.
    ASSERT_EQ(image.size(), QSize(40, 40));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "outside the rounded corner";
    EXPECT_GT(qAlpha(image.pixel(20, 1)), 40) << "the offset pushes the shadow in at the top edge";
    EXPECT_LT(qAlpha(image.pixel(20, 20)), 3) << "the middle is clear";
}

TEST(NeumorphicSurface, RendersAtTheTargetRatioAndReusesItsShadows)
{
    // With the resize flag off the inset gets its full shading, which the two expected misses rely
    // on.
    ResizeFlagGuard guard;
    QWidget scene;
    scene.resize(200, 120);
    auto *inset = new NeumorphicInset(3, 10, QColor(0xFF26262A), {}, &scene);
    inset->setGeometry(20, 20, 160, 80);
    // Clearing after the widgets are built leaves only the shadows fetched while painting in the
    // counters.
    ShadowCache::instance().clear();

    // Device pixel (200, 44) is logical (100, 22), 2 px below the inset's top edge at y 20. Device
    // pixel (200, 120) is logical (100, 60), the inset's centre.
    const QImage sharp = renderAt(scene, 2);
    EXPECT_EQ(sharp.size(), QSize(400, 240));
    const int misses = ShadowCache::instance().misses();
    EXPECT_EQ(misses, 2) << "the two inset shadows";
    // The cached images are at ratio 2: twice the surface's pixels in each direction.
    for (const NeumorphicShadow &s : LightingSettings::instance().createNeumorphicShadows(3, true)) {
        // These lookups use the same shapes the inset painted, so they are hits. That is why the
        // hit count is read only after this loop.
        const QImage image = ShadowCache::instance().image(
            {.size = {160, 80}, .radius = 10, .blur = s.blur, .spread = s.spread, .offset = s.offset,
             .inset = true, .color = s.color, .devicePixelRatio = 2});
        EXPECT_EQ(image.size(), QSize(320, 160));
    }
    const int hits = ShadowCache::instance().hits();
    renderAt(scene, 2);
    EXPECT_EQ(ShadowCache::instance().misses(), misses) << "painting again never blurs again";
    // Exactly one more hit per inset shadow: two in all.
    EXPECT_EQ(ShadowCache::instance().hits(), hits + 2);

    // The shadow darkens the inside of the edge facing away from the light: the top (device pixels).
    EXPECT_LT(brightness(sharp.pixel(200, 44)), brightness(sharp.pixel(200, 120)));
}

TEST(NeumorphicSurface, RaisedSurfaceCastsItsShadowThroughACompanionSibling)
{
    ResizeFlagGuard guard;
    QWidget scene;
    scene.resize(300, 200);
    // Siblings are created before and after the card so the test can check where the companion
    // shadow is stacked among them.
    auto *before = new QWidget(&scene);
    auto *card = new NeumorphicCard(&scene);
    card->setGeometry(50, 50, 200, 100);
    auto *after = new QWidget(&scene);
    SurfaceShadow *shadow = card->shadow();
    ASSERT_NE(shadow, nullptr);
    scene.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene));

    EXPECT_EQ(shadow->parentWidget(), &scene);
    EXPECT_TRUE(shadow->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(shadow->isVisible());
    // The extent is truncated to whole pixels, and the shadow's geometry grows by that much on
    // each side.
    const int e = int(surface_paint::raisedShadowExtent(NeumorphicCard::kDepth));
    EXPECT_GT(e, 0);
    EXPECT_EQ(shadow->geometry(), card->geometry().adjusted(-e, -e, e, e));
    const QObjectList order = scene.children();
    // Children order is the stacking order, so the shadow sits directly under its card while the
    // other siblings keep their places.
    EXPECT_EQ(order.indexOf(shadow) + 1, order.indexOf(card)) << "stacked just under its surface";
    EXPECT_LT(order.indexOf(before), order.indexOf(shadow));
    EXPECT_GT(order.indexOf(after), order.indexOf(card));

    // Moving, resizing, hiding and showing the card are each mirrored on the shadow straight away,
    // without waiting for events.
    card->move(80, 30);
    EXPECT_EQ(shadow->geometry(), card->geometry().adjusted(-e, -e, e, e));
    card->resize(120, 60);
    EXPECT_EQ(shadow->geometry(), card->geometry().adjusted(-e, -e, e, e));
    card->hide();
    EXPECT_FALSE(shadow->isVisible());
    card->show();
    EXPECT_TRUE(shadow->isVisible());

    // The dark shadow lies opposite the light (above the card), the far background is untouched.
    const QImage image = renderAt(scene, 1);
    // After the move and resize the card spans x 80–200 and y 30–90, so (140, 28) is 2 px above
    // its top edge at mid-width. (5, 195) is the far corner.
    EXPECT_LT(brightness(image.pixel(140, 28)), brightness(kBackground));
    EXPECT_EQ(image.pixel(5, 195), kBackground);

    // Reparenting the card carries the shadow into the same new parent. Deleting the card then
    // leaves that parent with no children, so the shadow leaves with its surface.
    auto *newParent = new QWidget(&scene);
    card->setParent(newParent);
    EXPECT_EQ(shadow->parentWidget(), newParent);
    delete card;
    EXPECT_TRUE(newParent->children().isEmpty()) << "the shadow goes with its surface";
}

TEST(GlobalRectTracking, MeasuresOnceAfterTheFrameAndOnlyRepaintsOnChange)
{
    QWidget window;
    window.resize(400, 300);
    auto *holder = new QWidget(&window);
    holder->setGeometry(30, 40, 300, 200);
    auto *target = new QWidget(holder);
    target->setGeometry(10, 20, 50, 60);
    auto *tracking = new GlobalRectTracking(target);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The target sits at (10, 20) in a holder at (30, 40), so it is at (40, 60) in the window. The
    // wait is needed because the measurement runs after the frame.
    ASSERT_TRUE(waitUntil([&] { return tracking->globalRect() == QRectF(40, 60, 50, 60); }));

    // The spy is attached after the first measurement, so it counts only later changes.
    QSignalSpy changes(tracking, &GlobalRectTracking::globalRectChanged);
    const int before = tracking->measurementCount();
    // All five requests arrive before the event loop runs, so they should merge into one
    // measurement.
    for (int i = 0; i < 5; ++i)
        tracking->requestMeasure();
    ASSERT_TRUE(waitUntil([&] { return tracking->measurementCount() > before; }));
    ASSERT_TRUE(settleEventLoop()); // a second measurement would be posted by now
    EXPECT_EQ(tracking->measurementCount(), before + 1) << "requests before the measurement merge";
    EXPECT_EQ(changes.count(), 0) << "the same rect does not repaint";

    // An ancestor's move is not the widget's own: it is picked up when the resize settles.
    holder->move(100, 10);
    // The guard is constructed after the move, so the flag from earlier tests is settled before
    // this test raises its own.
    ResizeFlagGuard guard;
    // Raising the flag makes the tracking measure again once the 5-ms delay passes. The holder is
    // now at (100, 10), which puts the target at (110, 30).
    LightingSettings::instance().noteWindowResized();
    ASSERT_TRUE(waitUntil([&] { return changes.count() == 1; }));
    EXPECT_EQ(tracking->globalRect(), QRectF(110, 30, 50, 60));
}

TEST(NeumorphicSurface, ResizingDrawsOneCheapShadowAndNoInsetShadows)
{
    ResizeFlagGuard guard;
    // A 10-second settle delay keeps the flag on for the whole render below.
    LightingSettings::instance().setResizeSettleMs(10000);
    QWidget scene;
    scene.resize(300, 200);
    auto *card = new NeumorphicCard(&scene);
    card->setGeometry(20, 20, 100, 60);
    auto *inset = new NeumorphicInset(3, 8, QColor(0xFF26262A), {}, &scene);
    inset->setGeometry(150, 20, 100, 60);
    LightingSettings::instance().noteWindowResized();
    ASSERT_TRUE(LightingSettings::instance().isResizing());
    // Clearing after the flag is raised makes the miss count cover only the render done in the
    // cheap mode.
    ShadowCache::instance().clear();
    renderAt(scene, 1);
    EXPECT_EQ(ShadowCache::instance().misses(), 1) << "the card's single shadow, nothing for the inset";
    // Noting a resize again with a 5-ms delay lets the flag clear quickly, so the guard's wait
    // does not last 10 seconds.
    LightingSettings::instance().setResizeSettleMs(5);
    LightingSettings::instance().noteWindowResized();
}
