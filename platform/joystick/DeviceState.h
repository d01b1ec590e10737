#pragma once
// One joystick's state as the driver sees it, whichever backend it comes from.

#include <array>
#include <cstdint>

#include "platform/joystick/JoystickRecords.h"

namespace joystick {

// The driver's six axes, in JOYINFOEX order.
enum class Axis { X, Y, Z, R, U, V };
inline constexpr int kAxisCount = 6;
inline constexpr int kMaxReportedButtons = 32;
inline constexpr std::size_t kDeviceNameSize = 64;

struct AxisState {
    bool present = false;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t value = 0;
};

struct DeviceState {
    std::array<char, kDeviceNameSize> name{};  // NUL-terminated
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    std::array<AxisState, kAxisCount> axes{};
    std::uint32_t buttonCount = 0;  // may exceed 32; only the first 32 are reported
    std::uint32_t buttons = 0;      // bit n: button n + 1 is pressed
    bool hasHat = false;
    std::uint32_t pov = JOY_POVCENTERED;  // hundredths of degrees clockwise from forward
    bool plugged = true;

    AxisState& Of(Axis axis) { return axes[static_cast<int>(axis)]; }
    const AxisState& Of(Axis axis) const { return axes[static_cast<int>(axis)]; }
};

// Copies text into the fixed name field, truncated and terminated.
void SetDeviceName(DeviceState& state, const char* text);

}  // namespace joystick
