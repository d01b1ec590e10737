// Process-level figures of the open test panel, on the real timer clock:
//   testpanel_process idle SECONDS   CPU time of the whole process over that time, in percent
//                                    of one core (the stick at rest, or with
//                                    BC_BENCH_USE_RUNTIME=1 the devices of the runtime folder,
//                                    such as those of a running `joysim demo`)
//   testpanel_process latency COUNT  from a change of the simulated stick (as `joysim set`
//                                    makes it) to the paint of the crosshair's new pixels

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "bench/common/IdleCpu.h"
#include "bench/testpanel/BenchPanel.h"
#include "shared/testpanel/JoystickTestDlg.h"

namespace {
int Idle(int seconds) {
    BenchPanel panel;
    const IdleCpu idle = MeasureIdleCpu(seconds);
    std::printf("idle CPU over %.1f s: %.3f %% of one core\n", idle.elapsedSeconds,
                idle.percentOfOneCore);
    return 0;
}

int Latency(int count) {
    BenchPanel panel;
    RunEventLoopFor(500);
    if (panel.Dialog().xyCanvas == nullptr) {
        std::fprintf(stderr, "testpanel_process: no crosshair canvas\n");
        return 1;
    }
    QWidget* crosshair = panel.Dialog().xyCanvas->GetWidget();
    std::vector<double> delays;
    QElapsedTimer clock;
    bool waiting = false;
    panel.OnPaint([&](QWidget* widget) {
        if (waiting && widget == crosshair) {
            delays.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
            waiting = false;
        }
    });
    bool high = false;
    QTimer mover;
    QObject::connect(&mover, &QTimer::timeout, [&] {
        if (static_cast<int>(delays.size()) >= count) {
            QCoreApplication::exit(0);
            return;
        }
        high = !high;
        waiting = true;
        clock.start();
        panel.Move(
            [&](joystick::DeviceState& s) { s.Of(joystick::Axis::X).value = high ? 60000 : 5000; });
    });
    // Not a multiple of the sampling period, so that changes land anywhere within it.
    mover.start(173);
    QCoreApplication::exec();
    std::sort(delays.begin(), delays.end());
    double sum = 0;
    for (double delay : delays) {
        sum += delay;
    }
    std::printf(
        "change to painted pixels over %zu changes: mean %.1f ms, median %.1f ms, max "
        "%.1f ms\n",
        delays.size(), sum / static_cast<double>(delays.size()), delays[delays.size() / 2],
        delays.back());
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const int amount = argc > 2 ? std::atoi(argv[2]) : 0;
    if (mode == "idle" && amount > 0) {
        return Idle(amount);
    }
    if (mode == "latency" && amount > 0) {
        return Latency(amount);
    }
    std::fprintf(stderr, "usage: testpanel_process idle SECONDS | latency COUNT\n");
    return 2;
}
