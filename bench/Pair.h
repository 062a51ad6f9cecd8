#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One run of one side of a comparison, in milliseconds: the wall time and the CPU time of every
// thread (of a process run: the process and the children it waited for), so that a side that
// works on several threads shows what it costs beside how long it takes.
struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
};

// Times work done in this process.
Timing timeInProcess(const std::function<void()>& work);

// The middle sample (of an even number, the upper of the two middle ones); 0 for none.
double median(std::vector<double> samples);

// One side: the name of its counters, a run that times itself (nothing when it failed) and, when
// the sides read inputs of different sizes (a note and the same note in another markup), the
// bytes of its input, so that the sides compare per byte.
struct Side {
    std::string name;
    std::function<std::optional<Timing>()> run;
    size_t bytes = 0;
};

// A side that times work done in this process.
Side inProcess(std::string name, std::function<void()> work, size_t bytes = 0);
// A side that runs a program to its end (RunProcess.h); it fails unless the program exits with
// the code expected.
Side wholeProcess(std::string name, std::vector<std::string> args, int expectedExit = 0);

// Ours against references on the same input, one run of each side per iteration, the order
// turned round from one iteration to the next, after one untimed round of each that warms the
// caches. The counters are medians over the iterations: NAME_ms and NAME_cpu_ms of each side
// (NAME_ns_per_byte when the sides have bytes), and for each reference ratio_REF, our wall time
// over its wall time (per byte when the sides have bytes), and cpu_ratio_REF. The benchmark's
// own time is ours. Register with pairedRuns().
void comparePair(benchmark::State& state, const Side& ours, const std::vector<Side>& references);

// The settings every comparison registers with, as ->Apply(pairedRuns<I, R>): timed by
// comparePair, I runs of each side per repetition, R repetitions reported as their aggregates,
// so that with --benchmark_enable_random_interleaving the repetitions of all comparisons
// interleave.
void pairedRuns(benchmark::internal::Benchmark* bench, int iterations, int repetitions);
template <int Iterations, int Repetitions> void pairedRuns(benchmark::internal::Benchmark* bench) {
    pairedRuns(bench, Iterations, Repetitions);
}
