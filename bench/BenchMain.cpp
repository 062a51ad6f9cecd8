#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

// Fonts, painting and widgets need the windowing system; without a display it is the offscreen one.
// The application outlives every benchmark and goes before the program's static objects.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
