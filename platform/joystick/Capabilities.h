#pragma once
// The joyGetDevCapsA record of a device, and the driver's own record (ID -1). Pure.

#include "platform/joystick/DeviceState.h"
#include "platform/joystick/Joystick.h"

namespace joystick {

// The driver's registry key name below MediaResources\Joystick.
inline constexpr char kDriverKeyName[] = "linuxjoy.drv";
inline constexpr UINT kPeriodMin = 10;
inline constexpr UINT kPeriodMax = 1000;

// Only szRegKey filled; everything else zero.
void FillDriverCapabilities(JOYCAPSA& caps);

// Present axes range over 0..65535, absent ones 0..0. A hat reports all three POV styles
// because both JOY_RETURNPOV and JOY_RETURNPOVCTS are answered.
void FillCapabilities(const DeviceState& device, JOYCAPSA& caps);

}  // namespace joystick
