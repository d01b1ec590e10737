// One sample of the test panel, in CPU time: with the stick at rest (no repaint is due) and
// with the stick moving across the threshold every sample (the canvases compose and copy).
// "paints/sample" counts the paints that the samples' changes made on the dialog.

#include <benchmark/benchmark.h>

#include "bench/testpanel/BenchPanel.h"
#include "platform/timer/ManualClock.h"
#include "shared/testpanel/JoystickTestDlg.h"

namespace {
BenchPanel& Panel() {
    static ManualClock clock;  // the dialog's own timer stays still; the bench samples
    static BenchPanel panel;
    return panel;
}

void BM_IdleSample(benchmark::State& state) {
    BenchPanel& panel = Panel();
    panel.Dialog().Poll();
    panel.DeliverEvents();
    int paints = 0;
    for ([[maybe_unused]] auto _ : state) {
        panel.Dialog().Poll();
    }
    paints += panel.DeliverEvents();
    state.counters["paints/sample"] =
        benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleSample)->MeasureProcessCPUTime()->UseRealTime();

void BM_MovingSample(benchmark::State& state) {
    BenchPanel& panel = Panel();
    bool high = false;
    int paints = 0;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        high = !high;
        panel.Move([&](joystick::DeviceState& s) {
            for (auto& axis : s.axes) {
                axis.value = high ? 50000 : 10000;
            }
            s.buttons = high ? 0xFFF : 0;
            s.pov = high ? 9000 : 27000;
        });
        state.ResumeTiming();
        panel.Dialog().Poll();
        paints += panel.DeliverEvents();
    }
    state.counters["paints/sample"] =
        benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MovingSample)->MeasureProcessCPUTime()->UseRealTime();
}  // namespace
