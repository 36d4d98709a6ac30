/*
 * Prints each run as the console reporter would, and keeps its CPU time in nanoseconds per
 * iteration, either as a repetition median or as one sample per run. printComparison then looks
 * these times up by names of the form "operation/message/codec" and lays out our codec against
 * oscpack and liblo, the extra link figures, and a met or missed line for each target. The names
 * built here have to match the Name() strings the benchmark files register, or the cell shows "-".
 */
#include "bench_table.h"

#include <algorithm>
#include <cstdio>

namespace bench {

void CollectingReporter::ReportRuns(const std::vector<Run> &runs)
{
    // Forwarding first keeps the usual console output; the collection below only adds to it.
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        // A run that called SkipWithError records no time, so its benchmark shows as "-" or "not
        // measured".
        if (run.error_occurred)
            continue;
        const std::string &name = run.run_name.function_name;
        // The adjusted time is in the run's own unit; dividing by the unit's multiplier gives
        // seconds. For example, 2.5 reported in kMillisecond gives 2.5 / 1e3 * 1e9 = 2.5e6 ns.
        const double ns = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        _repetitions = std::max(_repetitions, int(run.repetitions));
        // With repetitions the library also reports aggregate runs beside the individual ones.
        // Only the median aggregate is kept, and nanoseconds() prefers it over the per-run
        // samples.
        if (run.run_type == Run::RT_Aggregate) {
            if (run.aggregate_name == "median")
                _medians[name] = ns;
        } else {
            _iterations[name].push_back(ns);
        }
    }
}

std::optional<double> CollectingReporter::nanoseconds(const std::string &name) const
{
    if (const auto m = _medians.find(name); m != _medians.end())
        return m->second;
    const auto it = _iterations.find(name);
    if (it == _iterations.end() || it->second.empty())
        return std::nullopt;
    // The fallback median sorts a copy and takes the upper middle on an even count. For example,
    // {3, 1, 4, 2} sorts to {1, 2, 3, 4}, and index 2 gives 3.
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

namespace {

std::string cell(std::optional<double> v, const char *format)
{
    if (!v)
        return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, format, *v);
    return buf;
}

std::optional<double> ratio(std::optional<double> a, std::optional<double> b)
{
    // A missing value or a non-positive divisor gives no ratio, never a division by zero. Callers
    // pass (theirs, ours), so a result above 1 means ours is faster.
    if (!a || !b || *b <= 0)
        return std::nullopt;
    return *a / *b;
}

const char *const kMessages[] = {"float", "mixed", "bundle31"};

} // namespace

void printComparison(const CollectingReporter &r)
{
    auto ns = [&](const std::string &op, const std::string &message, const std::string &codec) {
        return r.nanoseconds(op + "/" + message + "/" + codec);
    };

    std::printf("\nCPU time per datagram in ns (median of %d run%s); ratios > 1 mean ours is faster\n",
                r.repetitions(), r.repetitions() == 1 ? "" : "s");
    std::printf("  float:    \"/send/1/color/gain\" 0.5f\n"
                "  mixed:    int, float, string, 896-byte blob\n"
                "  bundle31: bundle of 31 one-float messages\n\n");
    std::printf("%-9s %-22s %10s %10s %10s %13s %11s\n", "message", "operation", "ours", "oscpack", "liblo",
                "oscpack/ours", "liblo/ours");

    // Each row names the operation to read for each codec. An empty oscpackOp prints "-". The
    // "prebuilt" row sets our full encode against liblo's serialise of a message built beforehand.
    // The owned and registry rows set our heavier decoders against the others' plain decode.
    struct Row {
        const char *label;
        std::string oursOp, oscpackOp, libloOp;
    };
    const Row rows[] = {
        {"encode", "encode", "encode", "encode"},
        {"encode (liblo prebuilt)", "encode", "", "serialise"},
        {"decode (view)", "decode", "decode", "decode"},
        {"decode (owned values)", "decode_owned", "decode", "decode"},
        {"decode + registry entry", "decode_lookup", "decode", "decode"},
    };
    for (const char *message : kMessages) {
        for (const Row &row : rows) {
            const auto ours = ns(row.oursOp, message, "ours");
            const auto oscpack = row.oscpackOp.empty() ? std::nullopt : ns(row.oscpackOp, message, "oscpack");
            const auto liblo = ns(row.libloOp, message, "liblo");
            std::printf("%-9s %-22s %10s %10s %10s %13s %11s\n", message, row.label, cell(ours, "%.1f").c_str(),
                        cell(oscpack, "%.1f").c_str(), cell(liblo, "%.1f").c_str(),
                        cell(ratio(oscpack, ours), "%.2fx").c_str(), cell(ratio(liblo, ours), "%.2fx").c_str());
        }
    }

    // These lines appear only when their benchmarks ran, so a --benchmark_filter that leaves them
    // out prints nothing here.
    if (const auto queued = r.nanoseconds("encode_queued/bundle31/ours"))
        std::printf("\nours, bundle31 as the link queues it (a QByteArray per message): %.1f ns\n", *queued);
    if (const auto flush = r.nanoseconds("flush/1000/ours"))
        std::printf("link flush of 1000 queued messages to 127.0.0.1: %.1f us (%.1f ns per message)\n",
                    *flush / 1000.0, *flush / 1000.0);
    if (const auto sizes = r.nanoseconds("bundle_sizes/1000/ours"))
        std::printf("  of which grouping into bundles (Network::bundleSizes): %.2f us\n", *sizes / 1000.0);

    std::printf("\ntargets\n");
    auto verdict = [](bool known, bool met) { return !known ? "not measured" : met ? "met" : "MISSED"; };
    const auto encFloat = ns("encode", "float", "ours");
    const auto decFloat = ns("decode", "float", "ours");
    std::printf("  one-float encode <= 15 ns: %s (%s ns)\n", verdict(bool(encFloat), encFloat && *encFloat <= 15),
                cell(encFloat, "%.1f").c_str());
    std::printf("  one-float decode <= 10 ns: %s (%s ns)\n", verdict(bool(decFloat), decFloat && *decFloat <= 10),
                cell(decFloat, "%.1f").c_str());
    // Here the ratio is ours over oscpack's, so lower is better and the limit is <= 2. The encode
    // ratios below are theirs over ours and must be >=.
    const auto lookupVsOscpack = ratio(ns("decode_lookup", "float", "ours"), ns("decode", "float", "oscpack"));
    std::printf("  one-float decode to owned values + registry entry <= 2x oscpack's decode: %s (%s)\n",
                verdict(bool(lookupVsOscpack), lookupVsOscpack && *lookupVsOscpack <= 2.0),
                cell(lookupVsOscpack, "%.2fx").c_str());
    for (const char *message : kMessages) {
        const auto ours = ns("encode", message, "ours");
        const auto vsOscpack = ratio(ns("encode", message, "oscpack"), ours);
        const auto vsLiblo = ratio(ns("encode", message, "liblo"), ours);
        std::printf("  %-8s encode >= 1.5x oscpack: %s (%s), >= 5x liblo: %s (%s)\n", message,
                    verdict(bool(vsOscpack), vsOscpack && *vsOscpack >= 1.5), cell(vsOscpack, "%.2fx").c_str(),
                    verdict(bool(vsLiblo), vsLiblo && *vsLiblo >= 5.0), cell(vsLiblo, "%.2fx").c_str());
    }
}

} // namespace bench
