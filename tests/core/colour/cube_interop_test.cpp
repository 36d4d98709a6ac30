// Our .cube files against OpenColorIO, the colour-management library that grading and compositing
// tools read and bake LUTs with: it must read an exported colour page to the values our sampler
// gives, and a cube it bakes must come through our parser and into the device's blob to the values
// it computes itself. OpenColorIO runs in python3 (tests/core/colour/ocio_cube.py); scripts/setup
// installs both, so a missing one fails here with what to do instead of skipping.

#include "colour/color_page_cube.h"
#include "colour/lut3d_blob.h"
#include "colour/lut3d_protocol.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct OcioRun {
    bool ok = false;
    QByteArray out;
    QString error;
};

// Debian's OpenColorIO module is installed for Debian's own interpreter; a python3 found earlier on
// PATH (pyenv, a virtual environment) would not see it.
QString python3()
{
    const QString system = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return system.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : system;
}

OcioRun runOcio(const QStringList &args, const QByteArray &input = {})
{
    const QString python = python3();
    if (python.isEmpty())
        return {false, {}, QStringLiteral("python3 not found: run scripts/setup")};
    QProcess process;
    process.start(python, QStringList{QStringLiteral(DELVO_OCIO_CUBE_SCRIPT)} + args);
    if (!process.waitForStarted(10000))
        return {false, {}, python + QStringLiteral(" did not start (run scripts/setup): ") + process.errorString()};
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return {false, {}, QStringLiteral("OpenColorIO's helper did not finish within 30 s")};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {false, {}, QString::fromUtf8(process.readAllStandardError())};
    return {true, process.readAllStandardOutput(), {}};
}

QByteArray asLines(const std::vector<Rgb> &points)
{
    QByteArray text;
    for (const Rgb &p : points)
        text += QByteArray::number(p[0], 'g', 17) + ' ' + QByteArray::number(p[1], 'g', 17) + ' '
                + QByteArray::number(p[2], 'g', 17) + '\n';
    return text;
}

std::vector<Rgb> fromLines(const QByteArray &text)
{
    std::vector<Rgb> values;
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 3)
            values.push_back({fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble()});
    }
    return values;
}

// Every control of the page away from neutral, so the lattice is curved and mixes channels.
CubeLut gradedColorPage()
{
    PictureKnobs knobs;
    knobs.brightness = 0.55;
    knobs.contrast = 0.6;
    knobs.saturation = 0.7;
    knobs.hue = 25;
    GradeZones zones = defaultGradeZones();
    zones[0].lift = 0.05;
    zones[0].shiftX = 0.1;
    zones[1].contrast = 0.6;
    zones[1].saturation = 0.4;
    zones[2].shiftY = -0.1;
    const Lut1D curveR = Lut1D::fromPoints({{0, 0.05}, {0.3, 0.2}, {0.7, 0.85}, {1, 0.95}});
    const Lut1D curveG = Lut1D::fromPoints({{0, 0}, {0.5, 0.6}, {1, 1}});
    const Lut1D curveB = Lut1D::fromPoints({{0.1, 0}, {1, 0.9}});
    return composeColorCube(zones, knobs, curveR, curveG, curveB, QStringLiteral("DELVO send 1 color page"));
}

quint16 wordAt(const QByteArray &blob, qsizetype offset) { return qFromLittleEndian<quint16>(blob.constData() + offset); }

} // namespace

TEST(CubeInterop, OpenColorIOReadsOurExportToTheValuesWeSample)
{
    const CubeLut lut = gradedColorPage();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("page.cube")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lut.format());
    file.close();

    // Corners, a point beyond each face (both clamp to the cube), then anywhere inside.
    std::vector<Rgb> points{{0, 0, 0}, {1, 1, 1}, {1, 0, 0.5}, {-0.2, 1.3, 0.5}, {0.4, -1, 2}};
    QRandomGenerator random(20240611);
    while (points.size() < 400)
        points.push_back({random.generateDouble(), random.generateDouble(), random.generateDouble()});

    const OcioRun run = runOcio({QStringLiteral("apply"), file.fileName()}, asLines(points));
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    const std::vector<Rgb> theirs = fromLines(run.out);
    ASSERT_EQ(theirs.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Rgb ours = lut.sample(points[i][0], points[i][1], points[i][2]);
        for (std::size_t c = 0; c < 3; ++c)
            ASSERT_NEAR(theirs[i][c], ours[c], 1e-5)
                << "at (" << points[i][0] << ", " << points[i][1] << ", " << points[i][2] << "), channel " << c;
    }
}

