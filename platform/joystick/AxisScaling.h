#pragma once
// Axis readings: raw units (device value above the axis minimum) and the 0..65535 scale.

#include "platform/base/WinTypes.h"
#include "platform/joystick/DeviceState.h"

namespace joystick {

inline constexpr DWORD kScaledMax = 65535;
inline constexpr DWORD kScaledCentre = 32767;

// The device value above the axis minimum, clamped to the axis range.
DWORD RawAxisValue(const AxisState& axis);

// Linear over the device's own range. An axis without travel reads as the centre.
DWORD ScaleToDeviceRange(const AxisState& axis);

// Scales a raw reading linearly from the calibrated minimum..maximum (raw units) onto
// 0..65535, clamped. Linear, not split at the centre: the test panel computes where the
// calibrated centre lands from exactly this rule. Needs minimum < maximum.
DWORD ScaleCalibrated(DWORD raw, DWORD minimum, DWORD maximum);

// Readings within threshold of centre snap to it.
DWORD ApplyDeadZone(DWORD scaled, DWORD centre, UINT threshold);

}  // namespace joystick
