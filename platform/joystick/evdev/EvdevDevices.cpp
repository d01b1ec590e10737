#include "platform/joystick/evdev/EvdevDevices.h"

#include <sys/inotify.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/base/RuntimeFolder.h"

namespace joystick {
namespace {

// Without inotify a device that comes or goes is noticed within this time.
constexpr std::chrono::seconds kRescanInterval{1};

// "event10" sorts after "event9".
bool NodeOrder(const std::string& a, const std::string& b) {
    const auto number = [](const std::string& path) {
        const std::size_t digits = path.find_last_not_of("0123456789") + 1;
        return std::strtol(path.c_str() + digits, nullptr, 10);
    };
    const long na = number(a);
    const long nb = number(b);
    return na != nb ? na < nb : a < b;
}

// The file behind a path (through links), so a node that is replaced is not taken for the one
// seen before.
std::optional<std::pair<dev_t, ino_t>> FileOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return std::make_pair(info.st_dev, info.st_ino);
}

std::vector<std::string> EventNodes(const std::string& folder) {
    std::vector<std::string> nodes;
    for (const std::string& name : FolderEntries(folder)) {
        if (name.starts_with("event")) {
            nodes.push_back(EntryPath(folder, name));
        }
    }
    std::sort(nodes.begin(), nodes.end(), NodeOrder);
    return nodes;
}

}  // namespace

EvdevDevices::EvdevDevices(std::string inputFolder, Watch watchMode)
    : folder(std::move(inputFolder)) {
    if (folder.empty() || watchMode == Watch::Rescan) {
        return;
    }
    inotify = UniqueFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    StartWatching();
}

EvdevDevices::~EvdevDevices() = default;

void EvdevDevices::Refresh(const IdTaken& taken) {
    if (folder.empty()) {
        return;
    }
    bool changed = !scanned;
    if (watched >= 0) {
        changed = WatchedChanges() || changed;
    }
    // Without a watch, for a while or for good, the folder is rescanned from time to time; the
    // watch goes on before the scan, so nothing that comes in between is missed.
    if (watched < 0 && std::chrono::steady_clock::now() - lastScan >= kRescanInterval) {
        StartWatching();
        changed = true;
    }
    if (changed) {
        Rescan(taken);
    }
}

void EvdevDevices::StartWatching() {
    if (watched < 0 && inotify.Valid()) {
        watched = ::inotify_add_watch(inotify.Get(), folder.c_str(),
                                      IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO |
                                          IN_MOVED_FROM | IN_DELETE_SELF | IN_MOVE_SELF);
    }
}

bool EvdevDevices::WatchedChanges() {
    bool changed = false;
    bool ended = false;
    alignas(inotify_event) char buffer[4096];
    ssize_t length = 0;
    while ((length = ::read(inotify.Get(), buffer, sizeof buffer)) > 0) {
        changed = true;
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
            inotify_event event{};
            std::memcpy(&event, buffer + at, sizeof event);
            // Events of a watch that ended before are left over in the queue; they only ask
            // for a scan. After an overflow the end of this one may have been lost.
            if ((event.mask & IN_Q_OVERFLOW) != 0 ||
                (event.wd == watched &&
                 (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED)) != 0)) {
                ended = true;
            }
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
    if (ended) {
        // A folder moved away would still be watched where it went; the watch goes on anew.
        ::inotify_rm_watch(inotify.Get(), watched);
        watched = -1;
        // It may be back already; if not, the rescans go on until it is.
        StartWatching();
    }
    return changed;
}

void EvdevDevices::Rescan(const IdTaken& taken) {
    scanned = true;
    lastScan = std::chrono::steady_clock::now();
    skipped.clear();
    const std::vector<std::string> nodes = EventNodes(folder);
    for (auto& slot : slots) {
        if (slot && !std::binary_search(nodes.begin(), nodes.end(), slot->Path(), NodeOrder)) {
            slot.reset();
        }
    }
    std::map<std::string, std::pair<dev_t, ino_t>> stillNotJoysticks;
    for (const std::string& path : nodes) {
        const bool open = std::any_of(slots.begin(), slots.end(), [&](const auto& slot) {
            return slot && slot->Path() == path;
        });
        if (open) {
            continue;
        }
        // Keyboards, mice and the like are opened once, not at every change in the folder.
        const auto file = FileOf(path);
        if (const auto known = notJoysticks.find(path);
            file && known != notJoysticks.end() && known->second == *file) {
            stillNotJoysticks.insert(*known);
            continue;
        }
        std::string why;
        std::unique_ptr<EvdevNode> node = EvdevNode::Open(path, why);
        if (!node) {
            if (why != EvdevNode::kNotAJoystick) {
                skipped.push_back({path, why});
            } else if (file) {
                stillNotJoysticks.emplace(path, *file);
            }
            continue;
        }
        const std::optional<UINT> id = FreeId(*node, taken);
        if (!id) {
            skipped.push_back({path, "no free joystick ID"});
            continue;
        }
        former[*id] = node->Id();
        slots[*id] = std::move(node);
    }
    notJoysticks = std::move(stillNotJoysticks);
}

std::optional<UINT> EvdevDevices::FreeId(const EvdevNode& node, const IdTaken& taken) const {
    std::optional<UINT> neverHeld;
    std::optional<UINT> anyFree;
    for (UINT id = 0; id < MAX_JOYSTICKS; ++id) {
        if (slots[id] || taken(id)) {
            continue;
        }
        if (former[id] && former[id]->SameDevice(node.Id())) {
            return id;
        }
        if (!former[id] && !neverHeld) {
            neverHeld = id;
        }
        if (!anyFree) {
            anyFree = id;
        }
    }
    return neverHeld ? neverHeld : anyFree;
}

Presence EvdevDevices::Read(UINT id, DeviceState& state) {
    if (id >= MAX_JOYSTICKS || !slots[id]) {
        return Presence::None;
    }
    if (slots[id]->ReadPending() == EvdevNode::Drain::Gone) {
        slots[id].reset();
        scanned = false;  // the node may already be back under the same name
        return Presence::None;
    }
    state = slots[id]->State();
    return Presence::Plugged;
}

std::string EvdevDevices::NodeOf(UINT id) const {
    return id < MAX_JOYSTICKS && slots[id] ? slots[id]->Path() : std::string();
}

}  // namespace joystick
