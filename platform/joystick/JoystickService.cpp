/*
 * Keeps the driver's state for the whole process and answers each request from it under one mutex.
 * Start builds that state on demand: the device backends in order of precedence, the calibration
 * cache and the thresholds. Find refreshes the backends and returns the first one that knows an
 * ID, and the public methods pass the device state it yields on to the pure functions that fill
 * the caller's records. Restart drops the state, and the next call that needs it builds it again
 * from the environment.
 */
#include "platform/joystick/JoystickService.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/joystick/CalibrationCache.h"
#include "platform/joystick/Capabilities.h"
#include "platform/joystick/DriverKey.h"
#include "platform/joystick/PositionReading.h"
#include "platform/joystick/simulated/SimulatedDevices.h"
#if BC_EVDEV
#include "platform/joystick/evdev/EvdevDevices.h"
#endif
#include "platform/messages/Broadcast.h"
#include "platform/messages/Messages.h"

namespace joystick {
namespace {

// Compares the whole text: an unset variable or a value such as "yes" or "01" does not match "1".
bool EnvironmentIs(const char* name, const char* value) {
    const char* text = std::getenv(name);
    return text != nullptr && std::strcmp(text, value) == 0;
}

#if BC_EVDEV
// The backend is constructed even when it is turned off; the empty folder name is what tells it
// so. A BRINDLECRAFT_INPUT_DIR that is set but empty counts as unset and gives /dev/input.
std::string EvdevFolder() {
    if (EnvironmentIs("BRINDLECRAFT_EVDEV", "0")) {
        return {};
    }
    const char* folder = std::getenv("BRINDLECRAFT_INPUT_DIR");
    return folder != nullptr && *folder != '\0' ? folder : "/dev/input";
}
#endif

}  // namespace

// Whatever Restart must forget belongs in here. The install mode stays in the service itself and
// therefore survives a restart.
struct JoystickService::Started {
    Started() {
        // Simulated devices come first: a test or demo decides which IDs they take.
        backends.push_back(
            std::make_unique<SimulatedDevices>(SimulatedDeviceFile::DefaultFolder()));
#if BC_EVDEV
        backends.push_back(std::make_unique<EvdevDevices>(
            EvdevFolder(), EnvironmentIs("BRINDLECRAFT_INPUT_WATCH", "rescan")
                               ? EvdevDevices::Watch::Rescan
                               : EvdevDevices::Watch::Inotify));
#endif
    }

