#pragma once
// The device's fonts as one blob in flash: read it whole, add a font or rebuild it without one or
// with new names for one, and write it back whole. Made per operation around its own NorClient.

#include "nor_client.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class FontStore {
public:
    explicit FontStore(NorClient nor) : _nor(std::move(nor)) {}

    // The whole blob, or nothing when its header is not trusted or the device returned fewer
    // bytes than the header claims (writing such a remnant back would lose fonts).
    QCoro::Task<std::optional<QByteArray>> fetchBlob();
    // Rewrites the blob at the start of the flash.
    QCoro::Task<> push(QByteArray blob, std::function<void(double)> onProgress = {});

    // The blob with one more font at the end. Fails with FontBlobError when the table does not
    // fit the blob or the result would pass the 4 MiB the device trusts.
    static QByteArray appendFont(QByteArrayView blob, const QString &family, const QString &variant,
                                 QByteArrayView file);

    struct Rebuild {
        int skip = -1;   // index of the font to leave out
        int rename = -1; // index of the font to name family / variant
        QString family;
        QString variant;
    };
    // The blob laid out again with the options applied. Fails with FontBlobError when a font's
    // file lies outside the blob.
    static QByteArray rebuild(QByteArrayView blob, const Rebuild &options);

private:
    NorClient _nor;
};
