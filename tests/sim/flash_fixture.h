#pragma once
// A simulated device with its flash and everything derived from it, on loopback, and a peer that
// asks it things over real UDP and waits (bounded) for the answers.

#include "asset_catalog_fonts.h"
#include "asset_catalog_presets.h"
#include "asset_catalog_sprites.h"
#include "asset_catalog_usage.h"
#include "flash_service.h"
#include "lut3d_service.h"
#include "nor_flash.h"
#include "sim_device.h"
#include "sim_setup.h"
#include "support/raw_peer.h"
#include "test_support.h"

#include "assets/crc32.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <memory>
#include <ostream>

// Readable QString values in failure messages (internal linkage: each test file has its own).
static inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

class FlashBench {
public:
    explicit FlashBench(std::shared_ptr<NorFlash> nor = std::make_shared<NorFlash>()) : flash(std::move(nor))
    {
        installFlashServices(device, flash);
        EXPECT_TRUE(device.start());
    }

    // Sends the message as the controller does (blobs unpadded) without waiting.
    void send(const QString &address, const OscArgs &args = {})
    {
        peer.sendTo(osc::encodeMessage(address, args), device.port());
    }

    // Every decoded message that arrived on the address so far.
    // Bundle elements too: the device reports many values at once as bundles.
    QList<OscArgs> received(const QString &address) const
    {
        QList<OscArgs> out;
        const auto one = [&](std::span<const char> d) {
            OscMessage m;
            if (osc::decodeMessage(d, m) && m.address == address)
                out.append(m.args);
        };
        for (const RawPeer::Arrival &a : peer.arrivals) {
            const std::span<const char> data(a.bytes.constData(), size_t(a.bytes.size()));
            if (osc::isBundle(data))
                osc::forEachBundleElement(data, one);
            else
                one(data);
        }
        return out;
    }

    // Sends and returns the first answer on the same address; a "no reply" marker when none came.
    OscArgs ask(const QString &address, const OscArgs &args = {})
    {
        const qsizetype before = peer.to(address).size();
        send(address, args);
        if (!answered([&] { return peer.to(address).size() > size_t(before); }))
            return {QStringLiteral("no reply")};
        return received(address).value(before);
    }

    QString askText(const QString &address, const OscArgs &args = {}) { return oscArgsListText(ask(address, args)); }

    // Writes a blob the way the controller does: erase, then chunks with their CRC; true when every
    // step was acknowledged.
    bool writeBlob(qint64 address, const QByteArray &data)
    {
        const OscArgs erased = ask(QStringLiteral("/assets/fonts/nor/erase"), {data.size(), address});
        if (erased.isEmpty() || erased[0].toInt() < data.size())
            return false;
        for (qsizetype at = 0; at < data.size(); at += FlashService::kChunkBytes) {
            const QByteArray chunk = data.mid(at, FlashService::kChunkBytes);
            const OscArgs written = ask(QStringLiteral("/assets/fonts/nor/write"),
                                        {address + at, assets::crc32AsInt32(assets::crc32(chunk)), chunk});
            if (written.size() < 2 || written[1] != OscValue(0))
                return false;
        }
        return true;
    }

    // Like waitUntil, but wakes on every event instead of polling every 10 ms: a blob transfer is
    // hundreds of round trips.
    template <typename Pred>
    static bool answered(Pred pred, std::chrono::milliseconds limit = std::chrono::milliseconds{3000})
    {
        QTimer bound;
        bound.setSingleShot(true);
        bound.start(limit);
        while (!pred() && bound.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return pred();
    }

    std::shared_ptr<NorFlash> flash;
    SimDevice device;
    RawPeer peer;
};