TEST(CubeInterop, CubesBakedByOpenColorIOImportAndPackToItsValues)
{
    using lut3d_protocol::kLatticePoints;
    using lut3d_protocol::kMaxCode;
    // The device's 17 points fall on lattice points of both sizes (16 divides 32 and 64), so the
    // blob holds the baked values themselves and can be held to the grade within a code.
    std::vector<Rgb> devicePoints;
    for (int b = 0; b < kLatticePoints; ++b)
        for (int g = 0; g < kLatticePoints; ++g)
            for (int r = 0; r < kLatticePoints; ++r)
                devicePoints.push_back({r / 16.0, g / 16.0, b / 16.0});
    const OcioRun graded = runOcio({QStringLiteral("grade")}, asLines(devicePoints));
    ASSERT_TRUE(graded.ok) << graded.error.toStdString();
    const std::vector<Rgb> expected = fromLines(graded.out);
    ASSERT_EQ(expected.size(), devicePoints.size());

    for (const int size : {33, 65}) {
        SCOPED_TRACE(size);
        const OcioRun baked = runOcio({QStringLiteral("bake"), QString::number(size)});
        ASSERT_TRUE(baked.ok) << baked.error.toStdString();
        const CubeLut lut = CubeLut::parse(QByteArrayView(baked.out));
        ASSERT_EQ(lut.size, size);

        // A few lattice entries against the grade at their inputs: corners, and entries off every
        // diagonal, so an axis read in the wrong order shows.
        const int e = size - 1;
        const std::array<int, 3> entries[] = {{0, 0, 0}, {e, e, e}, {e, 0, 0}, {0, 0, e}, {1, 2, 3}, {e, 5, e / 2}, {e / 3, 2 * e / 3, e - 2}};
        std::vector<Rgb> inputs;
        for (const auto &[i, j, k] : entries)
            inputs.push_back({double(i) / e, double(j) / e, double(k) / e});
        const OcioRun atEntries = runOcio({QStringLiteral("grade")}, asLines(inputs));
        ASSERT_TRUE(atEntries.ok) << atEntries.error.toStdString();
        const std::vector<Rgb> gradedEntries = fromLines(atEntries.out);
        ASSERT_EQ(gradedEntries.size(), inputs.size());
        for (std::size_t n = 0; n < inputs.size(); ++n) {
            const auto &[i, j, k] = entries[n];
            const std::size_t at = std::size_t(i + size * (j + size * k)) * 3;
            for (std::size_t c = 0; c < 3; ++c)
                EXPECT_NEAR(lut.data[at + c], gradedEntries[n][c], 1e-5) << "entry " << i << ", " << j << ", " << k;
        }

        const QByteArray blob = packLut3dBlob(lut, QStringLiteral("baked"));
        ASSERT_EQ(blob.size(), lut3d_protocol::kBlobBytes);
        for (std::size_t n = 0; n < devicePoints.size(); ++n) {
            const Rgb sampled = lut.sample(devicePoints[n][0], devicePoints[n][1], devicePoints[n][2]);
            for (std::size_t c = 0; c < 3; ++c) {
                const int word = wordAt(blob, lut3d_protocol::kHeaderBytes + qsizetype(n * 3 + c) * 2);
                ASSERT_EQ(word, std::lround(std::clamp(sampled[c], 0.0, 1.0) * kMaxCode)) << "point " << n;
                // Half a code of rounding, and a hair for the six decimals of the file.
                ASSERT_NEAR(word, std::clamp(expected[n][c], 0.0, 1.0) * kMaxCode, 0.51) << "point " << n << ", channel " << c;
            }
        }
    }
}
