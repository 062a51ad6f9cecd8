/*
 * Runs the sides of a comparison by turns inside a benchmark loop and turns their times into
 * counters. A side is a closure that times itself, around work called in this process or around a
 * program started through timeProcess(), so the loop treats both kinds alike. An empty result from
 * a side ends the benchmark with an error before the loop's counters are set.
 */
#include "Pair.h"

#include "RunProcess.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

double cpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Samples {
    std::vector<double> wall;
    std::vector<double> cpu;
};

} // namespace

double median(std::vector<double> samples) {
    if (samples.empty())
        return 0;
    // Only the middle element has to land in its place, so a full sort is not needed: 4, 1, 3, 2
    // gives index 2, the value 3. The reordering touches this function's own copy.
    std::nth_element(samples.begin(), samples.begin() + long(samples.size() / 2), samples.end());
    return samples[samples.size() / 2];
}

Timing timeInProcess(const std::function<void()>& work) {
    const double cpuBefore = cpuMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - start;
    return {wall.count(), cpuMilliseconds() - cpuBefore};
}

Side inProcess(std::string name, std::function<void()> work, size_t bytes) {
    // The optional here is always filled, so a side of this kind never reports failure.
    return {std::move(name),
            [work = std::move(work)] { return std::optional(timeInProcess(work)); }, bytes};
}

Side wholeProcess(std::string name, std::vector<std::string> args, int expectedExit) {
    return {std::move(name),
            [args = std::move(args), expectedExit] { return timeProcess(args, expectedExit); }};
}

void comparePair(benchmark::State& state, const Side& ours, const std::vector<Side>& references) {
    // Ours stays at index 0; the iteration time and the ratios below rely on that.
    std::vector<const Side*> sides{&ours};
    for (const Side& reference : references)
        sides.push_back(&reference);
    for (const Side* side : sides) {
        if (!side->run()) {
            state.SkipWithError((side->name + " failed").c_str());
            return;
        }
    }
    std::vector<Samples> samples(sides.size());
    bool forward = true;
    for (auto _ : state) {
        double oursWall = 0;
        for (size_t turn = 0; turn < sides.size(); ++turn) {
            // With three sides the order is 0, 1, 2 and then 2, 1, 0. The index stays the side's
            // own, so its samples collect in one place whichever way the round goes.
            const size_t at = forward ? turn : sides.size() - 1 - turn;
            std::optional<Timing> timing = sides[at]->run();
            if (!timing) {
                state.SkipWithError((sides[at]->name + " failed").c_str());
                return;
            }
            samples[at].wall.push_back(timing->wallMs);
            samples[at].cpu.push_back(timing->cpuMs);
            if (at == 0)
                oursWall = timing->wallMs;
        }
        // Manual time is given in seconds, and it counts only because pairedRuns() sets
        // UseManualTime().
        state.SetIterationTime(oursWall / 1e3);
        forward = !forward;
    }
    // One side without a size turns the per-byte figures off for all, which also keeps zero out of
    // the divisions by bytes.
    const bool perByte =
        std::all_of(sides.begin(), sides.end(), [](const Side* side) { return side->bytes != 0; });
    std::vector<double> wall(sides.size());
    for (size_t at = 0; at < sides.size(); ++at) {
        wall[at] = median(samples[at].wall);
        state.counters[sides[at]->name + "_ms"] = wall[at];
        state.counters[sides[at]->name + "_cpu_ms"] = median(samples[at].cpu);
        if (perByte)
            state.counters[sides[at]->name + "_ns_per_byte"] =
                wall[at] * 1e6 / double(sides[at]->bytes);
    }
    for (size_t at = 1; at < sides.size(); ++at) {
        // Ours at 10 ms for 200 bytes against 5 ms for 50 bytes: 10 / 5 * 50 / 200 = 0.5, half the
        // time per byte.
        const double scale = perByte ? double(sides[at]->bytes) / double(ours.bytes) : 1;
        state.counters["ratio_" + sides[at]->name] = wall[0] / wall[at] * scale;
        state.counters["cpu_ratio_" + sides[at]->name] =
            median(samples[0].cpu) / median(samples[at].cpu) * scale;
    }
}

void pairedRuns(benchmark::internal::Benchmark* bench, int iterations, int repetitions) {
    bench->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
}
