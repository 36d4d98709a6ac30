// Wire bytes are checked against literal byte strings, not against our own encoder: the device's
// dialect (unpadded blobs, float32 only, one byte per UTF-16 unit) must not drift.

#include "link/osc_error.h"
#include "link/osc_reader.h"
#include "link/osc_writer.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Holds the OSC writer and reader to literal hex datagrams rather than to each other's output.
// Encoder cases compare encodeMessage or encodeBundle bytes with hexBytes strings. Decoder cases
// feed literal datagrams and compare the address, the arguments or the exact error text. The
// helpers below wrap the codec calls and assert success or failure themselves, so a case whose
// outcome flips fails at its own line. Blob padding is the one setting that differs by direction:
// this writer leaves blobs unpadded, the device pads them, and both are read back.
QByteArray encode(const QString &address, const OscArgs &args = {})
{
    return osc::encodeMessage(address, args);
}

// Decodes with the default blob padding and reports the decoder's text on failure; even then it
// returns whatever arguments m holds.
OscArgs decodeArgs(const QByteArray &bytes)
{
    OscMessage m;
    QString error;
    EXPECT_TRUE(osc::decodeMessage({bytes.constData(), size_t(bytes.size())}, m, &error)) << error.toStdString();
    return m.args;
}

// Returns the reason a decode refused the bytes; the error tests compare this text verbatim.
QString decodeError(const QByteArray &bytes)
{
    OscMessage m;
    QString error;
    EXPECT_FALSE(osc::decodeMessage({bytes.constData(), size_t(bytes.size())}, m, &error));
    return error;
}

} // namespace

TEST(OscWriter, EncodesLiteralMessages)
{
    struct Case {
        const char *name;
        QString address;
        OscArgs args;
        const char *hex;
    };
    // Worked cases: 0.1 becomes the four-byte float32 3DCCCCCD; the tag string ",TF" pads to
    // 2C544600 with no argument bytes after it; 0x1CBF43926 keeps only CBF43926; the blob's size 3
    // is followed by its three bytes and nothing more.
    const Case cases[] = {
        {"keep-alive", "/ack", {}, "2F61636B 00000000 2C000000"},
        {"handshake", "/sync", {}, "2F73796E 63000000 2C000000"},
        {"double as float32", "/x", {0.1}, "2F780000 2C660000 3DCCCCCD"},
        {"booleans carry no bytes", "/x", {true, false}, "2F780000 2C544600"},
        {"int and unpadded blob", "/x", {300, QByteArray("\x01\x02\x03", 3)},
         "2F780000 2C696200 0000012C 00000003 010203"},
        {"string padding", "/x", {QString("abcd")}, "2F780000 2C730000 61626364 00000000"},
        {"integer keeps low 32 bits", "/x", {qint64(0x1CBF43926)}, "2F780000 2C690000 CBF43926"},
        {"UTF-16 units travel as their low byte", QString::fromUtf8("/\xC3\xA9"), {}, "2FE90000 2C000000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(encode(c.address, c.args).toHex(), hexBytes(c.hex).toHex()) << c.name;
}

TEST(OscWriter, RefusesInvalidAddressesAndValues)
{
    // Covers the empty address, one without a leading slash, and each reserved character # * , ?;
    // a space is allowed.
    for (const char *bad : {"", "x", "/a#", "/a*", "/a,b", "/a?"}) {
        try {
            encode(QString::fromLatin1(bad));
            ADD_FAILURE() << "accepted " << bad;
        } catch (const OscBuildError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Invalid address: ") + QString::fromLatin1(bad));
        }
    }
    EXPECT_NO_THROW(encode("/with space"));
    try {
        // A default-constructed OscValue is Null, which the writer refuses to encode.
        encode("/x", {OscValue()});
        ADD_FAILURE();
    } catch (const OscBuildError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unsupported codec type: Null"));
    }
}

TEST(OscWriter, BundleLayout)
{
    const QByteArray a = encode("/a");
    const QByteArray bundle = osc::encodeBundle(std::vector<QByteArray>{a});
    // The bundle header is "#bundle" plus its NUL, then the time tag 1, then each element as a
    // 4-byte size (8 here) and its bytes.
    EXPECT_EQ(bundle.toHex(), hexBytes("2362756E646C6500 0000000000000001 00000008 2F610000 2C000000").toHex());
}

TEST(OscReader, DecodesEveryAcceptedTag)
{
    // i, f, d, s, b (padded as OSC 1.0 defines), T, F
    const QByteArray bytes = hexBytes("2F780000 2C696664 73625446 00000000"
                                      "FFFFFFFE 3E800000 3FF8000000000000 68690000 00000002 AABB0000");
    const OscArgs args = decodeArgs(bytes);
    ASSERT_EQ(args.size(), 7);
    EXPECT_EQ(args[0], OscValue(-2));
    EXPECT_EQ(args[1], OscValue(0.25));
    EXPECT_EQ(args[2], OscValue(1.5));
    EXPECT_EQ(args[3], OscValue("hi"));
    EXPECT_EQ(args[4], OscValue(QByteArray("\xAA\xBB", 2)));
    EXPECT_EQ(args[5], OscValue(true));
    EXPECT_EQ(args[6], OscValue(false));
}

TEST(OscReader, AcceptsItsOwnUnpaddedTrailingBlob)
{
    const OscArgs args = decodeArgs(encode("/x", {7, QByteArray("abc")}));
    ASSERT_EQ(args.size(), 2);
    EXPECT_EQ(args[1], OscValue(QByteArray("abc")));
}

TEST(OscReader, EachSideReadsTheOthersBlobs)
{
    // The blob comes first so that its padding decides where the int starts; a reader expecting
    // the wrong padding would misplace the 7.
    const OscArgs args{QByteArray("abc"), 7};
    const QByteArray fromController = encode("/x", args);
    OscMessage m;
    ASSERT_TRUE(osc::decodeMessage({fromController.constData(), size_t(fromController.size())}, m, nullptr,
                                   osc::BlobPadding::unpadded));
    EXPECT_EQ(m.args, args);

    // The padded blob "abc" gains one zero byte before the int, as the hex shows.
    const QByteArray fromDevice = osc::encodeMessage(u"/x", args, osc::BlobPadding::padded);
    EXPECT_EQ(fromDevice.toHex(), hexBytes("2F780000 2C626900 00000003 61626300 00000007").toHex());
    EXPECT_EQ(decodeArgs(fromDevice), args);
}

// Valid UTF-8 reads as UTF-8; anything else one character per byte, the way the controller writes
// text, so a device's echo of "é" (the single byte E9) is not lost.
TEST(OscReader, ReadsTextAsUtf8WhereValidElseOneCharacterPerByte)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QString address;
        QString text;
    };
    // F6 and a lone C3 are not valid UTF-8, and neither is ED A0 80, an encoded surrogate. Each of
    // these whole strings is read one character per byte. The address follows the same rule.
    const Case cases[] = {
        {"byte F6", hexBytes("2F780000 2C730000 68656C6C 6F2077F6 726C6400"), "/x",
         QString::fromUtf8("hello w\u00f6rld")},
        {"UTF-8 stays UTF-8", hexBytes("2F780000 2C730000 77C3B672 6C640000"), "/x", QString::fromUtf8("w\u00f6rld")},
        {"lead byte at the end", hexBytes("2F780000 2C730000 61C30000"), "/x", QString::fromUtf8("a\u00c3")},
        {"encoded surrogate", hexBytes("2F780000 2C730000 EDA08000"), "/x", QString::fromLatin1("\xED\xA0\x80")},
        {"address", hexBytes("2FE974E9 00000000 2C730000 E9000000"), QString::fromUtf8("/\u00e9t\u00e9"),
         QString::fromUtf8("\u00e9")},
    };
    for (const Case &c : cases) {
        OscMessage m;
        ASSERT_TRUE(osc::decodeMessage({c.bytes.constData(), size_t(c.bytes.size())}, m)) << c.name;
        EXPECT_EQ(m.address, c.address) << c.name;
        EXPECT_EQ(m.args, OscArgs{c.text}) << c.name;
    }
}

