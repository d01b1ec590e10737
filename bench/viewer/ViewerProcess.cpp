// The viewer's idle CPU on the real timer clock, with the simulated stick at rest:
//   viewer_process live SECONDS   the live position view of joystick 1
//   viewer_process test SECONDS   the test view of joystick 1
// CPU time of the whole process over that time (after a second of settling), in percent of
// one core.

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "bench/viewer/BenchViewer.h"

namespace {
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void RunFor(int milliseconds) {
    QTimer::singleShot(milliseconds, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}
}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 30;
    if ((what != "live" && what != "test") || seconds <= 0) {
        std::fprintf(stderr, "usage: viewer_process live|test SECONDS\n");
        return 2;
    }
    BenchViewer viewer;
    if (viewer.Select(0, what == "live" ? 1 : -1) == nullptr) {
        std::fprintf(stderr, "viewer_process: no view\n");
        return 1;
    }
    RunFor(1000);
    const double cpuBefore = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    RunFor(seconds * 1000);
    const double cpu = CpuSeconds() - cpuBefore;
    const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
    std::printf("%s view idle CPU over %.1f s: %.3f %% of one core\n", what.c_str(), elapsed,
                100.0 * cpu / elapsed);
    return 0;
}
