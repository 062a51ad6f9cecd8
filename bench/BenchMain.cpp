#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

// Fonts, painting and widgets need the windowing system; without a display it is the offscreen
// one. The application outlives every benchmark and goes before the program's static objects.
// Every program a comparison starts, and this one, runs in one locale, a UTF-8 one as a desktop
// user's is, whatever the shell had: a locale changed halfway would fall on some repetitions of
// a comparison and not on others.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    setenv("LC_ALL", "C.UTF-8", 1);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
