#pragma once
// One open evdev node with its libevdev context: the thin I/O around EvdevMapping.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/UniqueFd.h"
#include "platform/joystick/EvdevMapping.h"

struct libevdev;

namespace joystick {

class EvdevNode {
public:
    enum class Drain { Open, Gone };

    // What tells a device from another when it comes back on a different node.
    struct Identity {
        std::uint16_t vendor = 0;
        std::uint16_t product = 0;
        std::string unique;
        std::string physical;

        bool SameDevice(const Identity& other) const;
    };

    // Opens a joystick node; empty with the reason in why when it cannot be opened or is not
    // a joystick ("not a joystick" for those, so callers can tell them apart).
    static std::unique_ptr<EvdevNode> Open(const std::string& path, std::string& why);
    static constexpr const char* kNotAJoystick = "not a joystick";

    EvdevNode(const EvdevNode&) = delete;
    EvdevNode& operator=(const EvdevNode&) = delete;

    const std::string& Path() const { return path; }
    const Identity& Id() const { return identity; }
    // Reads what the node has pending without blocking; resynchronises after SYN_DROPPED.
    Drain ReadPending();
    const DeviceState& State() const { return mapping.State(); }

private:
    struct LibevdevDeleter {
        void operator()(libevdev* context) const;
    };
    using LibevdevPtr = std::unique_ptr<libevdev, LibevdevDeleter>;

    EvdevNode(std::string nodePath, UniqueFd nodeFd, LibevdevPtr nodeDevice,
              const EvdevCapabilities& capabilities);
    void Resynchronise();

    std::string path;
    UniqueFd fd;  // outlives the context that reads it
    LibevdevPtr device;
    Identity identity;
    EvdevMapping mapping;
};

}  // namespace joystick
