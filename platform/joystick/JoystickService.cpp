#include "platform/joystick/JoystickService.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/joystick/CalibrationCache.h"
#include "platform/joystick/Capabilities.h"
#include "platform/joystick/DriverKey.h"
#include "platform/joystick/EvdevDevices.h"
#include "platform/joystick/PositionReading.h"
#include "platform/joystick/SimulatedDevices.h"
#include "platform/messages/Broadcast.h"
#include "platform/messages/Messages.h"

namespace joystick {
namespace {

bool EnvironmentIs(const char* name, const char* value) {
    const char* text = std::getenv(name);
    return text != nullptr && std::strcmp(text, value) == 0;
}

std::string EvdevFolder() {
    if (EnvironmentIs("BRINDLECRAFT_EVDEV", "0")) {
        return {};
    }
    const char* folder = std::getenv("BRINDLECRAFT_INPUT_DIR");
    return folder != nullptr && *folder != '\0' ? folder : "/dev/input";
}

}  // namespace

struct JoystickService::Backends {
    Backends() : simulated(SimulatedDeviceFile::DefaultFolder()), evdev(EvdevFolder()) {}

    SimulatedDevices simulated;
    EvdevDevices evdev;
    CalibrationCache calibration;
    std::array<UINT, MAX_JOYSTICKS> thresholds{};
};

JoystickService& JoystickService::Instance() {
    static JoystickService service;
    return service;
}

JoystickService::JoystickService() = default;
JoystickService::~JoystickService() = default;

JoystickService::Backends& JoystickService::Started() {
    if (!backends) {
        if (install == JoystickDriverInstall::OnFirstUse &&
            !EnvironmentIs("BRINDLECRAFT_NO_DRIVER_INSTALL", "1")) {
            InstallDriverKey();
        }
        backends = std::make_unique<Backends>();
    }
    return *backends;
}

void JoystickService::RefreshEvdev() {
    Backends& b = Started();
    b.evdev.Refresh([&b](UINT id) {
        DeviceState ignored;
        return b.simulated.Read(id, ignored) != SimulatedDevices::Presence::None;
    });
}

JoystickService::Presence JoystickService::Find(UINT id, DeviceState& state,
                                                JoystickBackend& backend) {
    Backends& b = Started();
    backend = JoystickBackend::Simulated;
    switch (b.simulated.Read(id, state)) {
        case SimulatedDevices::Presence::Plugged:
            return Presence::Plugged;
        case SimulatedDevices::Presence::Unplugged:
            return Presence::Unplugged;
        case SimulatedDevices::Presence::None:
            break;
    }
    RefreshEvdev();
    if (const DeviceState* device = b.evdev.Read(id)) {
        state = *device;
        backend = JoystickBackend::Evdev;
        return Presence::Plugged;
    }
    backend = JoystickBackend::None;
    return Presence::None;
}

bool JoystickService::FindPlugged(UINT id, DeviceState& state) {
    JoystickBackend backend = JoystickBackend::None;
    return Find(id, state, backend) == Presence::Plugged;
}

MMRESULT JoystickService::GetPosition(UINT id, JOYINFOEX* info) {
    if (id >= MAX_JOYSTICKS || info == nullptr || info->dwSize != sizeof(JOYINFOEX)) {
        return JOYERR_PARMS;
    }
    std::lock_guard lock(mutex);
    DeviceState state;
    if (!FindPlugged(id, state)) {
        return JOYERR_UNPLUGGED;
    }
    Backends& b = Started();
    return ReadPosition(state, b.calibration.Find(id), b.thresholds[id], *info);
}

MMRESULT JoystickService::GetCapabilities(UINT_PTR id, JOYCAPSA* caps, UINT capsSize) {
    const bool driverItself = id == static_cast<UINT_PTR>(-1);
    if ((!driverItself && id >= MAX_JOYSTICKS) || caps == nullptr || capsSize != sizeof(JOYCAPSA)) {
        return JOYERR_PARMS;
    }
    std::lock_guard lock(mutex);
    if (driverItself) {
        if (!Started().calibration.DriverInstalled()) {
            return JOYERR_NOCANDO;
        }
        FillDriverCapabilities(*caps);
        return JOYERR_NOERROR;
    }
    DeviceState state;
    if (!FindPlugged(static_cast<UINT>(id), state)) {
        return JOYERR_UNPLUGGED;
    }
    FillCapabilities(state, *caps);
    return JOYERR_NOERROR;
}

MMRESULT JoystickService::ConfigChanged(DWORD flags) {
    if (flags != 0) {
        return JOYERR_PARMS;
    }
    {
        std::lock_guard lock(mutex);
        Started().calibration.Invalidate();
    }
    const UINT message = RegisterWindowMessageA(kJoystickDriverMessage);
    return BroadcastRegisteredMessage(message, 0, 0) ? JOYERR_NOERROR : JOYERR_NOCANDO;
}

MMRESULT JoystickService::SetThreshold(UINT id, UINT threshold) {
    if (id >= MAX_JOYSTICKS) {
        return JOYERR_PARMS;
    }
    std::lock_guard lock(mutex);
    Started().thresholds[id] = threshold;
    return JOYERR_NOERROR;
}

void JoystickService::SetInstall(JoystickDriverInstall mode) {
    std::lock_guard lock(mutex);
    install = mode;
}

void JoystickService::Restart() {
    std::lock_guard lock(mutex);
    backends.reset();
}

std::vector<JoystickSlot> JoystickService::Slots() {
    std::lock_guard lock(mutex);
    std::vector<JoystickSlot> slots;
    for (UINT id = 0; id < MAX_JOYSTICKS; ++id) {
        JoystickSlot slot;
        slot.id = id;
        DeviceState state;
        const Presence presence = Find(id, state, slot.backend);
        if (presence != Presence::None) {
            slot.name = state.name.data();
            slot.plugged = presence == Presence::Plugged;
        }
        if (slot.backend == JoystickBackend::Evdev) {
            slot.node = backends->evdev.NodeAt(id)->Path();
        }
        slots.push_back(slot);
    }
    return slots;
}

std::vector<SkippedInputNode> JoystickService::Skipped() {
    std::lock_guard lock(mutex);
    RefreshEvdev();
    return backends->evdev.Skipped();
}

}  // namespace joystick
