// The Setup page against the simulated device: its diagnostics card asks for the report only while
// the page is the one shown; and pictures of the Diagnostics and Front Panel cards for a person to
// look at (under build-*/tests/screenshots/).

#include "app/setup/setup_card_fixture.h"

#include "controls/cards/labeled_card.h"
#include "diagnostics/diagnostics_protocol.h"
#include "setup/ansi_report_view.h"
#include "setup/device_diagnostics_section.h"
#include "setup/front_panel_section.h"
#include "shell/pages/shell_pages.h"
#include "support/screenshots.h"

#include <QScrollBar>

using namespace std::chrono_literals;

namespace {

LabeledCard *cardAround(QWidget *content)
{
    for (QWidget *w = content; w; w = w->parentWidget()) {
        if (auto *card = qobject_cast<LabeledCard *>(w))
            return card;
    }
    return nullptr;
}

} // namespace

using SetupPagePicture = SetupCardTest;

TEST_F(SetupPagePicture, DiagnosticsAndFrontPanelCards)
{
    installServices();
    device.setValue(diagnostics_protocol::kButtonsLocked, {true});
    device.setValue(diagnostics_protocol::kLedBrightness, {72});
    connectLink();
    DiagnosticsTiming timing;
    timing.refreshInterval = 1h;
    auto *page = place(new SetupPage(context, timing), {});
    host.resize(1400, 1100);
    ASSERT_TRUE(settleEventLoop());
    ASSERT_TRUE(flushed());
    EXPECT_EQ(queries.value(diagnostics_protocol::kShellInfo), 0) << "not the page shown";

    page->setSelected(true);
    DeviceDiagnosticsSection *diagnostics = page->diagnostics();
    EXPECT_TRUE(diagnostics->isActive());
    ASSERT_TRUE(waitUntil([&] { return !diagnostics->report().isEmpty() && page->frontPanel()->isLocked(); }));
    // The card grows with the report once the layouts above it have caught up.
    LabeledCard *diagnosticsCard = cardAround(diagnostics);
    ASSERT_NE(diagnosticsCard, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        return diagnostics->mapTo(diagnosticsCard, QPoint(0, diagnostics->height())).y() <= diagnosticsCard->height();
    }));

    // The wide card once (its well's shadows take seconds to blur at ratio 2 in a sanitized build).
    EXPECT_TRUE(renderAt(*diagnosticsCard, 1.0).save(screenshotPath(QStringLiteral("setup_diagnostics_card_dpr1.png"))));
    LabeledCard *frontPanelCard = cardAround(page->frontPanel());
    ASSERT_NE(frontPanelCard, nullptr);
    for (qreal ratio : {1.0, 2.0}) {
        EXPECT_TRUE(renderAt(*frontPanelCard, ratio)
                        .save(screenshotPath(QStringLiteral("setup_front_panel_card_dpr%1.png").arg(int(ratio)))));
    }

    // The end of the report, where the log shows every colour.
    QScrollBar *scroll = diagnostics->reportView()->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    EXPECT_TRUE(renderAt(*diagnosticsCard, 1.0).save(screenshotPath(QStringLiteral("setup_diagnostics_card_end_dpr1.png"))));

    page->setSelected(false);
    EXPECT_FALSE(diagnostics->isActive());
}
