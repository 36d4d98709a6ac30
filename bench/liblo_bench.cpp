// liblo on the same messages. Encoding builds an lo_message from the values and serialises it into
// a fixed buffer (the way liblo sends); "serialise" times only the last step on a message built
// beforehand. Decoding is lo_message_deserialise plus reading every argument. liblo has no public
// bundle decoder, so its bundle benchmark walks the elements itself.

#include "bench_messages.h"

#include <lo/lo.h>

#include <QtEndian>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace bench;

// A timetag of seconds 0 and fraction 1 means "immediately" in OSC. Both bundle encoders must
// write the same eight bytes, since both are compared with the one reference datagram.
constexpr lo_timetag kImmediate{0U, 1U};

// Every serialise call writes here, so 4096 bytes must hold the largest datagram, the 31-message
// bundle. runEncode reads the first encode's bytes back from this buffer.
char g_buffer[4096];

// Builders of the three messages; blob is made once by the caller, like the argument values.
lo_message floatMessage()
{
    // Each builder allocates with lo_message_new or lo_bundle_new, and the caller frees the
    // result.
    lo_message m = lo_message_new();
    lo_message_add_float(m, kFloatValue);
    return m;
}

lo_message mixedMessage(lo_blob blob)
{
    lo_message m = lo_message_new();
    lo_message_add_int32(m, kMixedInt);
    lo_message_add_float(m, kMixedFloat);
    lo_message_add_string(m, kMixedString);
    lo_message_add_blob(m, blob);
    return m;
}

lo_bundle bundle31()
{
    lo_bundle b = lo_bundle_new(kImmediate);
    for (int i = 0; i < kBundleCount; ++i) {
        lo_message m = lo_message_new();
        lo_message_add_float(m, bundleValue(i));
        // The address strings are statics from bundleAddresses(), so they outlive every bundle
        // built here. lo_bundle_free_recursive frees the bundle together with its messages.
        lo_bundle_add_message(b, bundleAddresses()[size_t(i)].c_str(), m);
    }
    return b;
}

// The blob is made once per benchmark, outside the timed loop. It is freed when the benchmark
// function returns, after the messages built with it.
struct Blob {
    lo_blob blob = lo_blob_new(kBlobSize, mixedBlob().constData());
    ~Blob() { lo_blob_free(blob); }
};

