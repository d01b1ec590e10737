#pragma once
// The joysticks' configuration records ("Joystick<n>Configuration" below the driver's
// "CurrentJoystickSettings"), read once and read again after joyConfigChanged or when the
// store's files change, so a position query costs no registry access. A watch on the store's
// folder says when its files may have changed, so a query asks the file system about them
// only then; without a watch every query does.

#include <array>
#include <string>

#include "platform/base/UniqueFd.h"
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
    // Starts watching the store's folder, when it exists and the store is no link to a file
    // elsewhere (whose changes the folder would not show).
    void WatchStore();
    // False only when the watch has seen nothing since the last question. A watch whose
    // folder went away ends here.
    bool StoreMayHaveChanged();

    bool loaded = false;
    std::string storePath;
    StoreStamp stamp;
    UniqueFd watch;
    bool installed = false;
    std::array<JOYREGHWCONFIG, MAX_JOYSTICKS> records{};
    std::array<bool, MAX_JOYSTICKS> present{};
};

}  // namespace joystick
