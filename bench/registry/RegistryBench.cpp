// Registry traffic on a store seeded from the demo file: one value read, and the reads of a
// reload of all 16 joysticks; and exports of one key with 100,000 values or sub-keys.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/common/BenchFolder.h"
#include "platform/joystick/JoystickRecords.h"
#include "platform/registry/RegFile.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"

namespace {

constexpr const char* DriverKey =
    R"(System\CurrentControlSet\Control\MediaResources\Joystick\linuxjoy.drv)";
constexpr const char* SettingsKey =
    "System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\linuxjoy.drv\\"
    "CurrentJoystickSettings";

// A fresh store with the demo data, once per run.
bool Seed() {
    // Made before the first registry call, so that it goes after the store at exit.
    static const BenchFolder folder("registry");
    // Binary mode hands the parser the bytes exactly as stored in the file.
    std::ifstream in(BC_DEMO_REG, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<RegFileOperation> operations;
    RegFileError error;
    // The operations are applied only when the whole text has parsed, so a parse error leaves the
    // store without demo data.
    return ParseRegFile(text.str(), operations, error) &&
           ApplyRegFile(operations, error) == ERROR_SUCCESS;
}

// The static result makes the benchmarks of this process share one seeding. A failure is
// remembered too: each later caller skips its run with the same message instead of trying again.
bool Seeded(benchmark::State& state) {
    static const bool seeded = Seed();
    if (!seeded) {
        state.SkipWithError("cannot seed the store from the demo file");
    }
    return seeded;
}

void OpenQueryClose(benchmark::State& state) {
    if (!Seeded(state)) {
        return;
    }
    for ([[maybe_unused]] auto _ : state) {
        HKEY key = nullptr;
        char active[256];
        // Set again in each iteration because the query overwrites it with the length of the value
        // it found.
        DWORD size = sizeof active;
        LONG result = RegOpenKeyExA(HKEY_LOCAL_MACHINE, DriverKey, 0, KEY_ALL_ACCESS, &key);
        if (result == ERROR_SUCCESS) {
            result = RegQueryValueExA(key, "Active", nullptr, nullptr,
                                      reinterpret_cast<BYTE*>(active), &size);
            // Closed whether or not the query succeeded, so the error exit below leaves no handle
            // open.
            RegCloseKey(key);
        }
        if (result != ERROR_SUCCESS) {
            state.SkipWithError("the demo value cannot be read");
            return;
        }
        benchmark::DoNotOptimize(active);
    }
}
BENCHMARK(OpenQueryClose);

// Per joystick ID: open the current settings, read the vendor name and the record, close.
void ReadSixteenJoysticks(benchmark::State& state) {
    if (!Seeded(state)) {
        return;
    }
    // The value names are formatted before the timed loop, so that only registry calls are
    // measured. Names count from 1: ID 0 reads Joystick1OEMName and Joystick1Configuration. The
    // longest for 16 joysticks, Joystick16Configuration, takes 24 bytes with its terminator and
    // fits in 32.
    char names[MAX_JOYSTICKS][2][32];
    for (UINT id = 0; id < MAX_JOYSTICKS; ++id) {
        std::snprintf(names[id][0], sizeof names[id][0], "Joystick%uOEMName", id + 1);
        std::snprintf(names[id][1], sizeof names[id][1], "Joystick%uConfiguration", id + 1);
    }
    int configured = 0;
    for ([[maybe_unused]] auto _ : state) {
        // Starts over for each pass, so the counter reports the records found in one reload and
        // not a sum over the iterations.
        configured = 0;
        for (const auto& idNames : names) {
            HKEY key = nullptr;
            if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, SettingsKey, 0, KEY_ALL_ACCESS, &key) !=
                ERROR_SUCCESS) {
                state.SkipWithError("the settings key is missing");
                return;
            }
            char oemName[256];
            DWORD size = sizeof oemName;
            // The result is ignored: a joystick without a vendor name is no error here, and the
            // lookup costs time either way.
            RegQueryValueExA(key, idNames[0], nullptr, nullptr, reinterpret_cast<BYTE*>(oemName),
                             &size);
            JOYREGHWCONFIG config{};
            // The name query has changed size, so it must be set to the record's size before the
            // second query.
            size = sizeof config;
            if (RegQueryValueExA(key, idNames[1], nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(&config), &size) == ERROR_SUCCESS) {
                ++configured;
            }
            RegCloseKey(key);
            benchmark::DoNotOptimize(config);
        }
    }
    state.counters["configured"] = configured;
}
BENCHMARK(ReadSixteenJoysticks)->Unit(benchmark::kMicrosecond);

