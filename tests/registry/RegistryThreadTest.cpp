/*
 * Runs four threads against one registry store at the same time, then counts the stored values
 * from the main thread once every worker has been joined. Value names carry the thread number and
 * the round, so no two writes share a name and a lost write shows up as a count below 400.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "tests/registry/TempStore.h"

namespace {

using RegistryThreads = TempStore;

constexpr int Threads = 4;
constexpr int Rounds = 100;

// Every thread opens, writes, reads and closes its own handles on one shared key.
TEST_F(RegistryThreads, ShareOneStoreAndHandleTable) {
    // Each thread changes only its own element, so the counters need no lock; they are read after
    // the joins.
    std::vector<int> failures(Threads, 0);
    std::vector<std::thread> threads;
    threads.reserve(Threads);
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([t, &failures] {
            for (DWORD round = 0; round < Rounds; ++round) {
                HKEY key = nullptr;
                const std::string name = "t" + std::to_string(t) + "-" + std::to_string(round);
                // Starts as the complement of the expected value, so a query that reports success
                // without filling it still fails the comparison.
                DWORD read = ~round;
                DWORD size = sizeof read;
                const bool ok =
                    RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Shared", 0, nullptr, 0, KEY_ALL_ACCESS,
                                    nullptr, &key, nullptr) == ERROR_SUCCESS &&
                    RegSetValueExA(key, name.c_str(), 0, REG_DWORD,
                                   reinterpret_cast<const BYTE*>(&round),
                                   sizeof round) == ERROR_SUCCESS &&
                    RegQueryValueExA(key, name.c_str(), nullptr, nullptr,
                                     reinterpret_cast<BYTE*>(&read), &size) == ERROR_SUCCESS &&
                    read == round && RegCloseKey(key) == ERROR_SUCCESS &&
                    RegCloseKey(key) == ERROR_INVALID_HANDLE;
                failures[t] += ok ? 0 : 1;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, std::vector<int>(Threads, 0));

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Shared", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD count = 0;
    char name[32];
    // The size is both input and output: the call replaces the buffer size with the name's length,
    // so it is reset before each further call.
    for (DWORD size = sizeof name; RegEnumValueA(key, count, name, &size, nullptr, nullptr, nullptr,
                                                 nullptr) == ERROR_SUCCESS;
         size = sizeof name) {
        ++count;
    }
    EXPECT_EQ(count, DWORD{Threads * Rounds});
    RegCloseKey(key);
}

}  // namespace
