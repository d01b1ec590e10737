#pragma once
// The joystick driver's functions. IDs 0..15; ID -1 (all bits set) asks for the driver's own
// capabilities (szRegKey only).

#include "platform/joystick/JoystickRecords.h"

using MMRESULT = UINT;

MMRESULT joyGetPosEx(UINT joyId, JOYINFOEX* info);
MMRESULT joyGetDevCapsA(UINT_PTR joyId, JOYCAPSA* caps, UINT capsSize);
MMRESULT joyConfigChanged(DWORD flags);
MMRESULT joySetThreshold(UINT joyId, UINT threshold);
