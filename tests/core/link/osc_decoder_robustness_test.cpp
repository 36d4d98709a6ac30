// The decoder faces whatever arrives on the socket. Mutated copies of valid datagrams (every tag,
// bundles, nested bundles) must each decode to a message or fail with a reason, with every view
// inside the datagram; the suite runs under ASan and UBSan, so a read past the end fails it. Each
// datagram is copied into an allocation of exactly its size for that reason. Random messages
// must come back from a round trip through the writer and the reader.

#include "link/osc_bundle.h"
#include "link/osc_error.h"
#include "link/osc_reader.h"
#include "link/osc_writer.h"
#include "test_support.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<char>;

Bytes bytesOf(const QByteArray &b) { return Bytes(b.begin(), b.end()); }

// Valid datagrams to mutate: every accepted tag, the writer's unpadded blobs, UTF-8, bundles.
std::vector<Bytes> seeds()
{
    std::vector<Bytes> out;
    // i f d s b(padded) T F, as a device sends them
    out.push_back(bytesOf(hexBytes("2F780000 2C696664 73625446 00000000"
                                   "FFFFFFFE 3E800000 3FF8000000000000 68690000 00000002 AABB0000")));
    const QByteArray mixed = osc::encodeMessage(
        u"/send/1/lut/data", OscArgs{7, 0.25, QStringLiteral("preset"), QByteArray("\x01\x02\x03\x04\x05", 5), true, false});
    out.push_back(bytesOf(mixed));
    out.push_back(bytesOf(osc::encodeMessage(u"/send/1/color/gain", OscArgs{0.5})));
    out.push_back(bytesOf(hexBytes("2F61636B 00000000"))); // "/ack" without a type tag string
    out.push_back(bytesOf(hexBytes("2F6E616D 65000000 2C730000 68C3A96C 6C6F0000"))); // "/name" "héllo"
    const QByteArray a = osc::encodeMessage(u"/a", OscArgs{1});
    const QByteArray b = osc::encodeMessage(u"/b/c", OscArgs{QStringLiteral("x"), 2.5});
    const QByteArray bundle = osc::encodeBundle(std::vector<QByteArray>{a, mixed, b});
    out.push_back(bytesOf(bundle));
    out.push_back(bytesOf(osc::encodeBundle(std::vector<QByteArray>{a, bundle, b}))); // nested
    out.push_back(bytesOf(osc::encodeBundle({})));
    return out;
}

class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : _rng(seed) {}

    size_t below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(_rng); }
    char randomByte() { return static_cast<char>(below(256)); }

    void mutate(Bytes &d)
    {
        static const char interesting[] = {0, '\xFF', '\x80', '\x7F', ',', '/', '#', 's', 'b', 'd', 'i', 'f', 'T'};
        static const quint32 interestingSizes[] = {0, 1, 3, 4, 5, 8, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFC};
        switch (below(8)) {
        case 0: // bit flip
            if (!d.empty())
                d[below(d.size())] ^= static_cast<char>(1 << below(8));
            break;
        case 1: // a byte the decoder branches on
            if (!d.empty())
                d[below(d.size())] = interesting[below(sizeof interesting)];
            break;
        case 2: // truncation
            d.resize(below(d.size() + 1));
            break;
        case 3: { // inserted bytes
            const size_t at = below(d.size() + 1);
            const size_t n = 1 + below(8);
            for (size_t i = 0; i < n; ++i)
                d.insert(d.begin() + std::ptrdiff_t(at), randomByte());
            break;
        }
        case 4: { // removed range
            const size_t at = below(d.size() + 1);
            const size_t n = std::min(d.size() - at, 1 + below(8));
            d.erase(d.begin() + std::ptrdiff_t(at), d.begin() + std::ptrdiff_t(at + n));
            break;
        }
        case 5: // a length field (blob size or bundle element size) at an aligned offset
            if (d.size() >= 4) {
                const size_t at = below(d.size() / 4) * 4;
                qToBigEndian(interestingSizes[below(std::size(interestingSizes))], d.data() + at);
            }
            break;
        case 6: // random bytes of random length
            d.resize(below(64));
            for (char &c : d)
                c = randomByte();
            break;
        default: // random tail
            for (size_t i = 0, n = below(16); i < n; ++i)
                d.push_back(randomByte());
            break;
        }
    }

private:
    std::mt19937 _rng;
};

