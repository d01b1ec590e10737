#pragma once
// The simulated backend as the driver reads it: the records in the runtime folder's sim/, each
// mapped once and looked up again when its device is replaced or removed. Not thread-safe:
// the driver serialises calls.

#include <array>
#include <optional>
#include <string>

#include "platform/joystick/SimulatedDeviceFile.h"

namespace joystick {

class SimulatedDevices {
public:
    enum class Presence { None, Unplugged, Plugged };

    explicit SimulatedDevices(std::string recordFolder);

    // The current state of the device at id.
    Presence Read(UINT id, DeviceState& state);

private:
    std::string folder;
    std::array<std::optional<SimulatedDeviceFile>, MAX_JOYSTICKS> files;
};

}  // namespace joystick
