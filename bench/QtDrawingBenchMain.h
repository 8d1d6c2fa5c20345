#pragma once

// The main of the benchmarks that draw through the Qt drawing context: an
// offscreen application with the platform's pictures, then the benchmarks.
// Those that run widgets (panels, dialogs, printing) include <QApplication>
// and name it as the application class.

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "platform/DrawingQt.h"

#define VELLOMAR_QT_APP_BENCHMARK_MAIN(ApplicationClass)                                                              \
    int main(int argc, char** argv)                                                                                   \
    {                                                                                                                 \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                                      \
        ApplicationClass app(argc, argv);                                                                             \
        CHmQtDC::InstallPlatformServices();                                                                           \
        benchmark::Initialize(&argc, argv);                                                                           \
        benchmark::RunSpecifiedBenchmarks();                                                                          \
        benchmark::Shutdown();                                                                                        \
        return 0;                                                                                                     \
    }

#define VELLOMAR_QT_DRAWING_BENCHMARK_MAIN() VELLOMAR_QT_APP_BENCHMARK_MAIN(QGuiApplication)
