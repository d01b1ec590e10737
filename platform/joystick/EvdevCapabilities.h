#pragma once
// What an input node offers, as the mapping needs it: read from a device through libevdev or
// from an evemu description. Plain data.

#include <linux/input-event-codes.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

namespace joystick {

struct AbsoluteAxisInfo {
    std::int32_t value = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t fuzz = 0;
    std::int32_t flat = 0;
    std::int32_t resolution = 0;
};

struct EvdevCapabilities {
    std::string name;
    std::string physical;  // where it is plugged in ("usb-0000:00:14.0-2/input0"); may be empty
    std::string unique;    // a serial number or address; often empty
    std::uint16_t bustype = 0;
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    std::uint16_t version = 0;
    std::bitset<INPUT_PROP_CNT> properties;
    std::bitset<KEY_CNT> keys;
    std::bitset<REL_CNT> relative;
    std::bitset<ABS_CNT> absolute;
    std::array<AbsoluteAxisInfo, ABS_CNT> absoluteInfo{};
};

// The kernel reports a hat switch as an axis from -1 to 1; anything wider (a trackpad on
// ABS_HAT0X, say) is not a hat.
inline bool IsHatRange(const AbsoluteAxisInfo& info) {
    return info.minimum == -1 && info.maximum == 1;
}

struct InputEvent {
    std::int64_t timeUs = 0;  // since the start of a recording, or the kernel's timestamp
    std::uint16_t type = 0;
    std::uint16_t code = 0;
    std::int32_t value = 0;
};

}  // namespace joystick
