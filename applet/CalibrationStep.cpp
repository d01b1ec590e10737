/*
 * Works out the wizard's path from the current step and the CalibrationFlow alone, keeping no
 * state between calls. Forward, a flow runs through its X/Y steps, then the extra axes whose
 * hardware flags are set, in the order of axisOrder, then the four POV directions, and ends on a
 * done page. StepBefore is not the exact reverse of StepAfter: from several steps it returns to
 * the start of a group, so that the group is measured again. PollFlagsOf names the readings each
 * step needs, and these have to match the sample fields that the capture code reads.
 */
#include "applet/CalibrationStep.h"

#include <array>

#include "platform/joystick/JoystickRecords.h"

namespace {
// One optional stage: the step that opens it and the hardware flag that must be set for the wizard
// to show it.
struct AxisEntry {
    CalibrationStep step;
    DWORD flag;
};

// X/Y comes before all of them; PovUp is reached forward only.
constexpr std::array<AxisEntry, 5> axisOrder{{
    {CalibrationStep::ThrottleRange, JOY_HWS_HASZ},
    {CalibrationStep::RudderRange, JOY_HWS_HASR},
    {CalibrationStep::LeftBrakeRange, JOY_HWS_HASU},
    {CalibrationStep::RightBrakeRange, JOY_HWS_HASV},
    {CalibrationStep::PovUp, JOY_HWS_HASPOV},
}};

// One before the first entry, so that NextAxisAfter, which starts at position + 1, begins its
// search at entry 0.
constexpr int xyPosition = -1;

// A step that is not in the table, such as PovRight, also yields xyPosition.
int AxisPosition(CalibrationStep step) {
    for (std::size_t i = 0; i < axisOrder.size(); ++i) {
        if (axisOrder[i].step == step) {
            return static_cast<int>(i);
        }
    }
    return xyPosition;
}

bool IsCar(const CalibrationFlow& flow) {
    return (flow.hardwareFlags & JOY_HWS_ISCARCTRL) != 0;
}

// With only the rudder and POV flags set, the search from xyPosition skips the throttle and
// returns RudderRange; from there, at position 1, it skips both brakes and returns PovUp. `none`
// is the done page to use when no flagged entry is left.
CalibrationStep NextAxisAfter(int position, const CalibrationFlow& flow, CalibrationStep none) {
    for (int i = position + 1; i < static_cast<int>(axisOrder.size()); ++i) {
        if ((flow.hardwareFlags & axisOrder[static_cast<std::size_t>(i)].flag) != 0) {
            return axisOrder[static_cast<std::size_t>(i)].step;
        }
    }
    return none;
}

// PovUp is never a previous axis.
CalibrationStep PreviousAxisBefore(CalibrationStep step, const CalibrationFlow& flow) {
    const int position = AxisPosition(step);
    for (int i = position - 1; i >= 0; --i) {
        const AxisEntry& entry = axisOrder[static_cast<std::size_t>(i)];
        if (entry.step != CalibrationStep::PovUp && (flow.hardwareFlags & entry.flag) != 0) {
            return entry.step;
        }
    }
    // With no earlier axis, Back leaves the extra axes and starts the X/Y steps again.
    return FirstStep(flow);
}
}  // namespace

bool IsXYStep(CalibrationStep step) {
    switch (step) {
        case CalibrationStep::CarCentre:
        case CalibrationStep::CarRange:
        case CalibrationStep::CarRecentre:
        case CalibrationStep::StickCentre:
        case CalibrationStep::StickRecentre:
        case CalibrationStep::StickRange:
        case CalibrationStep::StickUpperLeft:
        case CalibrationStep::StickLowerRight:
            return true;
        default:
            return false;
    }
}

bool IsAxisStep(CalibrationStep step) {
    // Relies on the four axis steps having consecutive codes, 11 to 14; a step numbered in between
    // would count as an axis.
    return step >= CalibrationStep::ThrottleRange && step <= CalibrationStep::RightBrakeRange;
}

bool IsPovStep(CalibrationStep step) {
    // PovUp to PovLeft are codes 15 to 18 in the order the wizard visits them, so the range also
    // covers PovRight and PovDown.
    return step >= CalibrationStep::PovUp && step <= CalibrationStep::PovLeft;
}

bool IsDoneStep(CalibrationStep step) {
    return step == CalibrationStep::Done || step == CalibrationStep::CarDone;
}

CalibrationStep FirstStep(const CalibrationFlow& flow) {
    return IsCar(flow) ? CalibrationStep::CarCentre : CalibrationStep::StickCentre;
}

