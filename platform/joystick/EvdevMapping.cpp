/*
 * Translates a node's codes into axes, buttons and a hat, and turns its event stream into joystick
 * states. The constructor fixes two lookup tables, code to axis and code to button, and everything
 * later goes through them. Events change only the pending state; a SYN_REPORT copies it to the
 * current one, so a reader does not see half a packet. Feed and LoadValues share SetKey and
 * SetAbsolute, which keep the hat direction in step with its two coordinates.
 */
#include "platform/joystick/EvdevMapping.h"

#include <algorithm>
#include <iterator>

namespace joystick {
namespace {

// The order of codes is the order of preference; -1 means that the node has none of them.
int FirstPresent(const EvdevCapabilities& capabilities, std::initializer_list<int> codes) {
    for (int code : codes) {
        if (capabilities.absolute.test(static_cast<std::size_t>(code))) {
            return code;
        }
    }
    return -1;
}

// Hundredths of degrees for the eight directions, indexed [y + 1][x + 1]; y -1 is up.
constexpr DWORD kHatDirections[3][3] = {
    {31500, 0, 4500},
    {27000, JOY_POVCENTERED, 9000},
    {22500, 18000, 13500},
};

// Reduces a hat coordinate to -1, 0 or 1, which keeps the index into kHatDirections within 0 to 2.
std::int32_t Sign(std::int32_t value, std::int32_t middle) {
    return value < middle ? -1 : value > middle ? 1 : 0;
}

}  // namespace

EvdevMapping::EvdevMapping(const EvdevCapabilities& capabilities) {
    axisOfCode.fill(-1);
    buttonOfCode.fill(-1);
    SetDeviceName(pending, capabilities.name.c_str());
    pending.vendor = capabilities.vendor;
    pending.product = capabilities.product;

    // The entries stand in the order of Axis, because the index becomes the axis number below.
    int codes[kAxisCount] = {
        FirstPresent(capabilities, {ABS_X, ABS_WHEEL}),
        FirstPresent(capabilities, {ABS_Y}),
        FirstPresent(capabilities, {ABS_Z, ABS_THROTTLE}),
        FirstPresent(capabilities, {ABS_RZ, ABS_RUDDER}),
        FirstPresent(capabilities, {ABS_RX}),
        FirstPresent(capabilities, {ABS_RY}),
    };
    for (int extra : {ABS_THROTTLE, ABS_RUDDER, ABS_WHEEL, ABS_GAS, ABS_BRAKE}) {
        if (!capabilities.absolute.test(static_cast<std::size_t>(extra)) ||
            std::find(std::begin(codes), std::end(codes), extra) != std::end(codes)) {
            continue;
        }
        // The search starts at Z, so an extra code never fills a missing X or Y. With ABS_X,
        // ABS_Y, ABS_Z, ABS_THROTTLE and ABS_GAS, the throttle takes R and the gas pedal U. Once Z
        // to V are all taken, further extras are left out.
        int* const free = std::find(codes + static_cast<int>(Axis::Z), std::end(codes), -1);
        if (free != std::end(codes)) {
            *free = extra;
        }
    }
    for (int axis = 0; axis < kAxisCount; ++axis) {
        if (codes[axis] < 0) {
            continue;
        }
        const AbsoluteAxisInfo& info = capabilities.absoluteInfo[codes[axis]];
        axisOfCode[codes[axis]] = static_cast<std::int8_t>(axis);
        pending.axes[axis] = {true, info.minimum, info.maximum, info.value};
    }

    const AbsoluteAxisInfo& hx = capabilities.absoluteInfo[ABS_HAT0X];
    const AbsoluteAxisInfo& hy = capabilities.absoluteInfo[ABS_HAT0Y];
    hasHatX = capabilities.absolute.test(ABS_HAT0X) && IsHatRange(hx);
    hasHatY = capabilities.absolute.test(ABS_HAT0Y) && IsHatRange(hy);
    // The D-pad makes the hat only when neither hat axis qualifies, so hatX and hatY have a single
    // source.
    dpadHat = !hasHatX && !hasHatY &&
              (capabilities.keys.test(BTN_DPAD_UP) || capabilities.keys.test(BTN_DPAD_DOWN) ||
               capabilities.keys.test(BTN_DPAD_LEFT) || capabilities.keys.test(BTN_DPAD_RIGHT));
    pending.hasHat = hasHatX || hasHatY || dpadHat;
    // Added in 64 bits, because two large 32-bit limits could overflow; for a real hat, -1 and 1
    // give 0.
    hatMiddle[0] = static_cast<std::int32_t>((std::int64_t{hx.minimum} + hx.maximum) / 2);
    hatMiddle[1] = static_cast<std::int32_t>((std::int64_t{hy.minimum} + hy.maximum) / 2);
    if (hasHatX) {
        hatX = Sign(hx.value, hatMiddle[0]);
    }
    if (hasHatY) {
        hatY = Sign(hy.value, hatMiddle[1]);
    }
    UpdateHat();

    std::int16_t next = 0;
    // Both calls share the counter, so the second range goes on where the first stopped: with only
    // BTN_MISC and BTN_JOYSTICK present, BTN_JOYSTICK becomes 0 and BTN_MISC 1.
    const auto number = [&](unsigned first, unsigned last) {
        for (unsigned code = first; code <= last; ++code) {
            if (capabilities.keys.test(code)) {
                buttonOfCode[code] = next++;
            }
        }
    };
    number(BTN_JOYSTICK, KEY_MAX);
    number(BTN_MISC, BTN_JOYSTICK - 1);
    pending.buttonCount = static_cast<std::uint32_t>(next);
    // Makes State() valid before the first event.
    current = pending;
}

void EvdevMapping::Feed(const InputEvent& event) {
    if (event.type == EV_SYN) {
        if (event.code == SYN_REPORT) {
            if (dropping) {
                dropping = false;
                // Pending may hold the part of a packet that came before the drop, so it goes back
                // to the last complete report.
                pending = current;
            } else {
                current = pending;
            }
        } else if (event.code == SYN_DROPPED) {
            dropping = true;
        }
        return;
    }
    if (dropping) {
        return;
    }
    if (event.type == EV_KEY && event.code < KEY_CNT) {
        SetKey(event.code, event.value);
    } else if (event.type == EV_ABS && event.code < ABS_CNT) {
        SetAbsolute(event.code, event.value);
    }
}

void EvdevMapping::LoadValues(
    const std::function<std::int32_t(unsigned type, unsigned code)>& valueOf) {
    for (unsigned code = 0; code < ABS_CNT; ++code) {
        if (axisOfCode[code] >= 0 || (code == ABS_HAT0X && hasHatX) ||
            (code == ABS_HAT0Y && hasHatY)) {
            SetAbsolute(code, valueOf(EV_ABS, code));
        }
    }
    // The D-pad needs no step of its own: its keys lie above BTN_JOYSTICK, so those present have
    // button numbers and reach SetKey here.
    for (unsigned code = 0; code < KEY_CNT; ++code) {
        if (buttonOfCode[code] >= 0) {
            SetKey(code, valueOf(EV_KEY, code));
        }
    }
    dropping = false;
    // Published at once, since these values do not come with a SYN_REPORT.
    current = pending;
}

void EvdevMapping::SetKey(unsigned code, std::int32_t value) {
    if (dpadHat && code >= BTN_DPAD_UP && code <= BTN_DPAD_RIGHT) {
        dpad[code - BTN_DPAD_UP] = value != 0;
        // Opposite directions cancel out: left and right together give 1 - 1 = 0. There is no
        // return after this, because the key also counts as a button.
        hatX = int{dpad[3]} - int{dpad[2]};
        hatY = int{dpad[1]} - int{dpad[0]};
        UpdateHat();
    }
    const int button = buttonOfCode[code];
    // Checked before the shift: shifting a 32-bit value by 32 or more is undefined.
    if (button < 0 || button >= kMaxReportedButtons) {
        return;
    }
    const std::uint32_t bit = 1u << button;
    pending.buttons = value != 0 ? pending.buttons | bit : pending.buttons & ~bit;
}

void EvdevMapping::SetAbsolute(unsigned code, std::int32_t value) {
    if (axisOfCode[code] >= 0) {
        pending.axes[axisOfCode[code]].value = value;
    } else if (code == ABS_HAT0X && hasHatX) {
        hatX = Sign(value, hatMiddle[0]);
        UpdateHat();
    } else if (code == ABS_HAT0Y && hasHatY) {
        hatY = Sign(value, hatMiddle[1]);
        UpdateHat();
    }
}

void EvdevMapping::UpdateHat() {
    // Up and right, hatY -1 and hatX 1, pick row 0 and column 2: 4500, or 45 degrees.
    pending.pov = pending.hasHat ? kHatDirections[hatY + 1][hatX + 1] : JOY_POVCENTERED;
}

}  // namespace joystick
