// The driver calls the system makes most often: joyGetPosEx for the test panel and the status
// polls, joyGetDevCapsA for every driver key lookup (up to 16 per registry operation).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/common/BenchFolder.h"
#include "platform/joystick/EvdevMapping.h"
#include "platform/joystick/EvemuRecording.h"
#include "platform/joystick/Joystick.h"
#include "platform/joystick/JoystickDriver.h"
#include "platform/joystick/PositionReading.h"
#include "platform/joystick/SimulatedDeviceFile.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"

namespace {

using joystick::Axis;
using joystick::DeviceState;

// A private store and runtime folder with a flight stick at ID 0 (calibrated) and nothing else.
void PrepareDriver() {
    // Made before the store and the driver, so that it goes after them at exit.
    static const BenchFolder folder("joystick");
    [[maybe_unused]] static const bool prepared = [] {
        RegCloseStore();
        RestartJoystickDriver();
        DeviceState stick;
        joystick::SetDeviceName(stick, "Bench Flight Stick");
        for (Axis axis : {Axis::X, Axis::Y, Axis::Z, Axis::R}) {
            stick.Of(axis) = {true, 0, 1023, 600};
        }
        stick.buttonCount = 4;
        stick.hasHat = true;
        joystick::SimulatedDeviceFile::Create(joystick::SimulatedDeviceFile::DefaultFolder(), 0,
                                              stick);
        JOYCAPSA caps{};
        joyGetDevCapsA(0, &caps, sizeof caps);  // installs the driver key
        HKEY key = nullptr;
        RegOpenKeyExA(HKEY_LOCAL_MACHINE,
                      "System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\"
                      "linuxjoy.drv\\CurrentJoystickSettings",
                      0, KEY_ALL_ACCESS, &key);
        JOYREGHWCONFIG config{};
        config.hwv.jrvHardware.jpMin = {10, 10, 10, 10, 0, 0};
        config.hwv.jrvHardware.jpCenter = {500, 500, 0, 500, 0, 0};
        config.hwv.jrvHardware.jpMax = {1000, 1000, 1000, 1000, 0, 0};
        config.hwv.dwCalFlags = JOY_ISCAL_XY | JOY_ISCAL_Z | JOY_ISCAL_R;
        RegSetValueExA(key, "Joystick1Configuration", 0, REG_BINARY,
                       reinterpret_cast<const BYTE*>(&config), sizeof config);
        RegCloseKey(key);
        return true;
    }();
}

void Position(benchmark::State& state, UINT id, DWORD flags) {
    PrepareDriver();
    JOYINFOEX info{};
    for ([[maybe_unused]] auto _ : state) {
        info.dwSize = sizeof info;
        info.dwFlags = flags;
        benchmark::DoNotOptimize(joyGetPosEx(id, &info));
    }
}

// The test panel's sample: a calibrated simulated stick.
void BM_GetPosExSimulated(benchmark::State& state) {
    Position(state, 0, JOY_RETURNALL | JOY_USEDEADZONE);
}
BENCHMARK(BM_GetPosExSimulated);

void BM_GetPosExSimulatedRaw(benchmark::State& state) {
    Position(state, 0, JOY_RETURNALL | JOY_RETURNRAWDATA);
}
BENCHMARK(BM_GetPosExSimulatedRaw);

// An ID without a device, as most rows of a 16-joystick status poll are.
void BM_GetPosExNoDevice(benchmark::State& state) {
    Position(state, 7, JOY_RETURNALL);
}
BENCHMARK(BM_GetPosExNoDevice);

// The same with the evdev backend on: an input folder watched through inotify (argument 0), or
// a missing one, rescanned once a second (argument 1).
void BM_GetPosExNoDeviceEvdev(benchmark::State& state) {
    PrepareDriver();
    const char* runtime = std::getenv("BRINDLECRAFT_RUNTIME");
    if (runtime == nullptr) {
        state.SkipWithError("the runtime folder could not be prepared");
        return;
    }
    const std::string input = std::string(runtime) + "/input";
    std::filesystem::create_directories(input);
    ::setenv("BRINDLECRAFT_EVDEV", "1", 1);
    ::setenv("BRINDLECRAFT_INPUT_DIR", state.range(0) == 0 ? input.c_str() : "/nonexistent", 1);
    RestartJoystickDriver();
    Position(state, 7, JOY_RETURNALL);
    ::setenv("BRINDLECRAFT_EVDEV", "0", 1);
    RestartJoystickDriver();
}
BENCHMARK(BM_GetPosExNoDeviceEvdev)->Arg(0)->Arg(1);

// The evdev path without I/O: one recorded frame through the mapping, then the reading.
void BM_EvdevMappedFrame(benchmark::State& state) {
    joystick::EvemuRecording recording;
    std::string error;
    if (!joystick::LoadEvemuFile(std::string(JOYSTICK_TEST_DATA) + "/flight-stick.evemu", recording,
                                 error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    joystick::EvdevMapping mapping(recording.capabilities);
    // The frame that moves X, presses the trigger and the hat: MSC, KEY, two ABS, SYN.
    const std::vector<joystick::InputEvent> frame(recording.events.begin() + 6,
                                                  recording.events.begin() + 11);
    JOYINFOEX info{};
    for ([[maybe_unused]] auto _ : state) {
        for (const joystick::InputEvent& event : frame) {
            mapping.Feed(event);
        }
        info.dwSize = sizeof info;
        info.dwFlags = JOY_RETURNALL | JOY_USEDEADZONE;
        benchmark::DoNotOptimize(joystick::ReadPosition(mapping.State(), nullptr, 0, info));
    }
}
BENCHMARK(BM_EvdevMappedFrame);

// One driver key lookup: capabilities of IDs 0..15 until one answers, then ID -1. With the
// stick at ID 0 the first answers; with first = 1 none does.
void DriverKeyLookup(benchmark::State& state, UINT first) {
    PrepareDriver();
    JOYCAPSA caps{};
    for ([[maybe_unused]] auto _ : state) {
        bool found = false;
        for (UINT id = first; id < 16 && !found; ++id) {
            found = joyGetDevCapsA(id, &caps, sizeof caps) == JOYERR_NOERROR;
        }
        if (!found) {
            benchmark::DoNotOptimize(joyGetDevCapsA(static_cast<UINT_PTR>(-1), &caps, sizeof caps));
        }
    }
}

void BM_GetDevCapsFirstAnswers(benchmark::State& state) {
    DriverKeyLookup(state, 0);
}
BENCHMARK(BM_GetDevCapsFirstAnswers);

void BM_GetDevCapsNoneAnswers(benchmark::State& state) {
    DriverKeyLookup(state, 1);
}
BENCHMARK(BM_GetDevCapsNoneAnswers);

}  // namespace