// encode(): builds, serialises into g_buffer, frees; returns the size written.
template <typename Encode>
void runEncode(benchmark::State &state, const QByteArray &reference, Encode &&encode)
{
    // One untimed encode first. Unless the bytes in g_buffer equal our writer's datagram, the
    // benchmark skips, so times are reported only for identical output.
    if (!sameBytes(reference, g_buffer, encode())) {
        state.SkipWithError("liblo's encoding differs from the reference bytes");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(encode());
        // ClobberMemory makes the writes into g_buffer observable, so the serialisation cannot be
        // optimised away.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * reference.size());
}

size_t serialiseMessage(lo_message m, const char *address)
{
    // The size starts at 0 and is set by the call to the number of bytes written into g_buffer.
    size_t size = 0;
    lo_message_serialise(m, address, g_buffer, &size);
    return size;
}

size_t serialiseBundle(lo_bundle b)
{
    size_t size = 0;
    lo_bundle_serialise(b, g_buffer, &size);
    return size;
}

void encodeFloat(benchmark::State &state)
{
    // Builds, serialises and frees inside every iteration, so allocation is part of the encode
    // time.
    runEncode(state, floatDatagram(), [] {
        lo_message m = floatMessage();
        const size_t size = serialiseMessage(m, kFloatAddress);
        lo_message_free(m);
        return size;
    });
}

void encodeMixed(benchmark::State &state)
{
    const Blob blob;
    runEncode(state, mixedDatagram(), [&] {
        lo_message m = mixedMessage(blob.blob);
        const size_t size = serialiseMessage(m, kMixedAddress);
        lo_message_free(m);
        return size;
    });
}

void encodeBundle(benchmark::State &state)
{
    runEncode(state, bundleDatagram(), [] {
        lo_bundle b = bundle31();
        const size_t size = serialiseBundle(b);
        lo_bundle_free_recursive(b);
        return size;
    });
}

// The serialise variants build once, outside runEncode, and time only the serialisation. The
// message is freed after runEncode returns, including when it skipped.
void serialiseFloat(benchmark::State &state)
{
    lo_message m = floatMessage();
    runEncode(state, floatDatagram(), [&] { return serialiseMessage(m, kFloatAddress); });
    lo_message_free(m);
}

void serialiseMixed(benchmark::State &state)
{
    const Blob blob;
    lo_message m = mixedMessage(blob.blob);
    runEncode(state, mixedDatagram(), [&] { return serialiseMessage(m, kMixedAddress); });
    lo_message_free(m);
}

void serialiseBundle31(benchmark::State &state)
{
    lo_bundle b = bundle31();
    runEncode(state, bundleDatagram(), [&] { return serialiseBundle(b); });
    lo_bundle_free_recursive(b);
}

// Decoding --------------------------------------------------------------------------------------

template <typename V>
bool visitMessage(char *data, size_t size, V &visitor)
{
    int result = 0;
    // result receives liblo's error code. Only a null message counts as failure here.
    lo_message m = lo_message_deserialise(data, size, &result);
    if (!m)
        return false;
    visitor.onMessage(data); // the address is the datagram's first string, checked by the call above
    const char *types = lo_message_get_types(m);
    lo_arg **argv = lo_message_get_argv(m);
    const int argc = lo_message_get_argc(m);
    for (int i = 0; i < argc; ++i) {
        const char tag = types[i];
        switch (tag) {
        // For strings and blobs, the address of the union member is the first byte of the
        // argument's contents, which is the pointer the visitors expect.
        case 'i': visitor.onArg(tag, double(argv[i]->i), nullptr, 0); break;
        case 'f': visitor.onArg(tag, double(argv[i]->f), nullptr, 0); break;
        case 's': visitor.onArg(tag, 0.0, &argv[i]->s, 0); break;
        case 'b': visitor.onArg(tag, 0.0, &argv[i]->blob.data, size_t(argv[i]->blob.size)); break;
        default: visitor.onArg(tag, 0.0, nullptr, 0); break;
        }
    }
    // Freed after the visit, so pointers passed to the visitor are valid only during onArg. Digest
    // hashes them at once, and Sink only adds up the addresses.
    lo_message_free(m);
    return true;
}

template <typename V>
bool visitDatagram(std::vector<char> &datagram, V &visitor)
{
    char *data = datagram.data();
    const size_t size = datagram.size();
    // A datagram counts as a bundle only if it holds at least the 16-byte header (the 8 bytes of
    // "#bundle" with its NUL, then the timetag) and starts with those 8 bytes. Anything else is
    // decoded as a single message.
    if (size < 16 || std::memcmp(data, "#bundle", 8) != 0)
        return visitMessage(data, size, visitor);
    bool ok = true;
    // Each element is a 4-byte big-endian length followed by that many bytes. In bundle31 every
    // element is 28 bytes, so lengths are read at offsets 16, 48, 80 and onward up to 1008. Fewer
    // than 4 remaining bytes end the loop, and a length past the end fails the whole datagram.
    for (size_t offset = 16; size - offset >= 4;) {
        const auto length = qFromBigEndian<quint32>(data + offset);
        offset += 4;
        if (length > size - offset)
            return false;
        // ok comes after the call, so every element is still visited after one fails.
        ok = visitMessage(data + offset, length, visitor) && ok;
        offset += length;
    }
    return ok;
}

void decode(benchmark::State &state, const QByteArray &reference)
{
    // The datagram is copied into a mutable vector because lo_message_deserialise takes a
    // non-const pointer. The check after the loop confirms the copy came out unchanged.
    std::vector<char> datagram(reference.begin(), reference.end());
    const Digest expected = referenceDigest(reference);
    auto check = [&] {
        Digest digest;
        return visitDatagram(datagram, digest) && digest == expected;
    };
    if (!check()) {
        state.SkipWithError("liblo decodes different values");
        return;
    }
    for (auto _ : state) {
        // A fresh Sink each iteration. DoNotOptimize on its totals keeps every visit from being
        // optimised away.
        Sink sink;
        const bool ok = visitDatagram(datagram, sink);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(sink.sum);
        benchmark::DoNotOptimize(sink.pointers);
    }
    if (!check()) // deserialising must leave the datagram untouched
        state.SkipWithError("liblo changed the datagram while decoding");
    state.SetBytesProcessed(state.iterations() * reference.size());
}

} // namespace

// The names follow the "operation/message/codec" pattern printComparison looks up. The serialise
// names feed its "encode (liblo prebuilt)" row.
BENCHMARK(encodeFloat)->Name("encode/float/liblo");
BENCHMARK(encodeMixed)->Name("encode/mixed/liblo");
BENCHMARK(encodeBundle)->Name("encode/bundle31/liblo");
BENCHMARK(serialiseFloat)->Name("serialise/float/liblo");
BENCHMARK(serialiseMixed)->Name("serialise/mixed/liblo");
BENCHMARK(serialiseBundle31)->Name("serialise/bundle31/liblo");
// BENCHMARK_CAPTURE passes the reference datagram as decode's second argument. It is evaluated
// during static registration, before main runs.
BENCHMARK_CAPTURE(decode, float, floatDatagram())->Name("decode/float/liblo");
BENCHMARK_CAPTURE(decode, mixed, mixedDatagram())->Name("decode/mixed/liblo");
BENCHMARK_CAPTURE(decode, bundle31, bundleDatagram())->Name("decode/bundle31/liblo");
