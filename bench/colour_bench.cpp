// The .cube work that runs on the interface thread between awaits: baking a send's colour page
// into the 33-point lattice and writing it as text (export), reading a 33-point file and packing
// the device's 17-point blob (import). For scale, OpenColorIO baking a cube of the same size from a
// CDL in a python3 process of its own: the whole process (what a user waits for when a tool is run
// for it) and, as reported by the process, the bake inside it.

#include "colour/color_page_cube.h"
#include "colour/lut3d_blob.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Every control away from neutral, so each lattice point takes the longest path.
CubeLut gradedPage()
{
    PictureKnobs knobs{0.55, 0.6, 0.7, 25};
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

// Each iteration allocates the lattice and the text afresh (about 1.8 MB) and frees them, as one
// export does; glibc hands that much memory back to the system on free, so every iteration also
// pays the first touch of those pages. compose33 + format33 is the work without it.
void composeAndFormat33(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(gradedPage().format());
    state.SetLabel("target <= 5 ms");
}
BENCHMARK(composeAndFormat33)->Unit(benchmark::kMillisecond);

void compose33(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(gradedPage());
}
BENCHMARK(compose33)->Unit(benchmark::kMillisecond);

void format33(benchmark::State &state)
{
    const CubeLut lut = gradedPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(lut.format());
}
BENCHMARK(format33)->Unit(benchmark::kMillisecond);

void parse33(benchmark::State &state)
{
    const QByteArray text = gradedPage().format();
    for (auto _ : state)
        benchmark::DoNotOptimize(CubeLut::parse(QByteArrayView(text)));
    state.SetLabel("target <= 2 ms");
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(parse33)->Unit(benchmark::kMillisecond);

void packLut3dBlob33(benchmark::State &state)
{
    const CubeLut lut = gradedPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(packLut3dBlob(lut, QStringLiteral("graded")));
}
BENCHMARK(packLut3dBlob33)->Unit(benchmark::kMillisecond);

// Debian's OpenColorIO module is installed for Debian's own interpreter, not for one found earlier
// on PATH.
QString python3()
{
    const QString system = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return system.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : system;
}

// Bakes a 33-point cube of a CDL to text, as our export does, and prints the milliseconds the bake
// itself took.
const char kOcioBake[] = R"(
import time, PyOpenColorIO as ocio
config = ocio.Config.CreateRaw()
config.addColorSpace(ocio.ColorSpace(name="scene"))
graded = ocio.ColorSpace(name="graded")
graded.setTransform(ocio.CDLTransform(slope=[1.1, 0.9, 0.8], offset=[0.02, -0.01, 0.03],
                                      power=[1.2, 0.9, 1.0], sat=0.8), ocio.COLORSPACE_DIR_FROM_REFERENCE)
config.addColorSpace(graded)
start = time.perf_counter()
text = ocio.Baker(config, "iridas_cube", "scene", "graded", cubeSize=33).bake()
print((time.perf_counter() - start) * 1000, len(text))
)";

// One python3 process per iteration, timed by the wall clock (its CPU time is not ours). A program
// that prints how long its bake took has that reported beside.
void runPython(benchmark::State &state, const char *program, bool reportsBake)
{
    const QString python = python3();
    double insideMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QProcess process;
        process.start(python, {QStringLiteral("-c"), QString::fromLatin1(program)});
        const bool ok = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
                        && process.exitCode() == 0;
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!ok) {
            state.SkipWithError("python3 with PyOpenColorIO did not run: run scripts/setup");
            return;
        }
        insideMs += process.readAllStandardOutput().split(' ').value(0).toDouble();
    }
    if (reportsBake)
        state.counters["bake_inside_ms"] = benchmark::Counter(insideMs / double(state.iterations()));
}

void ocioBakeProcess33(benchmark::State &state)
{
    runPython(state, kOcioBake, true);
    state.SetLabel("OpenColorIO, python3 process: start, import, bake 33^3 to text, exit");
}
BENCHMARK(ocioBakeProcess33)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void ocioImportOnly(benchmark::State &state)
{
    runPython(state, "import PyOpenColorIO", false);
    state.SetLabel("python3 process: start, import OpenColorIO, exit");
}
BENCHMARK(ocioImportOnly)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
