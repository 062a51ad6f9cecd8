#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

// Fonts and painting need the windowing system; without a display it is the offscreen one. The
// application outlives every benchmark and goes before the program's static objects.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
