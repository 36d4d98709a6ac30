// Pictures for a person to look at: the Mixer page half way through an AUTO crossfade with groups
// set on every send, and send 1's "Input Source" card with the return selected.

#include "mixer_fixture.h"

#include "controls/cards/labeled_card.h"
#include "controls/widgets/app_button.h"
#include "mixer/mixer_state.h"
#include "mixer/selector_inner.h"
#include "mixer/send_source_selector.h"
#include "mixer/send_overlay_compact_controls.h"
#include "binding/osc_path_segment.h"
#include "shell/pages/shell_pages.h"
#include "support/screenshots.h"

using namespace std::chrono_literals;

TEST_F(MixerFixture, PicturesOfTheMixerAndTheInputSourceCard)
{
    device.setValue(QStringLiteral("/send/1/input"), {5});
    device.setValue(QStringLiteral("/send/3/pip/1/opaque_thres_y"), {1200});
    device.setValue(QStringLiteral("/send/3/pip/1/opaque_blend"), {2});
    connectLink();

    auto *mixer = new MixerPage;
    provideBindingContext(mixer, {&registry, &context.network()});
    mixer->resize(1200, 1100); // the whole matrix, where a 1200 x 800 window scrolls
    mixer->show();
    auto *m = mixer->findChild<MixerMatrix *>();
    AppButton *autoB = m->row(1)->crossfader()->autoButton(1.0);
    ASSERT_TRUE(waitUntil([&] { return autoB->isVisible() && autoB->height() > 0; }));
    m->setClock([this] { return now; });
    m->state().tap(1, 2, ABGroup::a);
    m->state().tap(1, 3, ABGroup::b);
    m->state().tap(2, 4, ABGroup::b);
    QTest::mouseClick(autoB, Qt::LeftButton);
    ASSERT_TRUE(m->row(1)->crossfader()->isAutoRunning());
    now = 400ms;
    m->row(1)->crossfader()->frameTick();
    ASSERT_TRUE(roundTrip(context.network(), registry));
    device.report(QStringLiteral("/send/1/input"), {5});
    ASSERT_TRUE(waitUntil([&] {
        return m->row(1)->layerControls(3)->state().isGrouped() && m->row(3)->layerControls(1)->state().reverse();
    }));
    EXPECT_TRUE(renderAt(*mixer, 1.0).save(screenshotPath(QStringLiteral("mixer_page.png"))));

    // The card as the send page holds it, without the page's other cards: the colour card's LUT
    // status question would wait for a flash this device does not have.
    auto *segment = new OscPathSegment(QStringLiteral("send/1"), new LabeledCard(QStringLiteral("Input Source"), new SendSourceSelector));
    provideBindingContext(segment, {&registry, &context.network()});
    segment->resize(1200, 240);
    segment->show();
    auto *card = segment->findChild<LabeledCard *>();
    ASSERT_NE(card, nullptr);
    auto *selector = card->findChild<SelectorInner *>();
    device.report(QStringLiteral("/send/1/input"), {5});
    ASSERT_TRUE(waitUntil([&] { return selector->selection() == 5; }));
    EXPECT_TRUE(renderAt(*card, 2.0).save(screenshotPath(QStringLiteral("input_source_card.png"))));
    delete segment;
    delete mixer;
}
