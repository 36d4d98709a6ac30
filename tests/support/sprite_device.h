#pragma once
// A simulated device with its flash services on loopback and a link connected to it, for the sprite
// store and flows: the flash can be seeded, filled with any blob, or read back as the device holds it.

#include "assets/nor_client.h"
#include "assets/progress_host.h"
#include "nor_flash.h"
#include "seed_flash.h"
#include "sim_setup.h"
#include "support/device_link.h"

#include <gtest/gtest.h>

#include <memory>

// Records what a flow shows: the progress display's title and values, and the notices.
class RecordingProgressHost : public ProgressHost {
public:
    bool isAlive() const override { return alive; }
    void openProgress(const QString &title) override { titles << title; }
    void setProgress(double fraction) override { progress << fraction; }
    void closeProgress() override { ++closed; }
    void showNotice(const QString &text, bool success) override
    {
        notices << text;
        successes << success;
    }

    bool alive = true;
    QStringList titles;
    QList<double> progress;
    int closed = 0;
    QStringList notices;
    QList<bool> successes;
};

// The link keeps its real timing: no keep-alive traffic during a test, so a seeded loss pattern hits
// the same datagrams every run.
class SpriteDeviceTest : public DeviceLinkTest {
protected:
    void SetUp() override
    {
        installFlashServices(device, flash);
        connectDevice();
    }

    // Replies come within milliseconds on loopback; these still leave room for a loaded machine.
    NorClient nor(std::chrono::milliseconds reply = std::chrono::milliseconds{300})
    {
        NorClient::Timing timing;
        timing.reply = reply;
        timing.eraseVerify = reply;
        return NorClient(network, registry, timing);
    }

    void putSpriteBlob(const QByteArray &blob)
    {
        flash->erase(0x800000, 0x480000);
        ASSERT_EQ(flash->write(0x800000, blob), NorFlash::WriteResult::written);
    }
    QByteArray flashBytes(qint64 address, qint64 length) const { return flash->view(address, length).toByteArray(); }

    std::shared_ptr<NorFlash> flash = std::make_shared<NorFlash>();
};
