/*
 * Assembles each main-window page from cards added to the PageScroll's column. row puts cards side
 * by side with grid spans, and stack piles cards inside one row cell. The send and return pages
 * wrap their cards in OscPathSegment, so the card addresses sit under send/n, dac/n or output. The
 * send page registers its geometry addresses when it is built. The setup page keeps its front
 * panel and diagnostics sections so the window can reach them, and it passes its selection on to
 * diagnostics.
 */
#include "shell_pages.h"

#include "adc/adc_adjustments_card.h"
#include "adc/return_sync_card.h"
#include "assets/file_management_section.h"
#include "binding/osc_path_segment.h"
#include "colour/send_color.h"
#include "controls/cards/labeled_card.h"
#include "controls/grid/card_column.h"
#include "controls/grid/grid_row.h"
#include "controls/theme_palette.h"
#include "dac/dac_card.h"
#include "firmware/firmware_update_section.h"
#include "mixer/mixer_matrix.h"
#include "mixer/return_output_format_card.h"
#include "mixer/send_source_selector.h"
#include "registry/osc_registry.h"
#include "sends/rotation_lockout_overlay.h"
#include "sends/send_texture.h"
#include "sends/shape.h"
#include "sends/texture_card.h"
#include "setup/about_section.h"
#include "setup/device_diagnostics_section.h"
#include "setup/front_panel_section.h"
#include "setup/network_setup_section.h"
#include "shell/app_context.h"
#include "system/system_overview.h"
#include "video/analog_format_card.h"

#include <QVBoxLayout>

namespace {

// The return's shape panel is the reduced one the sends other than send 1 have.
constexpr int kReturnShapeNumber = 2;

// Adds each child to one GridRow with its span and turns stretch on; the spans used here add up to
// 12 (7 + 5 and 6 + 6).
GridRow *row(std::initializer_list<std::pair<QWidget *, int>> children)
{
    auto *r = new GridRow;
    for (const auto &[child, span] : children)
        r->addChild(child, span);
    r->setStretch(true);
    return r;
}

// A column of cards inside a row cell.
QWidget *stack(std::initializer_list<QWidget *> cards)
{
    auto *column = new CardColumn;
    for (QWidget *card : cards)
        column->addCard(card);
    return column;
}

} // namespace

SystemPage::SystemPage(QWidget *parent) : PageScroll(parent)
{
    column()->addCard(new LabeledCard(QStringLiteral("System Overview"), new SystemOverview));
    column()->addCard(row({{new AnalogFormatCard, 7}, {new ReturnSyncCard, 5}}));
}

SendPage::SendPage(int sendNumber, AppContext &context, QWidget *parent) : PageScroll(parent), _sendNumber(sendNumber)
{
    OscRegistry &registry = context.registry();
    const QString n = QString::number(sendNumber);
    // Send 1 alone also registers rotation. Send 2 gets /send/2/scaleX, scaleY, posX and posY,
    // while send 1 gets those four plus /send/1/rotation.
    QStringList geometry{QStringLiteral("scaleX"), QStringLiteral("scaleY"), QStringLiteral("posX"), QStringLiteral("posY")};
    if (sendNumber == 1)
        geometry << QStringLiteral("rotation");
    for (const QString &leaf : geometry)
        registry.registerAddress(QStringLiteral("/send/%1/%2").arg(n, leaf));

    auto *cards = new CardColumn;
    cards->addCard(new LabeledCard(QStringLiteral("Input Source"), new SendSourceSelector));
    // The :: is needed because an unqualified Shape inside this class would name the QFrame::Shape
    // enum it inherits.
    auto *shape = new LabeledCard(QStringLiteral("Shape"), new ::Shape(context, sendNumber));
    shape->setPresetPath(QStringLiteral("shape"));
    cards->addCard(shape);
    cards->addCard(new SendColor(sendNumber, context));
    cards->addCard(new TextureCard(sendNumber, context));
    column()->addCard(new OscPathSegment(QStringLiteral("send/") + n, cards));
    column()->addCard(new OscPathSegment(QStringLiteral("dac/") + n, new DacCard));
    // Only the send equal to rotation_lockout::kLockedSend gets the overlay; on every other send
    // page lockout() stays null.
    if (sendNumber == rotation_lockout::kLockedSend)
        _lockout = new RotationLockoutOverlay(this);
}

MixerPage::MixerPage(QWidget *parent) : PageScroll(parent)
{
    column()->addCard(new LabeledCard(QStringLiteral("Mixer"), new MixerMatrix));
}

ReturnPage::ReturnPage(AppContext &context, QWidget *parent) : PageScroll(parent)
{
    auto *cards = new CardColumn;
    // The return reuses the shape card under kReturnShapeNumber, so it gets the reduced panel.
    auto *shape = new LabeledCard(QStringLiteral("Shape"), new ::Shape(context, kReturnShapeNumber));
    shape->setPresetPath(QStringLiteral("shape"));
    cards->addCard(shape);
    cards->addCard(SendColor::forReturn());
    cards->addCard(new LabeledCard(QStringLiteral("Texture"), new SendTexture));
    cards->addCard(row({{new ReturnOutputFormatCard, 6}, {new AdcAdjustmentsCard, 6}}));
    column()->addCard(new OscPathSegment(QStringLiteral("output"), cards));
}

SetupPage::SetupPage(AppContext &context, DiagnosticsTiming diagnosticsTiming, QWidget *parent) : PageScroll(parent)
{
    auto *about = new LabeledCard(QStringLiteral("About"), new AboutSection(context.platform().appInfo));
    about->setCardColor(theme::aboutCard);
    column()->addCard(about);
    _frontPanel = new FrontPanelSection(context);
    // The right half of the middle row: configuration on top, with front panel and firmware update
    // side by side below it.
    QWidget *right = stack({new LabeledCard(QStringLiteral("Configuration"), new FileManagementSection(context)),
                            row({{new LabeledCard(QStringLiteral("Front Panel"), _frontPanel), 6},
                                 {new LabeledCard(QStringLiteral("Firmware Update"), new FirmwareUpdateSection(context)), 6}})});
    column()->addCard(row({{new LabeledCard(QStringLiteral("Network Setup"), new NetworkSetupSection(context)), 6},
                           {right, 6}}));
    _diagnostics = new DeviceDiagnosticsSection(context, diagnosticsTiming);
    column()->addCard(new LabeledCard(QStringLiteral("Diagnostics"), _diagnostics));
}

// Records the selection first, so isSelected already agrees by the time the diagnostics section is
// switched.
void SetupPage::setSelected(bool selected)
{
    PageScroll::setSelected(selected);
    _diagnostics->setActive(selected);
}
