// Our codec: encoding into a reused buffer, decoding through the zero-copy view and into owned
// values, and the link's read of a report up to its registry entry.

#include "bench_messages.h"

#include "link/osc_bundle.h"
#include "link/osc_reader.h"
#include "link/osc_writer.h"
#include "registry/osc_registry.h"

#include <QtEndian>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace bench;

// Times this codec on the float, mixed and bundle datagrams under Google Benchmark: encoding,
// decoding through the view, decoding into owned messages, and storing a read into the registry.
// Decoding runs walk a datagram with visitDatagram, which splits a bundle into elements and hands
// each one to visitMessage; referenceDigest fills a Digest through the same walk. runEncode and
// decodeLookup each do one untimed pass first and skip the benchmark if it fails, so a wrong
// result is never timed. spanOf views a QByteArray's bytes as a span without copying them.
std::span<const char> spanOf(const QByteArray &b) { return {b.constData(), size_t(b.size())}; }

// Reports one message read through the view; false when it does not parse.
template <typename V>
bool visitMessage(std::span<const char> data, V &visitor)
{
    osc::OscMessageView view;
    if (!view.parse(data))
        return false;
    visitor.onMessage(view.address().data());
    view.forEachArg([&](const osc::OscArgView &a) {
        // Integers are widened to double, so the visitor gets one numeric type: an 'i' of 3
        // arrives as 3.0. A length is passed only for 'b'; every other tag reports 0.
        visitor.onArg(a.tag, a.tag == 'i' ? double(a.i) : a.d, a.bytes.data(), a.tag == 'b' ? a.bytes.size() : 0);
    });
    return true;
}

// A message or a bundle of messages, the way the link reads datagrams.
template <typename V>
bool visitDatagram(std::span<const char> data, V &visitor)
{
    if (!osc::isBundle(data))
        return visitMessage(data, visitor);
    bool ok = true;
    // visitMessage runs before the && test, so each element is still visited after an earlier one
    // fails, and ok stays false once any element fails.
    osc::forEachBundleElement(data, [&](std::span<const char> element) { ok = visitMessage(element, visitor) && ok; });
    return ok;
}

// Encoding --------------------------------------------------------------------------------------

// Output buffer reused across iterations: resize(0) keeps its capacity.
template <typename Encode>
void runEncode(benchmark::State &state, const QByteArray &reference, Encode &&encode)
{
    QByteArray out;
    out.reserve(4096);
    // One untimed encoding is checked against the reference bytes, so the loop only ever times
    // output that matches them.
    encode(out);
    if (out != reference) {
        state.SkipWithError("our encoding differs from the reference bytes");
        return;
    }
    for (auto _ : state) {
        out.resize(0);
        encode(out);
        benchmark::DoNotOptimize(out.constData());
        // DoNotOptimize and ClobberMemory keep the compiler from dropping or merging the writes
        // into out.
        benchmark::ClobberMemory();
    }
    // Throughput is counted from the reference size, which the first check proved equals the size
    // written each iteration.
    state.SetBytesProcessed(state.iterations() * reference.size());
}

void encodeFloat(benchmark::State &state)
{
    const QString address = QString::fromLatin1(kFloatAddress);
    const OscArgs args{OscValue(kFloatValue)};
    runEncode(state, floatDatagram(), [&](QByteArray &out) { osc::appendMessage(out, address, args); });
}

void encodeMixed(benchmark::State &state)
{
    const QString address = QString::fromLatin1(kMixedAddress);
    const OscArgs args{OscValue(kMixedInt), OscValue(kMixedFloat), OscValue(kMixedString), OscValue(mixedBlob())};
    runEncode(state, mixedDatagram(), [&](QByteArray &out) { osc::appendMessage(out, address, args); });
}

// The QStrings and argument lists are built once, before the timed loop, so the conversions from
// std::string are never timed.
struct BundleInput {
    std::vector<QString> addresses;
    std::vector<OscArgs> args;
    BundleInput()
    {
        for (int i = 0; i < kBundleCount; ++i) {
            addresses.push_back(QString::fromStdString(bundleAddresses()[size_t(i)]));
            args.push_back(OscArgs{OscValue(bundleValue(i))});
        }
    }
};

// The bundle framing written around appendMessage, so the whole bundle goes into one reused buffer
// as it does with the other libraries.
void encodeBundle(benchmark::State &state)
{
    const BundleInput in;
    char header[osc::kBundleHeaderBytes];
    // The header is the 8-byte bundle tag followed by the big-endian immediate time tag at offset
    // 8.
    std::memcpy(header, osc::kBundleTag, 8);
    qToBigEndian(osc::kImmediateTimeTag, header + 8);
    runEncode(state, bundleDatagram(), [&](QByteArray &out) {
        out.append(header, sizeof header);
        for (size_t i = 0; i < in.addresses.size(); ++i) {
            const qsizetype at = out.size();
            // Four bytes are reserved for the element's size, then filled once the message is
            // appended. With at = 16 and a 20-byte message, out ends at 40 and 40 - 16 - 4 = 20 is
            // written at offset 16.
            out.resize(at + 4);
            osc::appendMessage(out, in.addresses[i], in.args[i]);
            qToBigEndian(quint32(out.size() - at - 4), out.data() + at);
        }
    });
}

