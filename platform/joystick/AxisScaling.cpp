/*
 * Turns device axis readings into raw and 0..65535 values, widening to 64 bits so that differences
 * and products cannot overflow.
 */
#include "platform/joystick/AxisScaling.h"

#include <algorithm>
#include <cstdint>

namespace joystick {

DWORD RawAxisValue(const AxisState& axis) {
    if (axis.maximum <= axis.minimum) {
        return 0;
    }
    const std::int64_t value = std::clamp(axis.value, axis.minimum, axis.maximum);
    return static_cast<DWORD>(value - axis.minimum);
}

DWORD ScaleToDeviceRange(const AxisState& axis) {
    if (axis.maximum <= axis.minimum) {
        return kScaledCentre;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(axis.maximum) -
                                                 static_cast<std::int64_t>(axis.minimum));
    // For -32768..32767 a value of 0 is raw 32768 and scales to 32768.
    return static_cast<DWORD>(RawAxisValue(axis) * std::uint64_t{kScaledMax} / span);
}

DWORD ScaleCalibrated(DWORD raw, DWORD minimum, DWORD maximum) {
    const std::uint64_t r = std::clamp(raw, minimum, maximum);
    // Raw 300 in 100..500 gives 200 * 65535 / 400 = 32767, rounded down. Equal limits would divide
    // by zero.
    return static_cast<DWORD>((r - minimum) * kScaledMax / (maximum - minimum));
}

DWORD ApplyDeadZone(DWORD scaled, DWORD centre, UINT threshold) {
    // Subtracting the smaller from the larger keeps the unsigned distance from wrapping.
    const DWORD distance = scaled > centre ? scaled - centre : centre - scaled;
    return distance <= threshold ? centre : scaled;
}

}  // namespace joystick
