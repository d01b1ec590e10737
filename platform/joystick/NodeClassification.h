#pragma once
// Which input nodes are joysticks. Pure: decided from what a node offers.
//
// A node is a joystick when it has joystick or gamepad buttons and an absolute axis the
// mapping uses (one of the axis codes below, or a hat), or when it has such absolute axes
// and no buttons at all (pedal sets, handbrakes). It never is when it is a tablet, pen or
// touch device, an accelerometer or motion sensor, a keyboard or a mouse, whatever else it
// offers.

#include "platform/joystick/EvdevCapabilities.h"

namespace joystick {

enum class NodeClass {
    Joystick,
    TabletOrTouch,
    Accelerometer,
    Keyboard,
    Mouse,
    NoJoystickControls,
};

NodeClass ClassifyNode(const EvdevCapabilities& capabilities);

// Why a node of that class is not a joystick, as a phrase ("a mouse"); empty for Joystick.
const char* NotAJoystickReason(NodeClass kind);

// The absolute codes that become axes, in the order of their mapping priority.
inline constexpr unsigned kJoystickAxisCodes[] = {
    ABS_X,        ABS_Y,      ABS_Z,     ABS_RX,  ABS_RY,    ABS_RZ,
    ABS_THROTTLE, ABS_RUDDER, ABS_WHEEL, ABS_GAS, ABS_BRAKE,
};

}  // namespace joystick
