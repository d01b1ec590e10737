#pragma once
// The evdev backend: the joystick nodes of the input folder, found at start and when nodes
// come, go or change permissions, each on a joystick ID of its own. Changes are seen through
// inotify, or by rescanning the folder once a second where inotify cannot watch it, as while
// the folder is missing after it was removed or moved away; once it is there again, it is
// watched again and what it holds by then is picked up. A node keeps its ID while it stays
// plugged; a device plugged in again gets its former ID back while that is free; other new
// nodes take, in the order of their names, the lowest free ID that no unplugged device held,
// else the lowest free one.
//
// Nodes are opened by path whatever their file type, so emulated nodes work like real ones.

#include <sys/types.h>
#include <array>
#include <chrono>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/UniqueFd.h"
#include "platform/joystick/DeviceBackend.h"
#include "platform/joystick/evdev/EvdevNode.h"

namespace joystick {

class EvdevDevices final : public DeviceBackend {
public:
    enum class Watch { Inotify, Rescan };

    // An empty folder turns the backend off. Watch::Rescan skips inotify altogether.
    explicit EvdevDevices(std::string inputFolder, Watch watchMode = Watch::Inotify);
    ~EvdevDevices() override;
    EvdevDevices(const EvdevDevices&) = delete;
    EvdevDevices& operator=(const EvdevDevices&) = delete;

    JoystickBackend Kind() const override { return JoystickBackend::Evdev; }
    void Refresh(const IdTaken& taken) override;
    // Reads the node's pending events first; None when it just went away.
    Presence Read(UINT id, DeviceState& state) override;
    std::string NodeOf(UINT id) const override;
    std::vector<SkippedInputNode> Skipped() const override { return skipped; }

private:
    // Puts the watch on the folder when it is not on and inotify is there.
    void StartWatching();
    // Reads what inotify has to tell; whether the folder may have changed.
    bool WatchedChanges();
    void Rescan(const IdTaken& taken);
    std::optional<UINT> FreeId(const EvdevNode& node, const IdTaken& taken) const;

    std::string folder;
    UniqueFd inotify;  // none with Watch::Rescan
    int watched = -1;  // the watch descriptor on the folder, while it is on
    bool scanned = false;
    std::chrono::steady_clock::time_point lastScan;
    std::array<std::unique_ptr<EvdevNode>, MAX_JOYSTICKS> slots;
    std::array<std::optional<EvdevNode::Identity>, MAX_JOYSTICKS> former;  // last device per ID
    std::vector<SkippedInputNode> skipped;
    std::map<std::string, std::pair<dev_t, ino_t>> notJoysticks;  // path -> the file seen there
};

}  // namespace joystick
