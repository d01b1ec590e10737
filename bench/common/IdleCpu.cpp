/*
 * Runs the Qt event loop for a set time and divides the user plus system CPU time the process
 * spent by the wall time that passed; an application object must exist first.
 */
#include "bench/common/IdleCpu.h"

#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace {
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
}  // namespace

void RunEventLoopFor(int milliseconds) {
    QTimer::singleShot(milliseconds, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

IdleCpu MeasureIdleCpu(int seconds) {
    RunEventLoopFor(1000);
    const double cpuBefore = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    RunEventLoopFor(seconds * 1000);
    const double cpu = CpuSeconds() - cpuBefore;
    // The measured time, not the requested one, is the divisor: 0.05 s of CPU over 10 s gives 0.5.
    const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
    return {elapsed, 100.0 * cpu / elapsed};
}