TEST(OscReader, RejectsMalformedMessages)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QString error;
    };
    // FFFFFFFF is read as a signed size, -1. A datagram without the NUL that ends its address
    // counts as truncated, and so does an empty one.
    const Case cases[] = {
        {"unsupported tag h", hexBytes("2F780000 2C680000 0000000000000001"), "Unsupported codec typeTag: h"},
        {"invalid address", hexBytes("2F782A00 2C000000"), "Invalid address: /x*"},
        {"address without slash", hexBytes("78000000 2C000000"), "Invalid address: x"},
        {"int cut short", hexBytes("2F780000 2C690000 0000"), "Truncated OSC message"},
        {"blob longer than the datagram", hexBytes("2F780000 2C620000 00000010 0102"), "Truncated OSC message"},
        {"negative blob size", hexBytes("2F780000 2C620000 FFFFFFFF"), "Negative blob size"},
        {"no terminator", QByteArray("/abc"), "Truncated OSC message"},
        {"empty datagram", QByteArray(), "Truncated OSC message"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decodeError(c.bytes), c.error) << c.name;
}

TEST(OscValueText, FormatsNumbersForHumans)
{
    // Whole numbers keep ".0", so the text still reads as a float.
    EXPECT_EQ(formatDouble(60.0), "60.0");
    EXPECT_EQ(formatDouble(0.25), "0.25");
    EXPECT_EQ(OscValue(double(0.1f)).text(), "0.1"); // a received float32 reads as typed
    // Blob text is lowercase hex without separators.
    EXPECT_EQ(OscValue(QByteArray("\x0a\x0b", 2)).text(), "0a0b");
    EXPECT_EQ(oscArgsListText({1, "x", true}), "[1, x, true]");
}
