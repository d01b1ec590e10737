// How evenly a periodic timer calls back at the periods the dialogs poll with: the actual
// intervals between callbacks against the period asked for.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>

#include "platform/timer/Timer.h"

namespace {
using Clock = std::chrono::steady_clock;
// 20 intervals need 21 time stamps, the first being only a starting point.
constexpr int kIntervals = 20;

// Shared by the timer's callback and the waiting benchmark; the mutex guards count and the stamps
// while they are being filled.
struct Stamps {
    std::array<Clock::time_point, kIntervals + 1> at;
    int count = 0;
    std::mutex mutex;
    std::condition_variable full;

    static void Callback(UINT /*timerId*/, UINT /*msg*/, DWORD_PTR user, DWORD_PTR /*dw1*/,
                         DWORD_PTR /*dw2*/) {
        // Taken before the lock, so that waiting for the mutex does not shift the stamp.
        Clock::time_point now = Clock::now();
        auto* self = reinterpret_cast<Stamps*>(user);
        std::lock_guard lock(self->mutex);
        // The timer goes on until it is killed, so callbacks after the 21st must be dropped or
        // they would write past the array.
        if (self->count <= kIntervals) {
            self->at[static_cast<std::size_t>(self->count++)] = now;
            self->full.notify_all();
        }
    }
};

void BM_PeriodJitter(benchmark::State& state) {
    const auto period = static_cast<UINT>(state.range(0));
    TIMECAPS caps{};
    timeGetDevCaps(&caps, sizeof caps);
    // At least 1 ms, also when the capabilities report 0.
    UINT resolution = std::max(caps.wPeriodMin, 1u);
    timeBeginPeriod(resolution);
    double meanDeviation = 0;
    double maxDeviation = 0;
    double drift = 0;
    for ([[maybe_unused]] auto _ : state) {
        Stamps stamps;
        UINT id = timeSetEvent(period, resolution, Stamps::Callback,
                               reinterpret_cast<DWORD_PTR>(&stamps), TIME_PERIODIC);
        if (id == 0) {
            state.SkipWithError("timeSetEvent failed");
            // Leaves the loop without returning, so timeEndPeriod still balances timeBeginPeriod.
            break;
        }
        {
            std::unique_lock lock(stamps.mutex);
            stamps.full.wait(lock, [&] { return stamps.count > kIntervals; });
        }
        // Killed within the scope of stamps, whose address the callback uses.
        timeKillEvent(id);
        double sum = 0;
        for (int i = 1; i <= kIntervals; ++i) {
            std::chrono::duration<double, std::milli> interval = stamps.at[i] - stamps.at[i - 1];
            // Early and late callbacks both count as positive: at a period of 50, intervals of 49
            // and 51 give a mean deviation of 1.
            double deviation = std::abs(interval.count() - period);
            sum += deviation;
            maxDeviation = std::max(maxDeviation, deviation);
        }
        meanDeviation = sum / kIntervals;
        std::chrono::duration<double, std::milli> total = stamps.at[kIntervals] - stamps.at[0];
        // Signed, unlike the deviations: 20 intervals of 50 ms that take 1003 ms drift by 3.
        drift = total.count() - static_cast<double>(period) * kIntervals;
    }
    timeEndPeriod(resolution);
    state.counters["mean_dev_ms"] = meanDeviation;
    state.counters["max_dev_ms"] = maxDeviation;
    state.counters["drift_ms"] = drift;
}
BENCHMARK(BM_PeriodJitter)
    ->Arg(40)
    ->Arg(50)
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
}  // namespace