// What the link does with a full queue: one QByteArray per message, then one for the bundle.
void encodeBundleQueued(benchmark::State &state)
{
    const BundleInput in;
    std::vector<QByteArray> encoded(in.addresses.size());
    for (auto _ : state) {
        for (size_t i = 0; i < in.addresses.size(); ++i)
            encoded[i] = osc::encodeMessage(in.addresses[i], in.args[i]);
        QByteArray bundle = osc::encodeBundle(encoded);
        benchmark::DoNotOptimize(bundle.constData());
    }
    // This path has no check against the reference, yet throughput is counted from the reference
    // bundle's size.
    state.SetBytesProcessed(state.iterations() * bundleDatagram().size());
}

// Decoding --------------------------------------------------------------------------------------

void decodeView(benchmark::State &state, const QByteArray &datagram)
{
    const auto data = spanOf(datagram);
    for (auto _ : state) {
        // A new Sink each iteration keeps its sum and pointers from carrying over between
        // iterations.
        Sink sink;
        const bool ok = visitDatagram(data, sink);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(sink.sum);
        benchmark::DoNotOptimize(sink.pointers);
    }
    state.SetBytesProcessed(state.iterations() * datagram.size());
}

void decodeOwned(benchmark::State &state, const QByteArray &datagram)
{
    const auto data = spanOf(datagram);
    auto decodeOne = [](std::span<const char> bytes) {
        OscMessage m;
        const bool ok = osc::decodeMessage(bytes, m);
        benchmark::DoNotOptimize(m.address.constData());
        benchmark::DoNotOptimize(m.args.constData());
        return ok;
    };
    for (auto _ : state) {
        bool ok = true;
        // Bundles are split the same way visitDatagram splits them, so view and owned decoding
        // work on the same elements.
        if (osc::isBundle(data))
            osc::forEachBundleElement(data, [&](std::span<const char> element) { ok = decodeOne(element) && ok; });
        else
            ok = decodeOne(data);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(state.iterations() * datagram.size());
}

// What the link does with every report before the listeners run: parse, find the registry entry
// of the address and store the arguments in it as owned values, in a registry about the size the
// controller's pages fill.
void decodeLookup(benchmark::State &state, const QByteArray &datagram)
{
    OscRegistry registry;
    // These are 2000 filler entries, 40 controls per page: i = 85 gives /page/2/control/5, so
    // pages run from 0 to 49.
    for (int i = 0; i < 2000; ++i)
        registry.registerAddress(QStringLiteral("/page/%1/control/%2").arg(i / 40).arg(i % 40));
    // The addresses the datagrams carry are registered last, so each lookup must find them among
    // the filler.
    registry.registerAddress(QString::fromLatin1(kFloatAddress));
    registry.registerAddress(QString::fromLatin1(kMixedAddress));
    for (const std::string &address : bundleAddresses())
        registry.registerAddress(QString::fromStdString(address));

    const auto data = spanOf(datagram);
    auto readOne = [&](std::span<const char> bytes) {
        osc::OscMessageView view;
        if (!view.parse(bytes))
            return false;
        OscParam *param = registry.storeReceived(view);
        benchmark::DoNotOptimize(param);
        // A null entry means the address was not registered; that counts as a failed read.
        return param != nullptr;
    };
    auto readDatagram = [&] {
        if (!osc::isBundle(data))
            return readOne(data);
        bool ok = true;
        osc::forEachBundleElement(data, [&](std::span<const char> element) { ok = readOne(element) && ok; });
        return ok;
    };
    // One untimed read proves every address resolves before the loop times it.
    if (!readDatagram()) {
        state.SkipWithError("a registered address was not found");
        return;
    }
    for (auto _ : state) {
        const bool ok = readDatagram();
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(state.iterations() * datagram.size());
}

} // namespace

namespace bench {

Digest referenceDigest(const QByteArray &datagram)
{
    Digest d;
    // The parse result is dropped; the digest holds whatever the visit reached.
    visitDatagram(spanOf(datagram), d);
    return d;
}

} // namespace bench

BENCHMARK(encodeFloat)->Name("encode/float/ours");
BENCHMARK(encodeMixed)->Name("encode/mixed/ours");
BENCHMARK(encodeBundle)->Name("encode/bundle31/ours");
BENCHMARK(encodeBundleQueued)->Name("encode_queued/bundle31/ours");
// BENCHMARK_CAPTURE builds each datagram once at registration and passes it to every run.
BENCHMARK_CAPTURE(decodeView, float, floatDatagram())->Name("decode/float/ours");
BENCHMARK_CAPTURE(decodeView, mixed, mixedDatagram())->Name("decode/mixed/ours");
BENCHMARK_CAPTURE(decodeView, bundle31, bundleDatagram())->Name("decode/bundle31/ours");
BENCHMARK_CAPTURE(decodeOwned, float, floatDatagram())->Name("decode_owned/float/ours");
BENCHMARK_CAPTURE(decodeOwned, mixed, mixedDatagram())->Name("decode_owned/mixed/ours");
BENCHMARK_CAPTURE(decodeOwned, bundle31, bundleDatagram())->Name("decode_owned/bundle31/ours");
BENCHMARK_CAPTURE(decodeLookup, float, floatDatagram())->Name("decode_lookup/float/ours");
BENCHMARK_CAPTURE(decodeLookup, mixed, mixedDatagram())->Name("decode_lookup/mixed/ours");
BENCHMARK_CAPTURE(decodeLookup, bundle31, bundleDatagram())->Name("decode_lookup/bundle31/ours");