constexpr int BulkSize = 100000;

// HKLM\Bulk\Values with BulkSize values and HKLM\Bulk\Keys with BulkSize sub-keys.
bool SeedBulk() {
    // One transaction spans all the writes, 100,000 values and 100,000 sub-keys, instead of each
    // write standing alone. The lambda's result decides whether the seeding counts as successful.
    return RegTransaction([] {
               HKEY values = nullptr;
               HKEY keys = nullptr;
               LONG result = RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Bulk\\Values", 0, nullptr, 0,
                                             KEY_ALL_ACCESS, nullptr, &values, nullptr);
               if (result == ERROR_SUCCESS) {
                   result = RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Bulk\\Keys", 0, nullptr, 0,
                                            KEY_ALL_ACCESS, nullptr, &keys, nullptr);
               }
               char name[32];
               // The first failing call ends the loop through result, which then carries that
               // error out of the lambda.
               for (int i = 0; i < BulkSize && result == ERROR_SUCCESS; ++i) {
                   // Six digits with leading zeros give names of equal length, Item000000 to
                   // Item099999, so sorting by name is also sorting by number.
                   std::snprintf(name, sizeof name, "Item%06d", i);
                   const auto value = static_cast<DWORD>(i);
                   result = RegSetValueExA(values, name, 0, REG_DWORD,
                                           reinterpret_cast<const BYTE*>(&value), sizeof value);
                   HKEY child = nullptr;
                   if (result == ERROR_SUCCESS) {
                       result = RegCreateKeyExA(keys, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                                &child, nullptr);
                       // Closed at once; otherwise 100,000 handles would be open by the end of the
                       // loop.
                       RegCloseKey(child);
                   }
               }
               RegCloseKey(values);
               RegCloseKey(keys);
               return result;
           }) == ERROR_SUCCESS;
}

bool BulkSeeded(benchmark::State& state) {
    // Seeded comes first because it makes the private folder that the bulk keys must land in. The
    // bulk data is added when an export first needs it, so in the default order of registration
    // the two read benchmarks above run before the store grows.
    static const bool seeded = Seeded(state) && SeedBulk();
    if (!seeded) {
        state.SkipWithError("cannot seed the bulk keys");
    }
    return seeded;
}

void Export(benchmark::State& state, const char* key) {
    if (!BulkSeeded(state)) {
        return;
    }
    std::size_t size = 0;
    for ([[maybe_unused]] auto _ : state) {
        // A new string for each iteration, so every export also pays for growing its text from
        // empty.
        std::string text;
        if (ExportRegFile(HKEY_LOCAL_MACHINE, key, text) != ERROR_SUCCESS) {
            state.SkipWithError("the export failed");
            return;
        }
        size = text.size();
        benchmark::DoNotOptimize(text);
    }
    // The size of the last export, to relate the time to the amount of text produced.
    state.counters["bytes"] = static_cast<double>(size);
}

void ExportHundredThousandValues(benchmark::State& state) {
    Export(state, "Bulk\\Values");
}
BENCHMARK(ExportHundredThousandValues)->Unit(benchmark::kMillisecond);

void ExportHundredThousandSubKeys(benchmark::State& state) {
    Export(state, "Bulk\\Keys");
}
BENCHMARK(ExportHundredThousandSubKeys)->Unit(benchmark::kMillisecond);

}  // namespace
