// main() of the benchmarks that need a Qt application: Google Benchmark run
// on Qt's offscreen platform unless QT_QPA_PLATFORM names another.
#pragma once

#include <benchmark/benchmark.h>

#include <QtGlobal>

template <class Application>
int executerBenchmarks(int argc, char** argv, void (*preparer)() = nullptr) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application application(argc, argv);
    if (preparer)
        preparer();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
