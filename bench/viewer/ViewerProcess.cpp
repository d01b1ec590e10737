// The viewer's idle CPU on the real timer clock, with the simulated stick at rest:
//   viewer_process live SECONDS   the live position view of joystick 1
//   viewer_process test SECONDS   the test view of joystick 1
// CPU time of the whole process over that time (after a second of settling), in percent of
// one core.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/common/IdleCpu.h"
#include "bench/viewer/BenchViewer.h"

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
    const IdleCpu idle = MeasureIdleCpu(seconds);
    std::printf("%s view idle CPU over %.1f s: %.3f %% of one core\n", what.c_str(),
                idle.elapsedSeconds, idle.percentOfOneCore);
    return 0;
}
