// .cube files from other tools: what parses, what fails with which words, and what we write back.

#include "colour/cube_lut.h"

#include <QList>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>

namespace {

QByteArray cubeOfSize2(int dataLines, const QByteArray &head = "LUT_3D_SIZE 2\n")
{
    QByteArray text = head;
    for (int i = 0; i < dataLines; ++i)
        text += QByteArray::number(i % 2) + " 0.5 " + QByteArray::number(i / 4) + "\n";
    return text;
}

QString parseError(const QByteArray &text)
{
    try {
        CubeLut::parse(QByteArrayView(text));
    } catch (const CubeFormatError &e) {
        return e.message();
    }
    return {};
}

CubeLut randomLut(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    CubeLut lut;
    lut.size = size;
    lut.title = QStringLiteral("random");
    for (int i = 0; i < size * size * size * 3; ++i)
        lut.data.push_back(random.generateDouble());
    return lut;
}

} // namespace

TEST(CubeLut, RefusesWithTheWordsTheUserSees)
{
    const struct {
        const char *what;
        QByteArray text;
        QString message;
    } cases[] = {
        {"one data line short", cubeOfSize2(7), "bad .cube: size 2, 21 values (want 24)"},
        {"no size", "0 0 0\n", "bad .cube: size 0, 3 values (want 0)"},
        {"size 1", cubeOfSize2(1, "LUT_3D_SIZE 1\n"), "bad .cube: size 1, 3 values (want 3)"},
        {"a huge size", cubeOfSize2(8, "LUT_3D_SIZE 99999\n"), "bad .cube: size 99999, 24 values (want 2999910000899997)"},
        {"a 1D table", "LUT_1D_SIZE 1024\n0 0 0\n", "1D .cube files are not supported"},
        {"a word among the numbers", cubeOfSize2(7) + "0.1 zero 0.3\n", "Invalid double"},
        {"a number run into a word", cubeOfSize2(7) + "0.1 0.2 0.3x\n", "Invalid double"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseError(c.text), c.message) << c.what;
}

TEST(CubeLut, AnUnreadableDomainLeavesTheDefault)
{
    const CubeLut lut = CubeLut::parse(QByteArrayView(cubeOfSize2(8, "LUT_3D_SIZE 2\nDOMAIN_MAX 1023x 1 1\n")));
    EXPECT_EQ(lut.data[3], 1.0) << "values still taken against the domain 0..1";
}

TEST(CubeLut, ReadsWhatGradingToolsWrite)
{
    const QByteArray text = "# made elsewhere\r\n"
                            "title \"Warm \"look\"\"\r\n"
                            "lut_3d_size 2\r\n"
                            "DOMAIN_MIN 0 0 0\n"
                            "Domain_Max 1023 1023 1023\n"
                            "LUT_3D_INPUT_RANGE 0 1\n" // a keyword we do not know: skipped
                            "\n"
                            "   0 0 0\n1023 0 0\n0 1023 0\n1023 1023 0\n"
                            "0 0 1023\n1023 0 1023\n0 1023 1023\n1023 +1023 1.023e3\n";
    const CubeLut lut = CubeLut::parse(QByteArrayView(text));
    EXPECT_EQ(lut.size, 2);
    EXPECT_EQ(lut.title, QStringLiteral("Warm \"look\""));
    ASSERT_EQ(lut.data.size(), 24u);
    EXPECT_EQ(lut.data[3], 1.0) << "normalised from the 0..1023 domain";
    EXPECT_EQ(lut.data[23], 1.0);
    EXPECT_EQ(lut.data[0], 0.0);
}

TEST(CubeLut, FormatsSixDecimalsAndReadsItsOwnOutputBack)
{
    CubeLut untitled = randomLut(3, 5);
    untitled.title.clear();
    const QByteArray text = untitled.format();
    EXPECT_TRUE(text.startsWith("# Exported by DELVO Controller\nLUT_3D_SIZE 3\n")) << "no TITLE line";
    EXPECT_EQ(text.count('\n'), 2 + 27);

    const CubeLut lut = randomLut(5, 9);
    const CubeLut back = CubeLut::parse(QByteArrayView(lut.format()));
    EXPECT_EQ(back.title, lut.title);
    ASSERT_EQ(back.data.size(), lut.data.size());
    for (std::size_t i = 0; i < lut.data.size(); ++i)
        ASSERT_NEAR(back.data[i], lut.data[i], 5e-7) << i;
}

TEST(CubeLut, WritesOddValuesAsTheyHaveAlwaysBeenWritten)
{
    CubeLut lut;
    lut.size = 2;
    lut.data.assign(24, 0.25);
    lut.data[0] = std::numeric_limits<double>::quiet_NaN();
    lut.data[1] = -0.0;
    lut.data[2] = 1e21;
    lut.data[3] = -0.0000001;
    lut.data[4] = 2.5e22;
    lut.data[5] = 1.5;
    const QList<QByteArray> lines = lut.format().split('\n');
    EXPECT_EQ(lines[2], "NaN 0.000000 1e+21");
    EXPECT_EQ(lines[3], "-0.000000 2.5e+22 1.500000");
}

TEST(CubeLut, SamplesTheLatticeExactlyAtItsPointsAndBlendsBetween)
{
    const CubeLut lut = randomLut(4, 3);
    auto entry = [&](int i, int j, int k) {
        const std::size_t at = std::size_t(i + 4 * (j + 4 * k)) * 3;
        return std::array<double, 3>{lut.data[at], lut.data[at + 1], lut.data[at + 2]};
    };
    EXPECT_EQ(lut.sample(0, 0, 0), entry(0, 0, 0));
    EXPECT_EQ(lut.sample(1, 1, 1), entry(3, 3, 3));
    EXPECT_EQ(lut.sample(2, -1, 7), entry(3, 0, 3)) << "clamped to the cube";
    EXPECT_EQ(lut.sample(1.0 / 3, 2.0 / 3, 1.0 / 3), entry(1, 2, 1));
    const auto half = lut.sample(0.5 / 3, 0, 0);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(half[std::size_t(c)], (entry(0, 0, 0)[std::size_t(c)] + entry(1, 0, 0)[std::size_t(c)]) / 2, 1e-12);
}

// The export writes its six decimals without the standard library's digit generation below 2^32;
// the text must stay what std::to_chars writes, rounding from the exact binary value, ties to even.
TEST(CubeLut, WritesSixDecimalsAsTheStandardLibraryRoundsThem)
{
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0.0078125, "0.007812"},         // 2^-7: an exact tie, kept even
        {0.0234375, "0.023438"},         // 3 * 2^-7: an exact tie, rounded up to even
        {0.0000005, "0.000000"},         // just below half a millionth in binary
        {0.0000015, "0.000002"},         // just above
        {-0.0000001, "-0.000000"},       // the sign stays on a value that rounds to zero
        {0.9999995, "1.000000"},         // carries into the whole part
        {4294967295.9999995, "4294967296.000000"},
        {4294967296.0, "4294967296.000000"}, // 2^32 and up: the standard library's path
        {5e-324, "0.000000"},            // the least subnormal
        {123.456789012, "123.456789"},
    };
    CubeLut lut;
    lut.size = 2;
    lut.data.assign(24, 0);
    for (const auto &c : cases) {
        lut.data[0] = c.value;
        EXPECT_EQ(lut.format().split('\n')[2].toStdString(), std::string(c.text) + " 0.000000 0.000000");
    }

    // Values of every magnitude a LUT may hold, against std::to_chars itself.
    QRandomGenerator random(17);
    lut.data.clear();
    for (int i = 0; i < 3 * 7000; ++i)
        lut.data.push_back(std::ldexp(random.generateDouble() - 0.5, random.bounded(-40, 34)));
    const QList<QByteArray> lines = lut.format().split('\n');
    for (std::size_t i = 0; i < lut.data.size(); ++i) {
        char expected[64];
        const auto end = std::to_chars(expected, expected + sizeof expected, lut.data[i], std::chars_format::fixed, 6).ptr;
        const QList<QByteArray> fields = lines[qsizetype(2 + i / 3)].split(' ');
        ASSERT_EQ(fields[qsizetype(i % 3)].toStdString(), std::string(expected, end)) << lut.data[i];
    }
}