CalibrationStep StepAfter(CalibrationStep step, const CalibrationFlow& flow) {
    switch (step) {
        case CalibrationStep::CarCentre:
            return CalibrationStep::CarRange;
        case CalibrationStep::CarRange:
            return CalibrationStep::CarRecentre;
        case CalibrationStep::CarRecentre:
            // CarDone is reached only when no extra axis or POV follows; a car controller that has
            // one ends on Done like a stick.
            return NextAxisAfter(xyPosition, flow, CalibrationStep::CarDone);
        case CalibrationStep::StickCentre:
            // Two routes measure the stick: one range step followed by a recentre, or two corner
            // steps without a recentre.
            return flow.stickRange ? CalibrationStep::StickRange : CalibrationStep::StickUpperLeft;
        case CalibrationStep::StickRange:
            return CalibrationStep::StickRecentre;
        case CalibrationStep::StickUpperLeft:
            return CalibrationStep::StickLowerRight;
        case CalibrationStep::StickRecentre:
        case CalibrationStep::StickLowerRight:
            return NextAxisAfter(xyPosition, flow, CalibrationStep::Done);
        case CalibrationStep::ThrottleRange:
        case CalibrationStep::RudderRange:
        case CalibrationStep::LeftBrakeRange:
        case CalibrationStep::RightBrakeRange:
            return NextAxisAfter(AxisPosition(step), flow, CalibrationStep::Done);
        // Once PovUp is reached, the other three directions follow without a further look at the
        // flags.
        case CalibrationStep::PovUp:
            return CalibrationStep::PovRight;
        case CalibrationStep::PovRight:
            return CalibrationStep::PovDown;
        case CalibrationStep::PovDown:
            return CalibrationStep::PovLeft;
        case CalibrationStep::PovLeft:
            return CalibrationStep::Done;
        case CalibrationStep::Done:
        case CalibrationStep::CarDone:
            break;
    }
    return step;
}

CalibrationStep StepBefore(CalibrationStep step, const CalibrationFlow& flow) {
    switch (step) {
        case CalibrationStep::CarCentre:
        case CalibrationStep::CarRange:
        case CalibrationStep::CarRecentre:
        case CalibrationStep::CarDone:
            // Every car X/Y step goes back to the centre step, so the centre is taken again before
            // the range.
            return CalibrationStep::CarCentre;
        case CalibrationStep::StickCentre:
        case CalibrationStep::StickRange:
        case CalibrationStep::StickRecentre:
        case CalibrationStep::StickUpperLeft:
            return CalibrationStep::StickCentre;
        case CalibrationStep::StickLowerRight:
            // The one X/Y step that goes back a single step instead of to the centre.
            return CalibrationStep::StickUpperLeft;
        case CalibrationStep::ThrottleRange:
        case CalibrationStep::RudderRange:
        case CalibrationStep::LeftBrakeRange:
        case CalibrationStep::RightBrakeRange:
        case CalibrationStep::PovUp:
            return PreviousAxisBefore(step, flow);
        case CalibrationStep::PovRight:
            return CalibrationStep::PovUp;
        case CalibrationStep::PovDown:
            return CalibrationStep::PovRight;
        case CalibrationStep::PovLeft:
            return CalibrationStep::PovDown;
        case CalibrationStep::Done:
            // Back from Done lands on PovUp, not PovLeft, so all four directions are taken again.
            // Without a POV, passing PovUp makes the search start just below it, at the right
            // brake: with only the rudder flag set, it returns RudderRange.
            return (flow.hardwareFlags & JOY_HWS_HASPOV) != 0
                       ? CalibrationStep::PovUp
                       : PreviousAxisBefore(CalibrationStep::PovUp, flow);
    }
    return step;
}

DWORD PollFlagsOf(CalibrationStep step) {
    // The buttons are part of every poll because a button press can confirm any of these steps.
    constexpr DWORD always = JOY_RETURNBUTTONS | JOY_RETURNRAWDATA;
    if (IsXYStep(step)) {
        return JOY_RETURNX | JOY_RETURNY | always;
    }
    switch (step) {
        case CalibrationStep::ThrottleRange:
        case CalibrationStep::PovUp:
        case CalibrationStep::PovRight:
        case CalibrationStep::PovDown:
        case CalibrationStep::PovLeft:
            // POV steps read Z because CaptureOnPress stores dwZpos as the POV value.
            return JOY_RETURNZ | always;
        case CalibrationStep::RudderRange:
            return JOY_RETURNR | always;
        case CalibrationStep::LeftBrakeRange:
            return JOY_RETURNU | always;
        case CalibrationStep::RightBrakeRange:
            return JOY_RETURNV | always;
        default:
            return 0;
    }
}
