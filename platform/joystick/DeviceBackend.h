#pragma once
// What the driver asks of each kind of device (simulated, evdev). The driver asks the
// backends in a fixed order; an ID that an earlier backend holds is not handed out by a later
// one. Not thread-safe: the driver serialises calls.

#include <functional>
#include <string>
#include <vector>

#include "platform/joystick/DeviceState.h"
#include "platform/joystick/JoystickDriver.h"

namespace joystick {

enum class Presence { None, Unplugged, Plugged };

class DeviceBackend {
public:
    using IdTaken = std::function<bool(UINT id)>;

    virtual ~DeviceBackend() = default;

    virtual JoystickBackend Kind() const = 0;
    // Picks up devices that came or went; new ones avoid the IDs that taken() claims. Cheap
    // when nothing changed.
    virtual void Refresh(const IdTaken& taken) = 0;
    // The current state of the device at id.
    virtual Presence Read(UINT id, DeviceState& state) = 0;
    // Where the device at id lives, for listings; empty when it has no node of its own.
    virtual std::string NodeOf(UINT id) const = 0;
    // Nodes that look like devices of this kind but could not be used, with the reason.
    virtual std::vector<SkippedInputNode> Skipped() const = 0;
};

}  // namespace joystick
