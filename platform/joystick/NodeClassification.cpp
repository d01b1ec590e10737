/*
 * Sorts an input node into one class from its capability bits alone. The small helpers each answer
 * one question about the bits, and ClassifyNode asks them in a fixed order where the first match
 * wins: the classes that rule a joystick out come before the two tests that accept one.
 */
#include "platform/joystick/NodeClassification.h"

#include <algorithm>
#include <initializer_list>

namespace joystick {
namespace {

// Both ends of the range are included.
bool AnyKey(const EvdevCapabilities& c, unsigned first, unsigned last) {
    for (unsigned code = first; code <= last; ++code) {
        if (c.keys.test(code)) {
            return true;
        }
    }
    return false;
}

bool AnyKeyOf(const EvdevCapabilities& c, std::initializer_list<unsigned> codes) {
    return std::ranges::any_of(codes, [&c](unsigned code) { return c.keys.test(code); });
}

// The first range runs through the joystick and gamepad codes and stops short of the BTN_TOOL_*
// codes, which would mark a tablet.
bool HasJoystickButtons(const EvdevCapabilities& c) {
    return AnyKey(c, BTN_JOYSTICK, BTN_THUMBR) || AnyKey(c, BTN_TRIGGER_HAPPY, BTN_TRIGGER_HAPPY40);
}

bool HasJoystickAxes(const EvdevCapabilities& c) {
    return std::ranges::any_of(kJoystickAxisCodes,
                               [&c](unsigned code) { return c.absolute.test(code); });
}

// One hat axis is enough, but its reported range must be that of a hat.
bool HasHat(const EvdevCapabilities& c) {
    return (c.absolute.test(ABS_HAT0X) && IsHatRange(c.absoluteInfo[ABS_HAT0X])) ||
           (c.absolute.test(ABS_HAT0Y) && IsHatRange(c.absoluteInfo[ABS_HAT0Y]));
}

// Letters, not the few keys (volume, power) that gamepads and remotes report.
bool HasLetterKeys(const EvdevCapabilities& c) {
    // Key codes follow the rows of a keyboard, not the alphabet, so each letter row is a range of
    // its own.
    return AnyKey(c, KEY_Q, KEY_P) || AnyKey(c, KEY_A, KEY_L) || AnyKey(c, KEY_Z, KEY_M);
}

}  // namespace

NodeClass ClassifyNode(const EvdevCapabilities& c) {
    if (AnyKeyOf(c, {BTN_TOOL_PEN, BTN_STYLUS, BTN_TOUCH, BTN_TOOL_FINGER})) {
        return NodeClass::TabletOrTouch;
    }
    if (c.properties.test(INPUT_PROP_ACCELEROMETER)) {
        return NodeClass::Accelerometer;
    }
    if (HasLetterKeys(c)) {
        return NodeClass::Keyboard;
    }
    // Both axes are required; a lone relative axis does not make a mouse.
    if (c.relative.test(REL_X) && c.relative.test(REL_Y)) {
        return NodeClass::Mouse;
    }
    const bool axes = HasJoystickAxes(c);
    if (HasJoystickButtons(c) && (axes || HasHat(c))) {
        return NodeClass::Joystick;
    }
    // Here no key of whatever kind may be present: pedals that also report a volume key fall
    // through to NoJoystickControls.
    if (axes && c.keys.none()) {
        return NodeClass::Joystick;
    }
    return NodeClass::NoJoystickControls;
}

// The switch has no default, so a compiler can warn when a new class lacks a phrase.
const char* NotAJoystickReason(NodeClass kind) {
    switch (kind) {
        case NodeClass::Joystick:
            return "";
        case NodeClass::TabletOrTouch:
            return "a tablet, pen or touch device";
        case NodeClass::Accelerometer:
            return "an accelerometer or motion sensor";
        case NodeClass::Keyboard:
            return "a keyboard";
        case NodeClass::Mouse:
            return "a mouse";
        case NodeClass::NoJoystickControls:
            break;
    }
    return "it needs joystick or gamepad buttons with an absolute axis or a hat, or absolute "
           "joystick axes and no buttons at all";
}

}  // namespace joystick
