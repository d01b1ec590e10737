#pragma once
// Our own extensions of the joystick driver: its settings, a restart, and what tools list.
//
// Settings, read when the driver starts (first use, or after RestartJoystickDriver):
// - BRINDLECRAFT_NO_DRIVER_INSTALL=1, or SetJoystickDriverInstall(Off): the driver key is not
//   installed when the store lacks it (so the paths that do not find it stay testable).
// - BRINDLECRAFT_EVDEV=0 turns the evdev backend off (a build with BC_EVDEV=OFF has none);
//   BRINDLECRAFT_INPUT_DIR names the folder of event nodes instead of /dev/input;
//   BRINDLECRAFT_INPUT_WATCH=rescan rescans that folder every second instead of watching it
//   (what happens anyway where inotify cannot watch it).
// - Simulated devices live in the runtime folder's sim/ (SimulatedDeviceFile.h).

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

// The registered window message that joyConfigChanged announces to every process.
inline constexpr char kJoystickDriverMessage[] = "MSJSTICK_VJOYD_MSGSTR";

// OnFirstUse: the key is installed on first use unless the environment says otherwise.
enum class JoystickDriverInstall { OnFirstUse, Off };
// Takes effect when the driver next starts.
void SetJoystickDriverInstall(JoystickDriverInstall mode);

// Forgets every device, cached configuration and threshold; the next call starts afresh from
// the environment (for tests and tools that change it).
void RestartJoystickDriver();

enum class JoystickBackend { None, Simulated, Evdev };

struct JoystickSlot {
    UINT id = 0;
    JoystickBackend backend = JoystickBackend::None;
    std::string name;
    std::string node;  // the event node, for evdev devices
    bool plugged = false;
};

struct SkippedInputNode {
    std::string path;
    std::string reason;
};

// All 16 IDs in order.
std::vector<JoystickSlot> ListJoystickSlots();
// Event nodes that look usable but could not be opened, with the reason.
std::vector<SkippedInputNode> SkippedInputNodes();
