#pragma once
// The calibration wizard's steps and the order it walks them in. Which steps a joystick gets
// depends only on its hardware flags and on whether its vendor describes a stick range step.

#include "platform/base/WinTypes.h"

// The codes are the wizard's own step numbers; 4 and 5 are never used.
enum class CalibrationStep {
    CarCentre = 0,
    CarRange = 1,
    CarRecentre = 2,
    CarDone = 3,
    StickCentre = 6,
    StickRecentre = 7,
    StickRange = 8,
    StickUpperLeft = 9,
    StickLowerRight = 10,
    ThrottleRange = 11,
    RudderRange = 12,
    LeftBrakeRange = 13,
    RightBrakeRange = 14,
    PovUp = 15,
    PovRight = 16,
    PovDown = 17,
    PovLeft = 18,
    Done = 19,
};

struct CalibrationFlow {
    DWORD hardwareFlags = 0;  // JOY_HWS_*
    bool stickRange = false;  // the vendor gives a text for the stick range step
};

bool IsXYStep(CalibrationStep step);
bool IsAxisStep(CalibrationStep step);  // throttle, rudder and the two brakes
bool IsPovStep(CalibrationStep step);
bool IsDoneStep(CalibrationStep step);

CalibrationStep FirstStep(const CalibrationFlow& flow);
// The step Next or a controller button leads to; a done page leads nowhere (itself).
CalibrationStep StepAfter(CalibrationStep step, const CalibrationFlow& flow);
// The step Back leads to.
CalibrationStep StepBefore(CalibrationStep step, const CalibrationFlow& flow);

// What a step asks the driver for: raw readings of its axes and the buttons; 0 on the done
// pages, which take no sample.
DWORD PollFlagsOf(CalibrationStep step);
