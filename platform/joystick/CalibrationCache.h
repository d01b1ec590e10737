#pragma once
// The joysticks' configuration records ("Joystick<n>Configuration" below the driver's
// "CurrentJoystickSettings"), read once and read again after joyConfigChanged or when the
// store's files change, so a position query costs no registry access.

#include <array>
#include <string>

#include "platform/joystick/JoystickRecords.h"

namespace joystick {

class CalibrationCache {
public:
    // The record of joystick id, null when it has none of 112 bytes.
    const JOYREGHWCONFIG* Find(UINT id);
    // Whether the driver key is installed, as of the last read.
    bool DriverInstalled();
    // Reads everything again at the next question.
    void Invalidate() { loaded = false; }

private:
    struct StoreStamp {
        long long values[6] = {};
        bool operator==(const StoreStamp&) const = default;
    };
    StoreStamp CurrentStamp() const;
    void Refresh();
    void Load();

    bool loaded = false;
    std::string storePath;
    StoreStamp stamp;
    bool installed = false;
    std::array<JOYREGHWCONFIG, MAX_JOYSTICKS> records{};
    std::array<bool, MAX_JOYSTICKS> present{};
};

}  // namespace joystick
