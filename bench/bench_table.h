#pragma once
// A console reporter that also keeps every benchmark's CPU time, and the comparison table printed
// after the run.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override;

    // CPU nanoseconds per iteration: the median over repetitions when there were several.
    std::optional<double> nanoseconds(const std::string &name) const;
    int repetitions() const { return _repetitions; }

private:
    std::map<std::string, std::vector<double>> _iterations;
    std::map<std::string, double> _medians;
    int _repetitions = 1;
};

void printComparison(const CollectingReporter &results);

} // namespace bench
