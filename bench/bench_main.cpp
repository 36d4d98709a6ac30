// Runs every benchmark (Google Benchmark flags apply, e.g. --benchmark_repetitions=5 or
// --benchmark_filter=encode), then prints how our codec compares with oscpack and liblo.
// A QCoreApplication is needed by the link benchmark's sockets.

#include "bench_table.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printComparison(reporter);
    benchmark::Shutdown();
    return 0;
}
