// The controller list with 16 configured joysticks, all answering: one status poll (budget
// 1 ms) and one fill of the list. The dialog is created once, offscreen, in a store and
// runtime folder of its own.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "applet/ControllerListDlg.h"
#include "applet/StickbayApp.h"
#include "applet/resources/AppletResources.h"
#include "applet/resources/ResourceIds.h"
#include "bench/common/BenchFolder.h"
#include "platform/base/ResourceModule.h"
#include "platform/joystick/Joystick.h"
#include "platform/joystick/SimulatedDeviceFile.h"
#include "platform/registry/Registry.h"
#include "platform/ui/WinApp.h"
#include "shared/model/RegistryLayout.h"

namespace {
// Writes sixteen gamepads into the registry and creates a simulated device file for each. It must
// run after BenchFolder has set the environment, which points the registry at the benchmark's own
// store.
bool Seed() {
    // The first question installs the driver key with its CurrentJoystickSettings.
    JOYCAPSA caps{};
    // An ID of -1 asks joyGetDevCaps for the driver's registry key, which works with no device
    // attached. It has to come before RegOpenKeyExA, which opens a key but never creates one.
    joyGetDevCapsA(~UINT_PTR{0}, &caps, sizeof caps);
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, layout::CurrentSettingsPath("linuxjoy.drv").c_str(), 0,
                      KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
        return false;
    }
    for (int id = 0; id < 16; ++id) {
        JOYREGHWCONFIG config{};
        config.hws.dwFlags = JOY_HWS_ISGAMEPAD;
        config.hws.dwNumButtons = 4;
        config.dwUsageSettings = JOY_US_PRESENT;
        config.dwType = JOY_HW_4B_GAMEPAD;
        RegSetValueExA(key, layout::ConfigurationValue(id).c_str(), 0, REG_BINARY,
                       reinterpret_cast<const BYTE*>(&config), sizeof config);
        joystick::DeviceState state;
        joystick::SetDeviceName(state, "Bench pad");
        state.Of(joystick::Axis::X) = {true, 0, 1023, 512};
        state.Of(joystick::Axis::Y) = {true, 0, 1023, 512};
        state.buttonCount = 4;
        joystick::SimulatedDeviceFile::Create(joystick::SimulatedDeviceFile::DefaultFolder(),
                                              static_cast<UINT>(id), state);
    }
    RegCloseKey(key);
    return true;
}

// Benchmark functions receive only a State, so they reach main's dialog through this pointer. It
// is null outside the benchmark run.
CControllerListDlg* list = nullptr;

void BM_PollStatus(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        list->PollStatus();
    }
    // Checked after the loop, so it costs no measured time. The count comes first, so row 15, the
    // last of sixteen, is read only if it exists.
    if (list->controllerList.GetItemCount() != 16 ||
        list->controllerList.GetItemText(15, 2) != "OK") {
        state.SkipWithError("the list does not show 16 answering joysticks");
    }
}
BENCHMARK(BM_PollStatus)->Unit(benchmark::kMicrosecond);

void BM_FillList(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        list->FillList();
    }
    if (list->controllerList.GetItemCount() != 16) {
        state.SkipWithError("the list does not have 16 rows");
    }
}
BENCHMARK(BM_FillList)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform already set by the caller.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    // Declared ahead of the dialog so that its destructor removes the folder last, on the early
    // returns too.
    const BenchFolder folder("controller-list");
    if (!Seed()) {
        return 1;
    }
    // Qt gets a count of 1, the program name alone, and so does not see the benchmark's arguments.
    int qtArgc = 1;
    if (!AfxWinInit(qtArgc, argv)) {
        return 1;
    }
    AfxSetResourceModule(&AppletResourceModule());
    {
        // The block ends the dialog's life before AfxWinTerm shuts the framework down.
        CControllerListDlg dialog(nullptr);
        dialog.Create(IDD_CONTROLLER_LIST, nullptr);
        list = &dialog;
        benchmark::RunSpecifiedBenchmarks();
        list = nullptr;
        dialog.DestroyWindow();
    }
    AfxWinTerm();
    benchmark::Shutdown();
    return 0;
}
