#pragma once

// The main of the benchmarks that draw through the Qt drawing context: an
// offscreen application with the platform's pictures, then the benchmarks.

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "platform/DrawingQt.h"

#define VELLOMAR_QT_DRAWING_BENCHMARK_MAIN()                                                                          \
    int main(int argc, char** argv)                                                                                   \
    {                                                                                                                 \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                                      \
        QGuiApplication app(argc, argv);                                                                              \
        CHmQtDC::InstallPlatformServices();                                                                           \
        benchmark::Initialize(&argc, argv);                                                                           \
        benchmark::RunSpecifiedBenchmarks();                                                                          \
        benchmark::Shutdown();                                                                                        \
        return 0;                                                                                                     \
    }
