#include "platform/joystick/simulated/SimulatedDevices.h"

namespace joystick {

SimulatedDevices::SimulatedDevices(std::string recordFolder) : folder(std::move(recordFolder)) {}

Presence SimulatedDevices::Read(UINT id, DeviceState& state) {
    if (id >= MAX_JOYSTICKS || folder.empty()) {
        return Presence::None;
    }
    std::optional<SimulatedDeviceFile>& file = files[id];
    // A mapped record that was retired has been replaced or removed: look the path up again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!file) {
            file = SimulatedDeviceFile::Open(folder, id, SimulatedDeviceFile::Access::Read);
            if (!file) {
                return Presence::None;
            }
        }
        if (file->Read(state)) {
            return state.plugged ? Presence::Plugged : Presence::Unplugged;
        }
        file.reset();
    }
    return Presence::None;
}

}  // namespace joystick