    // The order is the precedence: an earlier backend wins an ID over a later one.
    std::vector<std::unique_ptr<DeviceBackend>> backends;
    CalibrationCache calibration;
    // Indexed by joystick ID; the braces start each at 0.
    std::array<UINT, MAX_JOYSTICKS> thresholds{};
};

JoystickService& JoystickService::Instance() {
    static JoystickService service;
    return service;
}

// Defined here, not in the header, because destroying the unique_ptr needs the complete Started
// type.
JoystickService::JoystickService() = default;
JoystickService::~JoystickService() = default;

// The caller must hold the mutex, as nothing here guards against two threads starting at once. The
// returned reference is good only until Restart, so it must not outlive the lock. The key is
// installed before the calibration cache is constructed.
JoystickService::Started& JoystickService::Start() {
    if (!started) {
        if (install == JoystickDriverInstall::OnFirstUse &&
            !EnvironmentIs("BRINDLECRAFT_NO_DRIVER_INSTALL", "1")) {
            InstallDriverKey();
        }
        started = std::make_unique<Started>();
    }
    return *started;
}

Presence JoystickService::Find(UINT id, DeviceState& state, JoystickBackend& kind,
                               std::string* node) {
    const auto& backends = Start().backends;
    for (std::size_t i = 0; i < backends.size(); ++i) {
        // The callback tells a backend whether an earlier one already holds an ID. It reads only
        // backends before i, which this loop has just refreshed; for the first one the inner loop
        // is empty and no ID is taken.
        backends[i]->Refresh([&](UINT other) {
            DeviceState ignored;
            for (std::size_t j = 0; j < i; ++j) {
                if (backends[j]->Read(other, ignored) != Presence::None) {
                    return true;
                }
            }
            return false;
        });
        const Presence presence = backends[i]->Read(id, state);
        // A device that is known but unplugged ends the search too, so a later backend cannot
        // answer for its ID.
        if (presence != Presence::None) {
            kind = backends[i]->Kind();
            if (node != nullptr) {
                *node = backends[i]->NodeOf(id);
            }
            return presence;
        }
    }
    kind = JoystickBackend::None;
    return Presence::None;
}

bool JoystickService::FindPlugged(UINT id, DeviceState& state) {
    JoystickBackend kind = JoystickBackend::None;
    return Find(id, state, kind) == Presence::Plugged;
}

MMRESULT JoystickService::GetPosition(UINT id, JOYINFOEX* info) {
    // Checked before locking and starting, so a malformed call neither waits nor installs the
    // driver key.
    if (id >= MAX_JOYSTICKS || info == nullptr || info->dwSize != sizeof(JOYINFOEX)) {
        return JOYERR_PARMS;
    }
    std::lock_guard lock(mutex);
    DeviceState state;
    if (!FindPlugged(id, state)) {
        return JOYERR_UNPLUGGED;
    }
    Started& s = Start();
    return ReadPosition(state, s.calibration.Find(id), s.thresholds[id], *info);
}

MMRESULT JoystickService::GetCapabilities(UINT_PTR id, JOYCAPSA* caps, UINT capsSize) {
    // Only the full-width -1 counts. Where UINT_PTR has 64 bits, 0xFFFFFFFF is just an ID out of
    // range and gives JOYERR_PARMS.
    const bool driverItself = id == static_cast<UINT_PTR>(-1);
    if ((!driverItself && id >= MAX_JOYSTICKS) || caps == nullptr || capsSize != sizeof(JOYCAPSA)) {
        return JOYERR_PARMS;
    }
    std::lock_guard lock(mutex);
    if (driverItself) {
        if (!Start().calibration.DriverInstalled()) {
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
        // The block ends the lock before the broadcast. The mutex is not recursive, so a window
        // procedure that ran during the broadcast and called joyGetPosEx would otherwise block.
        // The cache is invalidated first, so such a call already sees it so.
        std::lock_guard lock(mutex);
        Start().calibration.Invalidate();
    }
    const UINT message = RegisterWindowMessageA(kJoystickDriverMessage);
    return BroadcastRegisteredMessage(message, 0, 0) ? JOYERR_NOERROR : JOYERR_NOCANDO;
}

MMRESULT JoystickService::SetThreshold(UINT id, UINT threshold) {
    if (id >= MAX_JOYSTICKS) {
        return JOYERR_PARMS;
    }
    std::lock_guard lock(mutex);
    // Accepted whether or not a device has this ID, and lost at the next restart.
    Start().thresholds[id] = threshold;
    return JOYERR_NOERROR;
}

void JoystickService::SetInstall(JoystickDriverInstall mode) {
    std::lock_guard lock(mutex);
    install = mode;
}

void JoystickService::Restart() {
    std::lock_guard lock(mutex);
    started.reset();
}

std::vector<JoystickSlot> JoystickService::Slots() {
    std::lock_guard lock(mutex);
    std::vector<JoystickSlot> slots;
    // An ID without a device still gets an entry, with backend None and no name, so the index in
    // the result equals the ID.
    for (UINT id = 0; id < MAX_JOYSTICKS; ++id) {
        JoystickSlot slot;
        slot.id = id;
        DeviceState state;
        const Presence presence = Find(id, state, slot.backend, &slot.node);
        if (presence != Presence::None) {
            slot.name = state.name.data();
            slot.plugged = presence == Presence::Plugged;
        }
        slots.push_back(slot);
    }
    return slots;
}

std::vector<SkippedInputNode> JoystickService::Skipped() {
    std::lock_guard lock(mutex);
    std::vector<SkippedInputNode> skipped;
    JoystickBackend kind = JoystickBackend::None;
    DeviceState ignored;
    // Find stops at the first backend that answers, so an ID past the last slot is used to make it
    // run through them all. It also calls Start, which is why started can be dereferenced below.
    Find(MAX_JOYSTICKS, ignored, kind);  // refreshes every backend
    for (const auto& backend : started->backends) {
        const std::vector<SkippedInputNode> more = backend->Skipped();
        skipped.insert(skipped.end(), more.begin(), more.end());
    }
    return skipped;
}

}  // namespace joystick
