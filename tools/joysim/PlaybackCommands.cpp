/*
 * Moves simulated devices over time. Both commands create a device file, open it for writing and
 * then update it again and again, waiting on StopSignals between updates so that a stop ends the
 * wait early. The demo computes each state from the time elapsed and removes its devices at the
 * end. The replay feeds recorded events through an EvdevMapping, copies the mapping's state to the
 * device, and leaves the device in place when it finishes.
 */
#include "tools/joysim/PlaybackCommands.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "platform/joystick/EvdevMapping.h"
#include "platform/joystick/EvemuRecording.h"
#include "platform/joystick/NodeClassification.h"
#include "platform/joystick/SimulatedDeviceFile.h"
#include "tools/joysim/Arguments.h"
#include "tools/joysim/StopSignals.h"

namespace joysim {
namespace {

using joystick::Axis;
using joystick::DeviceState;
using joystick::SimulatedDeviceFile;

constexpr UINT kDemoStickId = 0;
constexpr UINT kDemoPadId = 2;
constexpr int kDemoFrameMs = 20;
constexpr std::int32_t kDemoMax = 65535;

DeviceState DemoDevice(const char* name, std::initializer_list<Axis> axes, bool hat) {
    DeviceState state;
    joystick::SetDeviceName(state, name);
    for (Axis axis : axes) {
        // Each listed axis starts at rest in the middle, at 32767.
        state.Of(axis) = {true, 0, kDemoMax, kDemoMax / 2};
    }
    state.buttonCount = 4;
    state.hasHat = hat;
    return state;
}

// -1..1 over the given period.
double Wave(double seconds, double period) {
    return std::sin(2 * std::numbers::pi * seconds / period);
}

// Maps -1..1 onto the whole axis range: -1 gives 0, 0 gives 32768 after rounding, and 1 gives
// 65535.
std::int32_t AxisValue(double wave) {
    return static_cast<std::int32_t>(std::lround((wave + 1) / 2 * kDemoMax));
}

// The state depends on t alone, with nothing carried over from the last frame, so a late or missed
// frame causes a jump but no lasting error.
void AnimateStick(DeviceState& state, double t) {
    state.Of(Axis::X).value = AxisValue(Wave(t, 4));
    // One second is a quarter of the four-second period, which puts Y a quarter turn ahead of X.
    state.Of(Axis::Y).value = AxisValue(Wave(t + 1, 4));  // a circle
    state.Of(Axis::Z).value = AxisValue(Wave(t, 11));     // the throttle, slowly
    state.Of(Axis::R).value = AxisValue(Wave(t, 6));
    // The hat goes round the eight directions, centred every other step.
    const long step = std::lround(std::floor(t * 2)) % 16;
    // A step lasts half a second and a round of sixteen takes eight. Step 6 gives 6 / 2 * 4500 =
    // 13500, down-right; step 7 is centred.
    state.pov = step % 2 == 1 ? JOY_POVCENTERED : static_cast<DWORD>(step / 2 * 4500);
    // One button at a time, a second each: at t = 2.3 the shift is 2, which is button 3.
    state.buttons = 1u << (std::lround(std::floor(t)) % 4);
}

void AnimatePad(DeviceState& state, double t) {
    state.Of(Axis::X).value = AxisValue(Wave(t, 3));
    state.Of(Axis::Y).value = AxisValue(-Wave(t, 5));
    // Each button is held for two thirds of a second: t = 2 gives a shift of 3, button 4.
    state.buttons = 1u << (std::lround(std::floor(t * 1.5)) % 4);
}

}  // namespace

int DemoCommand(const Words& words) {
    if (!words.empty()) {
        return Fail(kExitUsage, "demo takes no arguments");
    }
    // Made before the devices, so that a stop during setup still reaches the loop and the removal
    // below it.
    const StopSignals stop;
    const std::string folder = SimulatedDeviceFile::DefaultFolder();
    const bool created =
        SimulatedDeviceFile::Create(folder, kDemoStickId,
                                    DemoDevice("Brindlecraft Demo Flight Stick",
                                               {Axis::X, Axis::Y, Axis::Z, Axis::R}, true)) &&
        SimulatedDeviceFile::Create(
            folder, kDemoPadId, DemoDevice("Brindlecraft Demo Gamepad", {Axis::X, Axis::Y}, false));
    auto stick =
        SimulatedDeviceFile::Open(folder, kDemoStickId, SimulatedDeviceFile::Access::Write);
    auto pad = SimulatedDeviceFile::Open(folder, kDemoPadId, SimulatedDeviceFile::Access::Write);
    // Either device may exist by now, so both are removed and a failed start leaves no half of the
    // demo behind.
    if (!created || !stick || !pad) {
        SimulatedDeviceFile::Remove(folder, kDemoStickId);
        SimulatedDeviceFile::Remove(folder, kDemoPadId);
        return Fail(kExitFailure, "cannot write the simulated devices in " + folder);
    }
    std::printf("demo: flight stick at ID %u, gamepad at ID %u; stop with Ctrl+C\n", kDemoStickId,
                kDemoPadId);
    // Output to a pipe or file is buffered, so without the flush the line would not appear while
    // the demo runs.
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    // The wait both paces the frames and ends the loop, by returning true on a stop.
    while (!stop.Wait(kDemoFrameMs)) {
        const double t =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A device replaced or removed by another command stays as that command left it.
        stick->Update([t](DeviceState& state) { AnimateStick(state, t); });
        pad->Update([t](DeviceState& state) { AnimatePad(state, t); });
    }
    // A retired file means that another command has removed or replaced the device, so whatever is
    // at the ID now is not the demo's to remove.
    if (!stick->Retired()) {
        SimulatedDeviceFile::Remove(folder, kDemoStickId);
    }
    if (!pad->Retired()) {
        SimulatedDeviceFile::Remove(folder, kDemoPadId);
    }
    return kExitOk;
}

int ReplayCommand(const Words& words) {
    const auto id = words.size() == 2 ? ParseId(words[0]) : std::nullopt;
    if (!id) {
        return Fail(kExitUsage, "replay needs a joystick ID (0..15) and an evemu file");
    }
    const std::string path(words[1]);
    joystick::EvemuRecording recording;
    std::string error;
    if (!joystick::LoadEvemuFile(path, recording, error)) {
        return Fail(kExitFailure, path + ": " + error);
    }
    // Checked before anything is created, so an unsuitable recording leaves the device at the ID
    // alone.
    if (const joystick::NodeClass kind = joystick::ClassifyNode(recording.capabilities);
        kind != joystick::NodeClass::Joystick) {
        return Fail(kExitFailure, path + ": not a joystick: " + joystick::NotAJoystickReason(kind));
    }
    joystick::EvdevMapping mapping(recording.capabilities);
    const std::string folder = SimulatedDeviceFile::DefaultFolder();
    if (!SimulatedDeviceFile::Create(folder, *id, mapping.State())) {
        return Fail(kExitFailure, "cannot write the simulated device at ID " + std::to_string(*id));
    }
    auto file = SimulatedDeviceFile::Open(folder, *id, SimulatedDeviceFile::Access::Write);
    if (!file) {
        return Fail(kExitFailure,
                    "the simulated device at ID " + std::to_string(*id) + " was removed meanwhile");
    }
    const StopSignals stop;
    const auto start = std::chrono::steady_clock::now();
    std::size_t fed = 0;
    for (const joystick::InputEvent& event : recording.events) {
        // Due times count from the start of the replay, not from the previous event, so small
        // delays do not add up: an event at 1500000 is due 1.5 seconds in.
        const auto due = start + std::chrono::microseconds(event.timeUs);
        // Rounded up, so 0.3 ms left waits 1 ms and no event is fed early. An overdue event gives
        // zero or less and is fed without waiting.
        const auto wait =
            std::chrono::ceil<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
        if (wait.count() > 0 && stop.Wait(wait.count())) {
            break;
        }
        mapping.Feed(event);
        ++fed;
        // Events reach the device only at a SYN_REPORT, which closes a group. X and Y moved
        // together thus appear in one update, never half done.
        if (event.type == EV_SYN && event.code == SYN_REPORT &&
            !file->Update([&mapping](DeviceState& state) {
                const bool plugged = state.plugged;  // joysim unplug during a replay holds
                state = mapping.State();
                state.plugged = plugged;
            })) {
            return Fail(kExitFailure, "the simulated device at ID " + std::to_string(*id) +
                                          " was removed during the replay");
        }
    }
    // After a stop the first count is below the second, and the command still succeeds.
    std::printf("replayed %zu of %zu events at ID %u\n", fed, recording.events.size(), *id);
    return kExitOk;
}

}  // namespace joysim
