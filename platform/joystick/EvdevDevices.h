#pragma once
// The evdev backend: the joystick nodes of the input folder, found at start and when nodes
// come, go or change permissions (inotify), each on a joystick ID of its own. A node keeps its
// ID while it stays plugged; new nodes take the lowest free IDs in the order of their names.
// Not thread-safe: the driver serialises calls.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/joystick/EvdevNode.h"
#include "platform/joystick/JoystickDriver.h"
#include "platform/messages/UniqueFd.h"

namespace joystick {

class EvdevDevices {
public:
    using IdTaken = std::function<bool(UINT id)>;

    // An empty folder turns the backend off.
    explicit EvdevDevices(std::string inputFolder);
    ~EvdevDevices();
    EvdevDevices(const EvdevDevices&) = delete;
    EvdevDevices& operator=(const EvdevDevices&) = delete;

    // Picks up node changes; new nodes avoid the IDs that taken() claims. Cheap when nothing
    // changed (one non-blocking read).
    void Refresh(const IdTaken& taken);
    // The device at id with its pending events read; null when none (or it just went away).
    const DeviceState* Read(UINT id);
    // Without reading: for listings.
    const EvdevNode* NodeAt(UINT id) const {
        return id < MAX_JOYSTICKS ? slots[id].get() : nullptr;
    }
    const std::vector<SkippedInputNode>& Skipped() const { return skipped; }

private:
    void Rescan(const IdTaken& taken);

    std::string folder;
    UniqueFd watch;
    bool scanned = false;
    std::array<std::unique_ptr<EvdevNode>, MAX_JOYSTICKS> slots;
    std::vector<SkippedInputNode> skipped;
};

}  // namespace joystick
