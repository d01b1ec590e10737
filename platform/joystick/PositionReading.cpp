/*
 * Answers a position request in three steps. The calibration flags are first turned into a set of
 * axes and checked against the device, then each requested axis is read raw or scaled, and last
 * come the hat and the buttons. The tables and the axis accessors share one index, 0 to 5 for X,
 * Y, Z, R, U, V, so their orders must stay the same.
 */
#include "platform/joystick/PositionReading.h"

#include <bit>

#include "platform/joystick/AxisScaling.h"

namespace joystick {
namespace {

constexpr DWORD kAxisReturnFlags[kAxisCount] = {JOY_RETURNX, JOY_RETURNY, JOY_RETURNZ,
                                                JOY_RETURNR, JOY_RETURNU, JOY_RETURNV};
constexpr DWORD kAxisCalibratedFlags[kAxisCount] = {JOY_ISCAL_XY, JOY_ISCAL_XY, JOY_ISCAL_Z,
                                                    JOY_ISCAL_R,  JOY_ISCAL_U,  JOY_ISCAL_V};

// Bit i: axis i, in JOYINFOEX order.
constexpr unsigned kX = 1, kY = 2, kZ = 4, kR = 8, kU = 16, kV = 32;

// Pairs a request flag with the bit set of axes it asks for.
struct CalibrationRead {
    DWORD flag;
    unsigned axes;
};
constexpr CalibrationRead kCalibrationReads[] = {
    {JOY_CAL_READXYONLY, kX | kY},
    {JOY_CAL_READ3, kX | kY | kZ},
    {JOY_CAL_READ4, kX | kY | kZ | kR},
    {JOY_CAL_READ5, kX | kY | kZ | kR | kU},
    {JOY_CAL_READ6, kX | kY | kZ | kR | kU | kV},
    {JOY_CAL_READXONLY, kX},
    {JOY_CAL_READYONLY, kY},
    {JOY_CAL_READZONLY, kZ},
    {JOY_CAL_READRONLY, kR},
    {JOY_CAL_READUONLY, kU},
    {JOY_CAL_READVONLY, kV},
};

// Several flags add up: JOY_CAL_READ3 with JOY_CAL_READRONLY gives 7 | 8 = 15, the axes X, Y, Z
// and R.
unsigned CalibrationReadAxes(DWORD flags) {
    unsigned axes = 0;
    for (const CalibrationRead& read : kCalibrationReads) {
        if ((flags & read.flag) != 0) {
            axes |= read.axes;
        }
    }
    return axes;
}

DWORD FourWayPov(DWORD pov) {
    // Catches JOY_POVCENTERED, 65535, which the arithmetic below would turn into a direction.
    if (pov >= 36000) {
        return JOY_POVCENTERED;
    }
    // Adding half a sector rounds to the nearest direction. 4500 becomes 9000 / 9000 = 1, right;
    // 31500 becomes 36000 / 9000 = 4, which the remainder wraps to 0, forward.
    return (pov + 4500) / 9000 % 4 * 9000;
}

// Points into the caller's record, so the index must be in 0 to 5 and the pointer is used at once.
DWORD* AxisField(JOYINFOEX& info, int axis) {
    DWORD* fields[kAxisCount] = {&info.dwXpos, &info.dwYpos, &info.dwZpos,
                                 &info.dwRpos, &info.dwUpos, &info.dwVpos};
    return fields[axis];
}

DWORD CalibrationValue(const JOYPOS& position, int axis) {
    const DWORD values[kAxisCount] = {position.dwX, position.dwY, position.dwZ,
                                      position.dwR, position.dwU, position.dwV};
    return values[axis];
}

struct ScaledReading {
    DWORD value;
    DWORD centre;  // where the dead zone snaps to
};

// On the joystick's calibration when its flag is set, else on the device's own range. The
// calibrated centre, when it lies inside the range, is where the dead zone centres.
ScaledReading ScaledAxis(const AxisState& axis, int index, const JOYREGHWCONFIG* calibration) {
    if (calibration != nullptr &&
        (calibration->hwv.dwCalFlags & kAxisCalibratedFlags[index]) != 0) {
        const JOYRANGE& range = calibration->hwv.jrvHardware;
        const DWORD minimum = CalibrationValue(range.jpMin, index);
        const DWORD maximum = CalibrationValue(range.jpMax, index);
        const DWORD centre = CalibrationValue(range.jpCenter, index);
        // An empty or reversed calibration is ignored and the device's own range is used, even
        // though the flag says calibrated.
        if (minimum < maximum) {
            // Strictly inside: a centre equal to either end falls back to the middle of the scale.
            // With a range of 0 to 1000, a centre of 400 is used and scaled like a reading, while
            // 0 or 1000 is not.
            const bool centreInside = minimum < centre && centre < maximum;
            return {ScaleCalibrated(RawAxisValue(axis), minimum, maximum),
                    centreInside ? ScaleCalibrated(centre, minimum, maximum) : kScaledCentre};
        }
    }
    return {ScaleToDeviceRange(axis), kScaledCentre};
}

}  // namespace

MMRESULT ReadPosition(const DeviceState& device, const JOYREGHWCONFIG* calibration, UINT threshold,
                      JOYINFOEX& info) {
    const DWORD flags = info.dwFlags;
    const unsigned calibrationAxes = CalibrationReadAxes(flags);
    // All missing axes are found before anything is written, so a JOYERR_NOCANDO answer leaves the
    // record untouched.
    for (int i = 0; i < kAxisCount; ++i) {
        if ((calibrationAxes & (1u << i)) != 0 && !device.axes[i].present) {
            return JOYERR_NOCANDO;
        }
    }
    // One calibration flag switches the whole answer to raw units, including axes asked for only
    // by JOY_RETURN* flags.
    const bool raw = (flags & JOY_RETURNRAWDATA) != 0 || calibrationAxes != 0;
    // The threshold applies to scaled values, so raw readings never get a dead zone.
    const bool deadZone = (flags & JOY_USEDEADZONE) != 0 && !raw;
    for (int i = 0; i < kAxisCount; ++i) {
        // An axis named by a calibration flag is filled even without its JOY_RETURN* flag.
        if ((flags & kAxisReturnFlags[i]) == 0 && (calibrationAxes & (1u << i)) == 0) {
            continue;
        }
        const AxisState& axis = device.axes[i];
        // X and Y are always there for the caller: a device without them (pedals) rests.
        DWORD value = i <= static_cast<int>(Axis::Y) ? kScaledCentre : 0;
        // An absent axis keeps the resting value above, in a raw request as well.
        if (axis.present) {
            if (raw) {
                value = RawAxisValue(axis);
            } else {
                const ScaledReading scaled = ScaledAxis(axis, i, calibration);
                value =
                    deadZone ? ApplyDeadZone(scaled.value, scaled.centre, threshold) : scaled.value;
            }
        }
        *AxisField(info, i) = value;
    }
    if ((flags & (JOY_RETURNPOV | JOY_RETURNPOVCTS)) != 0) {
        const DWORD pov = device.hasHat ? device.pov : JOY_POVCENTERED;
        // The fine reading wins when both flags are set: a hat at 4500 then gives 4500, and 9000
        // with JOY_RETURNPOV alone.
        info.dwPOV = (flags & JOY_RETURNPOVCTS) != 0 ? pov : FourWayPov(pov);
    }
    if ((flags & JOY_RETURNBUTTONS) != 0) {
        info.dwButtons = device.buttons;
        info.dwButtonNumber = static_cast<DWORD>(std::popcount(device.buttons));
    }
    return JOYERR_NOERROR;
}

}  // namespace joystick
