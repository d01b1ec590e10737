// What an announcement costs the process that makes it, with a few listeners in the session.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/messages/Broadcast.h"

namespace {
void BM_BroadcastRegisteredMessage(benchmark::State& state) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "bc-bench-broadcast-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    ::setenv("BRINDLECRAFT_RUNTIME", folder.c_str(), 1);
    {
        std::vector<std::unique_ptr<BroadcastSubscription>> listeners;
        for (int64_t i = 0; i < state.range(0); ++i) {
            listeners.push_back(
                std::make_unique<BroadcastSubscription>([](UINT, WPARAM, LPARAM) {}));
        }
        for ([[maybe_unused]] auto _ : state) {
            benchmark::DoNotOptimize(BroadcastRegisteredMessage(0xC000, 0, 0));
        }
    }
    ::unsetenv("BRINDLECRAFT_RUNTIME");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BroadcastRegisteredMessage)
    ->Arg(0)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMicrosecond);
}  // namespace