// Copies the datagram into an allocation of exactly its size, so ASan sees any read past its end.
struct ExactCopy {
    explicit ExactCopy(const Bytes &d) : size(d.size()), data(new char[d.size()])
    {
        std::copy(d.begin(), d.end(), data.get());
    }
    std::span<const char> span() const { return {data.get(), size}; }
    size_t size;
    std::unique_ptr<char[]> data;
};

// Where the bytes read from every view end up, so that no read can be optimised away.
volatile unsigned g_touched = 0;

bool inside(std::string_view v, std::span<const char> data)
{
    return v.empty() || (v.data() >= data.data() && v.data() + v.size() <= data.data() + data.size());
}

// Decodes one message both ways and checks what can be said of any input. Returns true when it
// decoded.
bool checkMessage(std::span<const char> data, osc::BlobPadding blobs)
{
    osc::OscMessageView view;
    osc::DecodeFailure failure;
    const bool parsed = view.parse(data, &failure, blobs);
    OscMessage owned;
    QString error;
    const bool decoded = osc::decodeMessage(data, owned, &error, blobs);
    EXPECT_EQ(parsed, decoded);
    if (!parsed) {
        EXPECT_NE(failure.error, osc::DecodeError::none);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(failure.text(), error);
        return false;
    }
    EXPECT_TRUE(inside(view.address(), data));
    EXPECT_TRUE(view.address().starts_with('/'));
    EXPECT_TRUE(inside(view.tags(), data));
    qsizetype count = 0;
    unsigned touched = 0;
    view.forEachArg([&](const osc::OscArgView &a) {
        ++count;
        EXPECT_TRUE(inside(a.bytes, data)) << "tag " << a.tag;
        if (a.tag == 's' && !osc::isValidUtf8(a.bytes)) { // one character per byte
            EXPECT_EQ(a.toValue().toString().size(), qsizetype(a.bytes.size()));
        }
        for (char c : a.bytes) // every byte a view claims must be readable
            touched += static_cast<unsigned char>(c);
    });
    EXPECT_EQ(count, view.argCount());
    EXPECT_EQ(owned.args.size(), view.argCount());
    EXPECT_EQ(owned.address, view.addressString());
    g_touched = touched;
    return true;
}

// Walks a bundle as the link does, descending into nested bundles; returns the messages decoded.
int checkBundle(std::span<const char> data, int depth = 0)
{
    int decoded = 0;
    size_t covered = size_t(osc::kBundleHeaderBytes);
    osc::forEachBundleElement(data, [&](std::span<const char> element) {
        EXPECT_FALSE(element.empty());
        EXPECT_EQ(element.data(), data.data() + covered + 4); // elements follow each other
        EXPECT_LE(element.data() + element.size(), data.data() + data.size());
        covered = size_t(element.data() + element.size() - data.data());
        if (osc::isBundle(element))
            decoded += depth < 4 ? checkBundle(element, depth + 1) : 0;
        else
            decoded += checkMessage(element, osc::BlobPadding::padded) ? 1 : 0;
    });
    return decoded;
}

} // namespace

TEST(OscDecoderRobustness, MutatedDatagramsDecodeOrFailCleanly)
{
    const std::vector<Bytes> corpus = seeds();
    Mutator mutator(20240611);
    int messages = 0;
    int failures = 0;
    int bundleMessages = 0;
    for (int round = 0; round < 20000 && !::testing::Test::HasFailure(); ++round) {
        Bytes d = corpus[size_t(round) % corpus.size()];
        for (size_t n = 1 + mutator.below(3); n > 0; --n)
            mutator.mutate(d);
        const ExactCopy copy(d);
        if (osc::isBundle(copy.span())) {
            bundleMessages += checkBundle(copy.span());
            continue;
        }
        for (auto blobs : {osc::BlobPadding::padded, osc::BlobPadding::unpadded}) {
            if (checkMessage(copy.span(), blobs))
                ++messages;
            else
                ++failures;
        }
    }
    // The mutations must exercise both outcomes, or the loop above proves little.
    EXPECT_GT(messages, 2000);
    EXPECT_GT(failures, 2000);
    EXPECT_GT(bundleMessages, 1000);
}

