#pragma once
// The simulated backend: the records in the runtime folder's sim/, each mapped once and
// looked up again when its device is replaced or removed. A record names its own ID.

#include <array>
#include <optional>
#include <string>

#include "platform/joystick/DeviceBackend.h"
#include "platform/joystick/SimulatedDeviceFile.h"

namespace joystick {

class SimulatedDevices final : public DeviceBackend {
public:
    explicit SimulatedDevices(std::string recordFolder);

    JoystickBackend Kind() const override { return JoystickBackend::Simulated; }
    void Refresh(const IdTaken& /*taken*/) override {}
    Presence Read(UINT id, DeviceState& state) override;
    std::string NodeOf(UINT /*id*/) const override { return {}; }
    std::vector<SkippedInputNode> Skipped() const override { return {}; }

private:
    std::string folder;
    std::array<std::optional<SimulatedDeviceFile>, MAX_JOYSTICKS> files;
};

}  // namespace joystick
