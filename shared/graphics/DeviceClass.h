#pragma once
// The four controller classes that pick a controller's icon, and each deliverable's icon
// resource for them.

#include "platform/base/WinTypes.h"
#include "shared/model/ModelSettings.h"

enum class DeviceClass { Joystick, FlightYoke, Gamepad, CarController };

// From JOY_HWS_* flags, tested yoke, gamepad, car controller in that order.
DeviceClass DeviceClassOfFlags(DWORD flags);

UINT ClassIconId(Deliverable deliverable, DeviceClass deviceClass);
