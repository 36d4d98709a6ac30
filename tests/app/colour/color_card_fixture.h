#pragma once
// A send's Color card against the simulated device with its default parameters and its flash, the
// LUT actions' timeouts shrunk, and the file dialogs answered by the test.

#include "app/binding/bound_fixture.h"
#include "colour/color_lut_actions.h"
#include "colour/lut3d_protocol.h"
#include "colour/send_color.h"
#include "controls/cards/card_notice.h"
#include "default_parameters.h"
#include "nor_flash.h"
#include "sim_setup.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

inline const QString kNorWrite = QStringLiteral("/assets/fonts/nor/write");

// Size 2 with red and blue swapped.
inline const QByteArray kSwapCube = "LUT_3D_SIZE 2\n"
                                    "0 0 0\n0 0 1\n0 1 0\n0 1 1\n"
                                    "1 0 0\n1 0 1\n1 1 0\n1 1 1\n";

class ColorCardTest : public BoundFixture {
protected:
    void SetUp() override
    {
        BoundFixture::SetUp();
        loadDefaultParameters(device);
        installFlashServices(device, flash);
        connectLink();
    }

    // The card of a send inside its segment, shown, with shrunk timeouts. Send 1's card asks for
    // the active LUT when first shown; this waits for that answer.
    SendColor *showCard(int send)
    {
        auto *card = new SendColor(send, context);
        ColorLutTiming lut;
        lut.query = 150ms;
        lut.eraseApply = 400ms;
        NorClient::Timing nor;
        nor.reply = 150ms;
        nor.eraseVerify = 300ms;
        card->lutActions()->setTiming(lut, nor);
        QSignalSpy finished(card->lutActions(), &ColorLutActions::flowFinished);
        place(card, {QStringLiteral("send/%1").arg(send)});
        host.resize(1300, 700);
        if (send == 1) {
            EXPECT_TRUE(waitUntil([&] { return !finished.isEmpty(); })) << "no status query on first showing";
        }
        return card;
    }

    // Clicks a header button and waits for the flow it started to end (a flow that fails before
    // its first wait ends within the click).
    bool runFlow(ColorLutActions *actions, QWidget *button)
    {
        QSignalSpy finished(actions, &ColorLutActions::flowFinished);
        QTest::mouseClick(button, Qt::LeftButton);
        return waitUntil([&] { return !finished.isEmpty(); });
    }

    FakeFileDialogs &dialogs() { return static_cast<FakeFileDialogs &>(*context.platform().fileDialogs); }
    QString notice() const { return CardNotice::visibleText(&host); }
    QByteArray lutArea() const
    {
        return flash->view(lut3d_protocol::kFlashAddress, lut3d_protocol::kBlobBytes).toByteArray();
    }
    std::optional<OpenedFile> swapFile() const
    {
        return OpenedFile{QStringLiteral("/looks/swap.cube"), QStringLiteral("swap.cube"), kSwapCube};
    }

    std::shared_ptr<NorFlash> flash = std::make_shared<NorFlash>();
    QTemporaryDir dir;
};
