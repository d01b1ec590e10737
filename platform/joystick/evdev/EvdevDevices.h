#pragma once
// The evdev backend: the joystick nodes of the input folder, found at start and when nodes
// come, go or change permissions (inotify), each on a joystick ID of its own. A node keeps its
// ID while it stays plugged; new nodes take the lowest free IDs in the order of their names.
// Not thread-safe: the driver serialises calls.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/UniqueFd.h"
#include "platform/joystick/DeviceBackend.h"
#include "platform/joystick/evdev/EvdevNode.h"

namespace joystick {

class EvdevDevices final : public DeviceBackend {
public:
    // An empty folder turns the backend off.
    explicit EvdevDevices(std::string inputFolder);
    ~EvdevDevices();
    EvdevDevices(const EvdevDevices&) = delete;
    EvdevDevices& operator=(const EvdevDevices&) = delete;

    JoystickBackend Kind() const override { return JoystickBackend::Evdev; }
    void Refresh(const IdTaken& taken) override;
    // Reads the node's pending events first; None when it just went away.
    Presence Read(UINT id, DeviceState& state) override;
    std::string NodeOf(UINT id) const override;
    std::vector<SkippedInputNode> Skipped() const override { return skipped; }

private:
    void Rescan(const IdTaken& taken);

    std::string folder;
    UniqueFd watch;
    bool scanned = false;
    std::array<std::unique_ptr<EvdevNode>, MAX_JOYSTICKS> slots;
    std::vector<SkippedInputNode> skipped;
};

}  // namespace joystick
