/*
 * Turns one evdev node into a DeviceState through libevdev. Open reads the device's capabilities,
 * turns away what does not classify as a joystick and loads the current values. From then on
 * ReadPending feeds queued events to the mapping, and falls back to Resynchronise when events were
 * lost.
 */
#include "platform/joystick/evdev/EvdevNode.h"

#include <fcntl.h>
#include <libevdev/libevdev.h>

#include <cerrno>
#include <cstring>

#include "platform/joystick/NodeClassification.h"

namespace joystick {
namespace {

// Copies what libevdev reports into a plain struct that ClassifyNode and the mapping can use
// without the context. Missing strings come back as null, which std::string cannot take, so they
// become empty.
EvdevCapabilities CapabilitiesOf(libevdev* device) {
    EvdevCapabilities c;
    const char* name = libevdev_get_name(device);
    c.name = name != nullptr ? name : "";
    const char* physical = libevdev_get_phys(device);
    c.physical = physical != nullptr ? physical : "";
    const char* unique = libevdev_get_uniq(device);
    c.unique = unique != nullptr ? unique : "";
    c.bustype = static_cast<std::uint16_t>(libevdev_get_id_bustype(device));
    c.vendor = static_cast<std::uint16_t>(libevdev_get_id_vendor(device));
    c.product = static_cast<std::uint16_t>(libevdev_get_id_product(device));
    c.version = static_cast<std::uint16_t>(libevdev_get_id_version(device));
    for (unsigned property = 0; property < INPUT_PROP_CNT; ++property) {
        c.properties[property] = libevdev_has_property(device, property) != 0;
    }
    for (unsigned code = 0; code < KEY_CNT; ++code) {
        c.keys[code] = libevdev_has_event_code(device, EV_KEY, code) != 0;
    }
    for (unsigned code = 0; code < REL_CNT; ++code) {
        c.relative[code] = libevdev_has_event_code(device, EV_REL, code) != 0;
    }
    for (unsigned code = 0; code < ABS_CNT; ++code) {
        // Null means the device lacks this axis; its bit in absolute then stays unset.
        const input_absinfo* info = libevdev_get_abs_info(device, code);
        if (info == nullptr) {
            continue;
        }
        c.absolute.set(code);
        c.absoluteInfo[code] = {info->value, info->minimum, info->maximum,
                                info->fuzz,  info->flat,    info->resolution};
    }
    return c;
}

}  // namespace

std::unique_ptr<EvdevNode> EvdevNode::Open(const std::string& path, std::string& why) {
    // O_NONBLOCK lets ReadPending end with EAGAIN on an empty queue instead of waiting for input.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.Valid()) {
        why = std::strerror(errno);
        return nullptr;
    }
    libevdev* raw = nullptr;
    if (const int rc = libevdev_new_from_fd(fd.Get(), &raw); rc < 0) {
        // libevdev returns a negative errno, so the sign is turned for strerror.
        why = std::string("not an input device (") + std::strerror(-rc) + ")";
        return nullptr;
    }
    LibevdevPtr device(raw);
    const EvdevCapabilities capabilities = CapabilitiesOf(device.get());
    if (ClassifyNode(capabilities) != NodeClass::Joystick) {
        // EvdevDevices::Rescan compares against this exact text to remember the node as no
        // joystick instead of listing it as skipped.
        why = kNotAJoystick;
        return nullptr;
    }
    std::unique_ptr<EvdevNode> node(
        new EvdevNode(path, std::move(fd), std::move(device), capabilities));
    // Events report only changes, so the values already held at opening are loaded here.
    node->Resynchronise();
    return node;
}

void EvdevNode::LibevdevDeleter::operator()(libevdev* context) const {
    libevdev_free(context);
}

EvdevNode::EvdevNode(std::string nodePath, UniqueFd nodeFd, LibevdevPtr nodeDevice,
                     const EvdevCapabilities& capabilities)
    : path(std::move(nodePath)),
      fd(std::move(nodeFd)),
      device(std::move(nodeDevice)),
      identity{capabilities.vendor, capabilities.product, capabilities.unique,
               capabilities.physical},
      mapping(capabilities) {}

// One side having a serial is enough to compare serials: "A1" and "" differ even on the same port.
// Only when both are empty does the physical path decide.
bool EvdevNode::Identity::SameDevice(const Identity& other) const {
    if (vendor != other.vendor || product != other.product) {
        return false;
    }
    // Two pads of one model tell apart by serial number when they have one, else by port.
    return !unique.empty() || !other.unique.empty() ? unique == other.unique
                                                    : physical == other.physical;
}

EvdevNode::Drain EvdevNode::ReadPending() {
    while (true) {
        input_event event{};
        const int rc = libevdev_next_event(device.get(), LIBEVDEV_READ_FLAG_NORMAL, &event);
        if (rc == LIBEVDEV_READ_STATUS_SUCCESS) {
            mapping.Feed({0, event.type, event.code, event.value});
        } else if (rc == LIBEVDEV_READ_STATUS_SYNC) {
            // A SYNC status on a normal read means the kernel dropped events, so the deltas read
            // so far no longer add up to the true state.
            Resynchronise();
        } else if (rc == -EAGAIN || rc == -EINTR) {
            // The queue is empty or a signal cut the read short; what is left waits for the next
            // call.
            return Drain::Open;
        } else {
            // Other errors, such as ENODEV after unplugging, end the node, and EvdevDevices::Read
            // then frees its slot.
            return Drain::Gone;
        }
    }
}

void EvdevNode::Resynchronise() {
    // libevdev brings its own state up to date while the sync events are read; the mapping
    // then takes the whole state from it rather than the deltas.
    input_event event{};
    // Ends at the first status other than SYNC. Right after opening nothing is out of step, so the
    // loop ends at once and only the values are loaded.
    while (libevdev_next_event(device.get(), LIBEVDEV_READ_FLAG_SYNC, &event) ==
           LIBEVDEV_READ_STATUS_SYNC) {
    }
    mapping.LoadValues([this](unsigned type, unsigned code) {
        return libevdev_get_event_value(device.get(), type, code);
    });
}

}  // namespace joystick