// Plain decimals are read without the standard library's general routine; every value must still be
// the double std::from_chars gives, to the bit (a signed zero too), and anything else goes to it.
TEST(CubeLut, ReadsNumbersAsTheStandardLibraryDoes)
{
    QList<QByteArray> tokens = {"-0", "-0.000000", "00.25", "5.", ".5", "-.5", "1e-3", "9007199254740992",
                                "9007199254740993", "0.9007199254740993", "1234567890123456789",
                                "12345678901234567890", "0.1234567890123456789"};
    QRandomGenerator random(23);
    while (tokens.size() < 3000 || tokens.size() % 24 != 0) {
        const double v = (random.generateDouble() - 0.1) * std::pow(10.0, random.bounded(-3, 12));
        tokens.append(QByteArray::number(v, 'f', random.bounded(0, 21))); // beyond 19 digits too
    }
    // Eight lines at a time, as a 2-point lattice.
    for (qsizetype first = 0; first < tokens.size(); first += 24) {
        QByteArray text = "LUT_3D_SIZE 2\n";
        for (qsizetype i = first; i < first + 24; i += 3)
            text += tokens[i] + ' ' + tokens[i + 1] + ' ' + tokens[i + 2] + '\n';
        const CubeLut lut = CubeLut::parse(QByteArrayView(text));
        for (qsizetype i = 0; i < 24; ++i) {
            const QByteArray &token = tokens[first + i];
            double expected = 0;
            std::from_chars(token.constData(), token.constData() + token.size(), expected);
            ASSERT_EQ(std::bit_cast<quint64>(lut.data[std::size_t(i)]), std::bit_cast<quint64>(expected)) << token.constData();
        }
    }
}
