/*
 * Builds each shared input on its first call and keeps it in a function-local static, so every
 * benchmark and every codec reads the same bytes. The reference datagrams come from our own
 * osc::encodeMessage and osc::encodeBundle, and the other codecs are checked against them.
 */
#include "bench_messages.h"

#include "link/osc_writer.h"

#include <vector>

namespace bench {

const QByteArray &mixedBlob()
{
    static const QByteArray blob = [] {
        QByteArray b(kBlobSize, Qt::Uninitialized);
        // The bytes follow a fixed formula, so the blob, and every digest taken over it, is
        // identical on every run.
        for (int i = 0; i < kBlobSize; ++i)
            b[i] = char((i * 37 + 11) & 0xFF);
        return b;
    }();
    return blob;
}

const std::array<std::string, kBundleCount> &bundleAddresses()
{
    static const auto addresses = [] {
        std::array<std::string, kBundleCount> a;
        for (int i = 0; i < kBundleCount; ++i)
            a[size_t(i)] = "/send/" + std::to_string(i + 1) + "/color/gain";
        return a;
    }();
    return addresses;
}

const QByteArray &floatDatagram()
{
    static const QByteArray bytes =
        osc::encodeMessage(QString::fromLatin1(kFloatAddress), OscArgs{OscValue(kFloatValue)});
    return bytes;
}

const QByteArray &mixedDatagram()
{
    static const QByteArray bytes = osc::encodeMessage(
        QString::fromLatin1(kMixedAddress),
        OscArgs{OscValue(kMixedInt), OscValue(kMixedFloat), OscValue(kMixedString), OscValue(mixedBlob())});
    return bytes;
}

const QByteArray &bundleDatagram()
{
    static const QByteArray bytes = [] {
        // One encoded message per index, in order, so bundle element i carries
        // bundleAddresses()[i] and bundleValue(i).
        std::vector<QByteArray> messages;
        for (int i = 0; i < kBundleCount; ++i)
            messages.push_back(osc::encodeMessage(QString::fromStdString(bundleAddresses()[size_t(i)]),
                                                  OscArgs{OscValue(bundleValue(i))}));
        return osc::encodeBundle(messages);
    }();
    return bytes;
}

} // namespace bench
