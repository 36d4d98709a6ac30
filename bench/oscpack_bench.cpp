// oscpack on the same messages: a stream into a fixed buffer for encoding, ReceivedMessage and
// its argument iterator (checked by the constructor, read unchecked) for decoding.
// Kept in its own file: oscpack's namespace is also called osc.

#include "bench_messages.h"

#include <osc/OscOutboundPacketStream.h>
#include <osc/OscReceivedElements.h>

#include <benchmark/benchmark.h>

namespace {

using namespace bench;

// Checks once, then times. An untimed encode is compared with the reference, and each timed
// iteration re-encodes into the same stream. The buffer is static, so every benchmark using
// runEncode writes to the same storage.
template <typename Encode>
void runEncode(benchmark::State &state, const QByteArray &reference, Encode &&encode)
{
    static char buffer[4096];
    osc::OutboundPacketStream stream(buffer, sizeof buffer);
    encode(stream);
    if (!sameBytes(reference, stream.Data(), stream.Size())) {
        state.SkipWithError("oscpack's encoding differs from the reference bytes");
        return;
    }
    for (auto _ : state) {
        // Clear resets the write position, so each iteration writes from offset 0 of the same
        // buffer.
        stream.Clear();
        encode(stream);
        benchmark::DoNotOptimize(stream.Data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * reference.size());
}

void encodeFloat(benchmark::State &state)
{
    runEncode(state, floatDatagram(), [](osc::OutboundPacketStream &s) {
        s << osc::BeginMessage(kFloatAddress) << kFloatValue << osc::EndMessage;
    });
}

void encodeMixed(benchmark::State &state)
{
    const QByteArray &blob = mixedBlob();
    runEncode(state, mixedDatagram(), [&](osc::OutboundPacketStream &s) {
        // osc::int32 selects the 32-bit integer argument, and the float constant an 'f' argument.
        // The blob size is cast to oscpack's own size type.
        s << osc::BeginMessage(kMixedAddress) << osc::int32(kMixedInt) << kMixedFloat << kMixedString
          << osc::Blob(blob.constData(), osc::osc_bundle_element_size_t(blob.size())) << osc::EndMessage;
    });
}

void encodeBundle(benchmark::State &state)
{
    const auto &addresses = bundleAddresses();
    runEncode(state, bundleDatagram(), [&](osc::OutboundPacketStream &s) {
        // Timetag 1 is "immediately" and gives the same eight header bytes as liblo's kImmediate,
        // so both match the one reference datagram.
        s << osc::BeginBundle(1);
        for (int i = 0; i < kBundleCount; ++i)
            s << osc::BeginMessage(addresses[size_t(i)].c_str()) << bundleValue(i) << osc::EndMessage;
        s << osc::EndBundle;
    });
}

template <typename V>
void visitMessage(const osc::ReceivedMessage &m, V &visitor)
{
    visitor.onMessage(m.AddressPattern());
    for (auto it = m.ArgumentsBegin(); it != m.ArgumentsEnd(); ++it) {
        const char tag = it->TypeTag();
        switch (tag) {
        // The switch has already matched the tag, so the unchecked accessors read the argument as
        // its own type.
        case 'i': visitor.onArg(tag, double(it->AsInt32Unchecked()), nullptr, 0); break;
        case 'f': visitor.onArg(tag, double(it->AsFloatUnchecked()), nullptr, 0); break;
        case 's': visitor.onArg(tag, 0.0, it->AsStringUnchecked(), 0); break;
        case 'b': {
            const void *data = nullptr;
            osc::osc_bundle_element_size_t size = 0;
            // The blob's pointer and length come back through the two out-parameters.
            it->AsBlobUnchecked(data, size);
            visitor.onArg(tag, 0.0, static_cast<const char *>(data), size_t(size));
            break;
        }
        default: visitor.onArg(tag, 0.0, nullptr, 0); break;
        }
    }
}

// Malformed input throws; the reference datagrams are well-formed.
template <typename V>
void visitDatagram(const QByteArray &datagram, V &visitor)
{
    // Constructing the packet and the message, or the bundle, validates the bytes. The arguments
    // are then read without further checks.
    const osc::ReceivedPacket packet(datagram.constData(), size_t(datagram.size()));
    if (!packet.IsBundle()) {
        visitMessage(osc::ReceivedMessage(packet), visitor);
        return;
    }
    const osc::ReceivedBundle bundle(packet);
    // Only message elements are visited. Any other element, such as a nested bundle, is passed
    // over.
    for (auto it = bundle.ElementsBegin(); it != bundle.ElementsEnd(); ++it) {
        if (it->IsMessage())
            visitMessage(osc::ReceivedMessage(*it), visitor);
    }
}

void decode(benchmark::State &state, const QByteArray &datagram)
{
    Digest digest;
    visitDatagram(datagram, digest);
    // One untimed decode through Digest must equal our decoder's digest, or the benchmark skips
    // before timing.
    if (!(digest == referenceDigest(datagram))) {
        state.SkipWithError("oscpack decodes different values");
        return;
    }
    for (auto _ : state) {
        Sink sink;
        visitDatagram(datagram, sink);
        // Sink touches every argument. Keeping its totals observable makes the whole decode count
        // as used.
        benchmark::DoNotOptimize(sink.sum);
        benchmark::DoNotOptimize(sink.pointers);
    }
    state.SetBytesProcessed(state.iterations() * datagram.size());
}

} // namespace

// The names follow the "operation/message/codec" pattern printComparison reads. oscpack has no
// serialise entries, so its "prebuilt" cells stay "-".
BENCHMARK(encodeFloat)->Name("encode/float/oscpack");
BENCHMARK(encodeMixed)->Name("encode/mixed/oscpack");
BENCHMARK(encodeBundle)->Name("encode/bundle31/oscpack");
BENCHMARK_CAPTURE(decode, float, floatDatagram())->Name("decode/float/oscpack");
BENCHMARK_CAPTURE(decode, mixed, mixedDatagram())->Name("decode/mixed/oscpack");
BENCHMARK_CAPTURE(decode, bundle31, bundleDatagram())->Name("decode/bundle31/oscpack");