TEST(OscDecoderRobustness, TruncatedBundleYieldsTheElementsThatFit)
{
    std::vector<QByteArray> messages;
    for (int i = 0; i < 5; ++i)
        messages.push_back(osc::encodeMessage(QStringLiteral("/m/%1").arg(i), OscArgs{i, QString(i, u'x')}));
    const QByteArray bundle = osc::encodeBundle(messages);
    for (qsizetype cut = 0; cut <= bundle.size(); ++cut) {
        const ExactCopy copy(Bytes(bundle.begin(), bundle.begin() + cut));
        // Only what isBundle accepts reaches the walk, as in the link.
        ASSERT_EQ(osc::isBundle(copy.span()), cut >= osc::kBundleHeaderBytes);
        if (!osc::isBundle(copy.span()))
            continue;
        std::vector<QByteArray> seen;
        osc::forEachBundleElement(copy.span(), [&](std::span<const char> e) {
            seen.emplace_back(e.data(), qsizetype(e.size()));
        });
        qsizetype end = osc::kBundleHeaderBytes;
        size_t fitting = 0;
        while (fitting < messages.size() && end + 4 + messages[fitting].size() <= cut)
            end += 4 + messages[fitting++].size();
        ASSERT_EQ(seen.size(), fitting) << "cut at " << cut;
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i], messages[i]);
    }
}

TEST(OscDecoderRobustness, RandomMessagesRoundTrip)
{
    std::mt19937 rng(77);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    auto ascii = [&](int maxLength, bool forAddress) {
        QString s;
        for (int i = below(maxLength + 1); i > 0; --i) {
            char16_t c = char16_t(0x20 + below(0x5F)); // printable ASCII
            if (forAddress && (c == u'#' || c == u'*' || c == u',' || c == u'?'))
                c = u'_';
            s += QChar(c);
        }
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        const QString address = u'/' + ascii(24, true);
        OscArgs args;
        OscArgs expected;
        for (int n = below(7); n > 0; --n) {
            switch (below(5)) {
            case 0: {
                const auto i = qint32(std::uniform_int_distribution<qint64>(INT32_MIN, INT32_MAX)(rng));
                args << OscValue(i);
                expected << OscValue(i);
                break;
            }
            case 1: {
                const double d = std::uniform_real_distribution<double>(-1e6, 1e6)(rng);
                args << OscValue(d);
                expected << OscValue(double(float(d))); // the wire carries float32
                break;
            }
            case 2: {
                const QString s = ascii(20, false);
                args << OscValue(s);
                expected << OscValue(s);
                break;
            }
            case 3: {
                QByteArray b(below(12), Qt::Uninitialized);
                for (char &c : b)
                    c = char(below(256));
                args << OscValue(b);
                expected << OscValue(b);
                break;
            }
            default: {
                const bool v = below(2) == 1;
                args << OscValue(v);
                expected << OscValue(v);
                break;
            }
            }
        }
        const QByteArray bytes = osc::encodeMessage(address, args);
        ASSERT_EQ(bytes.size(), osc::encodedMessageSize(address, args));
        const ExactCopy copy(bytesOf(bytes));
        OscMessage decoded;
        QString error;
        // The writer leaves blobs unpadded; the simulated device reads them that way.
        ASSERT_TRUE(osc::decodeMessage(copy.span(), decoded, &error, osc::BlobPadding::unpadded))
            << error.toStdString() << " for " << bytes.toHex().toStdString();
        EXPECT_EQ(decoded.address, address);
        ASSERT_EQ(decoded.args, expected) << bytes.toHex().toStdString();
    }
}

TEST(OscDecoderRobustness, RefusedAddressLeavesTheOutputAsItWas)
{
    // The writer checks the address while copying it; a refusal must undo the copy. Lengths cover
    // the short, the 8-unit and the overlapping-tail paths, reserved characters every position.
    const QByteArray before = osc::encodeMessage(u"/before", OscArgs{1});
    for (int length = 2; length <= 40; ++length) {
        for (int at = 1; at < length; ++at) {
            for (char16_t reserved : {u'#', u'*', u',', u'?'}) {
                QString address = u'/' + QString(length - 1, u'a');
                address[at] = QChar(reserved);
                for (const OscArgs &args : {OscArgs{0.5}, OscArgs{OscValue()}}) {
                    QByteArray out = before;
                    try {
                        osc::appendMessage(out, address, args);
                        ADD_FAILURE() << "accepted " << address.toStdString();
                    } catch (const OscBuildError &e) {
                        EXPECT_EQ(e.message(), QStringLiteral("Invalid address: ") + address);
                    }
                    ASSERT_EQ(out, before) << address.toStdString();
                }
            }
        }
    }
}
