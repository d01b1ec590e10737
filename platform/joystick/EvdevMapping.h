#pragma once
// Maps an evdev node onto the driver's joystick: which nodes are joysticks, which codes are
// X Y Z R U V, the buttons and the hat, and the state that the node's events produce. Pure:
// the I/O around it only feeds events.
//
// - Which nodes are joysticks: NodeClassification.h.
// - X = ABS_X or else ABS_WHEEL, Y = ABS_Y, Z = ABS_Z or else ABS_THROTTLE, R = ABS_RZ or
//   else ABS_RUDDER, U = ABS_RX, V = ABS_RY; then each remaining ABS_THROTTLE, ABS_RUDDER,
//   ABS_WHEEL, ABS_GAS, ABS_BRAKE, in that order, takes the first free slot of Z R U V (a
//   throttle beside Z, a wheel's pedals). A missing X or Y reads centred.
// - The hat is ABS_HAT0X/ABS_HAT0Y in eight directions when they have a hat's range, else
//   BTN_DPAD_* when present (which stay buttons as well).
// - Buttons are numbered as the kernel's joystick interface does: the codes from
//   BTN_JOYSTICK to KEY_MAX, then BTN_MISC to BTN_JOYSTICK - 1; the first 32 are reported.
// - Events change the state at SYN_REPORT. After SYN_DROPPED the events up to the next
//   SYN_REPORT are discarded; the caller resynchronises with LoadValues.

#include <array>
#include <cstdint>
#include <functional>

#include "platform/joystick/DeviceState.h"
#include "platform/joystick/EvdevCapabilities.h"

namespace joystick {

class EvdevMapping {
public:
    // The state starts from the axis values of the capabilities, buttons released.
    explicit EvdevMapping(const EvdevCapabilities& capabilities);

    void Feed(const InputEvent& event);
    // Takes every mapped code's current value (type, code) -> value, as after a resync.
    void LoadValues(const std::function<std::int32_t(unsigned type, unsigned code)>& valueOf);

    // The state as of the last SYN_REPORT.
    const DeviceState& State() const { return current; }

private:
    void SetKey(unsigned code, std::int32_t value);
    void SetAbsolute(unsigned code, std::int32_t value);
    void UpdateHat();

    std::array<std::int8_t, ABS_CNT> axisOfCode{};     // -1: not an axis of ours
    std::array<std::int16_t, KEY_CNT> buttonOfCode{};  // -1: not a button
    bool hasHatX = false;
    bool hasHatY = false;
    bool dpadHat = false;
    bool dpad[4] = {false, false, false, false};  // up, down, left, right
    std::int32_t hatX = 0;                        // -1, 0 or 1
    std::int32_t hatY = 0;
    std::int32_t hatMiddle[2] = {0, 0};
    bool dropping = false;
    DeviceState pending;
    DeviceState current;
};

}  // namespace joystick
