// What an announcement costs the process that makes it, with a few listeners in the session.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/common/BenchFolder.h"
#include "platform/messages/Broadcast.h"

namespace {
void BM_BroadcastRegisteredMessage(benchmark::State& state) {
    const BenchFolder folder("broadcast");
    std::vector<std::unique_ptr<BroadcastSubscription>> listeners;
    for (int64_t i = 0; i < state.range(0); ++i) {
        listeners.push_back(std::make_unique<BroadcastSubscription>([](UINT, WPARAM, LPARAM) {}));
    }
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(BroadcastRegisteredMessage(0xC000, 0, 0));
    }
}
BENCHMARK(BM_BroadcastRegisteredMessage)
    ->Arg(0)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMicrosecond);
}  // namespace
