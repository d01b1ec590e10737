/*
 * Maps hardware flags to a class, and a class to an icon number of the deliverable.
 */
#include "shared/graphics/DeviceClass.h"

#include "platform/joystick/JoystickRecords.h"

// The first match wins: flags with both the yoke and the gamepad bit give FlightYoke, and flags
// with none of the three bits give Joystick.
DeviceClass DeviceClassOfFlags(DWORD flags) {
    if ((flags & JOY_HWS_ISYOKE) != 0) {
        return DeviceClass::FlightYoke;
    }
    if ((flags & JOY_HWS_ISGAMEPAD) != 0) {
        return DeviceClass::Gamepad;
    }
    if ((flags & JOY_HWS_ISCARCTRL) != 0) {
        return DeviceClass::CarController;
    }
    return DeviceClass::Joystick;
}

UINT ClassIconId(Deliverable deliverable, DeviceClass deviceClass) {
    const bool applet = deliverable == Deliverable::Applet;
    switch (deviceClass) {
        case DeviceClass::FlightYoke:
            return applet ? 213 : 145;
        case DeviceClass::Gamepad:
            return applet ? 202 : 140;
        case DeviceClass::CarController:
            return applet ? 200 : 144;
        case DeviceClass::Joystick:
            // Joystick shares the return below with a value outside the enumerators.
            break;
    }
    return applet ? 215 : 146;
}
