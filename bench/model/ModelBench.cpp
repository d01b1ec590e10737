// ReloadAll of all 16 joysticks on the SQLite store, with and without simulated devices, and
// the presence query. Each run uses a store and runtime folder of its own.

#include <benchmark/benchmark.h>

#include "bench/common/BenchFolder.h"
#include "platform/joystick/Joystick.h"
#include "platform/joystick/JoystickDriver.h"
#include "platform/joystick/SimulatedDeviceFile.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "shared/model/JoyContext.h"
#include "shared/model/RegistryLayout.h"

namespace {

// Gives one benchmark run its own store and devices. The folder member is built before the
// constructor body, so the environment variables already point into it when the store and driver
// are reset, and it is removed only after the destructor body has closed the store.
class BenchEnvironment {
public:
    explicit BenchEnvironment(int devices) {
        RegCloseStore();
        SetJoystickDriverInstall(JoystickDriverInstall::OnFirstUse);
        RestartJoystickDriver();
        SeedConfigurations();
        // Devices are spread over the ID range: an argument of 4 plugs IDs 0, 4, 8 and 12, and 1
        // plugs ID 0 alone.
        for (UINT id = 0; id < static_cast<UINT>(devices); ++id) {
            PlugDevice(id * 4);
        }
    }
    BenchEnvironment(const BenchEnvironment&) = delete;
    BenchEnvironment& operator=(const BenchEnvironment&) = delete;
    ~BenchEnvironment() {
        RestartJoystickDriver();
        RegCloseStore();
    }

private:
    static void SeedConfigurations() {
        // The first question installs the driver key with its CurrentJoystickSettings.
        JOYCAPSA caps{};
        // ~0 is ID -1, which asks about the driver and not about one joystick, so no device needs
        // to be plugged yet.
        joyGetDevCapsA(~UINT_PTR{0}, &caps, sizeof caps);
        HKEY key = nullptr;
        // A failure here is not reported; BM_ReloadAll notices it after its loop, when the seeded
        // type is missing from the context.
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, layout::CurrentSettingsPath("linuxjoy.drv").c_str(),
                          0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
            return;
        }
        // All 16 IDs get a record whatever the number of devices, so runs with 0 and 4 devices
        // reload the same configurations and differ only in what is connected.
        for (int id = 0; id < 16; ++id) {
            JOYREGHWCONFIG config{};
            config.hws.dwFlags = JOY_HWS_ISGAMEPAD;
            config.hws.dwNumButtons = 4;
            config.dwUsageSettings = JOY_US_PRESENT;
            config.dwType = JOY_HW_4B_GAMEPAD;
            RegSetValueExA(key, layout::ConfigurationValue(id).c_str(), 0, REG_BINARY,
                           reinterpret_cast<const BYTE*>(&config), sizeof config);
        }
        RegCloseKey(key);
    }

    static void PlugDevice(UINT id) {
        joystick::DeviceState state;
        joystick::SetDeviceName(state, "Bench stick");
        for (joystick::Axis axis : {joystick::Axis::X, joystick::Axis::Y}) {
            state.Of(axis) = {true, 0, 1023, 512};
        }
        state.buttonCount = 4;
        joystick::SimulatedDeviceFile::Create(joystick::SimulatedDeviceFile::DefaultFolder(), id,
                                              state);
    }

    BenchFolder folder{"model"};
};

// Arguments: simulated devices connected, 0 for the applet / 1 for the viewer.
void BM_ReloadAll(benchmark::State& state) {
    // Declared before the context, so the context is destroyed first, while the store and folder
    // still exist.
    BenchEnvironment environment(static_cast<int>(state.range(0)));
    const Deliverable deliverable = state.range(1) == 0 ? Deliverable::Applet : Deliverable::Viewer;
    CJoyContext context{ModelSettings{deliverable, nullptr}};
    for ([[maybe_unused]] auto _ : state) {
        context.ReloadAll();
        benchmark::DoNotOptimize(context[15].config.dwType);
    }
    // ID 15 is the last one seeded, and its type shows that the reload reached the end of the
    // seeded records. Checked outside the loop to keep it out of the timing.
    if (context[15].config.dwType != JOY_HW_4B_GAMEPAD) {
        state.SkipWithError("the configuration was not read");
    }
}
BENCHMARK(BM_ReloadAll)
    ->ArgNames({"devices", "viewer"})
    ->Args({0, 0})
    ->Args({4, 0})
    ->Args({0, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond);

// Argument: 1 when a device is connected at the ID asked for.
void BM_IsJoystickPresent(benchmark::State& state) {
    // With one device the environment plugs ID 0, the ID that the loop asks for.
    BenchEnvironment environment(state.range(0) != 0 ? 1 : 0);
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(IsJoystickPresent(0));
    }
    if (IsJoystickPresent(0) != (state.range(0) != 0 ? TRUE : FALSE)) {
        state.SkipWithError("unexpected presence");
    }
}
BENCHMARK(BM_IsJoystickPresent)
    ->ArgName("connected")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
