/*
 * Builds a shown window whose one card, titled Shape with the relative preset path "shape", sits
 * inside the segment send/1. The card's binding context is the registry and a network linked to
 * the simulated device. Every message the device receives under /assets/presets/ is appended to
 * requests in arrival order, and tests match or count those entries. The preset store is installed
 * only by addPresetStore. Without it, tests reply from their own connections or rely on the card's
 * reply time-out.
 */
#pragma once
// A card with a preset path inside the segment send/1, in a shown window, linked to the in-process
// simulated device. Its preset store is added only by tests that need it; the others answer by hand.

#include "binding/binding_context.h"
#include "binding/osc_path_segment.h"
#include "controls/cards/card_notice.h"
#include "controls/cards/labeled_card.h"
#include "controls/cards/load_preset_dialog.h"
#include "controls/cards/save_preset_dialog.h"
#include "link/network.h"
#include "nor_flash.h"
#include "registry/osc_registry.h"
#include "shell/app_context.h"
#include "fake_platform.h"
#include "sim_device.h"
#include "sim_setup.h"
#include "support/device_link.h"
#include "test_support.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

class CardPresetsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An assertion failure in SetUp ends the test before any card is built.
        ASSERT_TRUE(linkTo(context.network(), device));
        QObject::connect(&device, &SimDevice::messageReceived, [this](const QString &address, const OscArgs &args) {
            if (address.startsWith("/assets/presets/"))
                requests.append({address, args});
        });
        provideBindingContext(&window, {&registry, &context.network()});
        window.resize(800, 500);
        auto *layout = new QVBoxLayout(&window);
        card = new LabeledCard("Shape", new QWidget);
        card->setPresetPath("shape");
        layout->addWidget(new OscPathSegment("send/1", card));
        window.show();
    }

    void addPresetStore() { installFlashServices(device, std::make_shared<NorFlash>()); }

    template <typename D>
    D *openedDialog()
    {
        D *dialog = nullptr;
        // The dialog is looked for among the card's children until it is found and visible. On
        // time-out, the method returns whatever was last found, which is null if no dialog
        // appeared.
        waitUntil([&] { return (dialog = card->findChild<D *>()) && dialog->isVisible(); });
        return dialog;
    }

    // Clicks the save icon, types the name and presses Return.
    void saveAs(const QString &name)
    {
        QTest::mouseClick(card->findChild<QWidget *>("savePreset"), Qt::LeftButton);
        auto *dialog = openedDialog<SavePresetDialog>();
        ASSERT_TRUE(dialog);
        QTest::keyClicks(dialog->nameField(), name);
        QTest::keyClick(dialog->nameField(), Qt::Key_Return);
    }

    bool noticeIs(const QString &text)
    {
        return waitUntil([&] { return CardNotice::visibleText(&window) == text; });
    }
    int requestsTo(const QString &address) const
    {
        int n = 0;
        for (const auto &r : requests)
            n += r.first == address;
        return n;
    }

    OscRegistry registry;
    // The context is built from registry, so registry must stay declared before it.
    AppContext context{registry, std::make_unique<Network>(registry), fakePlatformServices()};
    QList<std::pair<QString, OscArgs>> requests;
    SimDevice device;
    QWidget window;
    // A QPointer becomes null when a test deletes the card, instead of dangling.
    QPointer<LabeledCard> card;
};
