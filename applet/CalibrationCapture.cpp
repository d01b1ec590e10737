/*
 * Turns the joystick reading held in `sample` into edits of the caller's JOYREGHWCONFIG. While a
 * step is shown, Track widens the stored minima and maxima; when the step is confirmed,
 * CaptureOnPress or CaptureOnNext stores a centre or a POV reading. The object itself keeps just
 * the sample and the button latch. ResetRanges has to run before tracking starts, because Track
 * can widen a range but never narrow it, and MakeSymmetric needs the centre and both extremes in
 * place.
 */
#include "applet/CalibrationCapture.h"

#include <algorithm>
#include <cstdint>

namespace {
void TrackMinimum(DWORD reading, DWORD& minimum) {
    if (reading < minimum) {
        minimum = reading;
    }
}

void TrackMaximum(DWORD reading, DWORD& maximum) {
    if (reading > maximum) {
        maximum = reading;
    }
}

// Moves the farther end in until both sides are equally long. With minimum 10000, centre 30000 and
// maximum 60000, below is 20000 and above is 30000, so maximum becomes 50000. Equal sides stay as
// they are.
void MakeSymmetric(DWORD& minimum, DWORD centre, DWORD& maximum) {
    const DWORD below = centre - minimum;
    const DWORD above = maximum - centre;
    if (below > above) {
        minimum = centre - above;
    } else if (below < above) {
        maximum = centre + below;
    }
}

// The reading of the step's extra axis and where its range lives; null for other steps.
struct AxisSlot {
    DWORD reading;
    DWORD* minimum;
    DWORD* maximum;
    DWORD* centre;
};

// The pointers lead into `range`, so writing through them changes the config directly, and the
// slot must not outlive it. The reading is a copy.
AxisSlot AxisOf(CalibrationStep step, const JOYINFOEX& sample, JOYRANGE& range) {
    switch (step) {
        case CalibrationStep::ThrottleRange:
            return {sample.dwZpos, &range.jpMin.dwZ, &range.jpMax.dwZ, &range.jpCenter.dwZ};
        case CalibrationStep::RudderRange:
            return {sample.dwRpos, &range.jpMin.dwR, &range.jpMax.dwR, &range.jpCenter.dwR};
        case CalibrationStep::LeftBrakeRange:
            return {sample.dwUpos, &range.jpMin.dwU, &range.jpMax.dwU, &range.jpCenter.dwU};
        case CalibrationStep::RightBrakeRange:
            return {sample.dwVpos, &range.jpMin.dwV, &range.jpMax.dwV, &range.jpCenter.dwV};
        default:
            // Null pointers tell Track and CaptureOnNext that the step has no extra axis to store.
            return {0, nullptr, nullptr, nullptr};
    }
}

// The POV slot a step records: forward, backward, left, right.
int PovIndexOf(CalibrationStep step) {
    switch (step) {
        case CalibrationStep::PovUp:
            return 0;
        case CalibrationStep::PovDown:
            return 1;
        case CalibrationStep::PovLeft:
            return 2;
        case CalibrationStep::PovRight:
            return 3;
        default:
            // A negative index keeps CaptureOnPress from writing any POV slot.
            return -1;
    }
}

bool CapturesCentre(CalibrationStep step) {
    return step == CalibrationStep::CarCentre || step == CalibrationStep::CarRecentre ||
           step == CalibrationStep::StickCentre || step == CalibrationStep::StickRecentre;
}
}  // namespace

void CCalibrationCapture::ResetRanges(JOYREGHWCONFIG& config) {
    // Only the extremes are reset; jpCenter keeps its old values until a step captures new ones.
    JOYRANGE& range = config.hwv.jrvHardware;
    range.jpMin = JOYPOS{65535, 65535, 65535, 65535, 65535, 65535};
    range.jpMax = JOYPOS{};
}

void CCalibrationCapture::MakeSymmetric(JOYREGHWCONFIG& config) {
    JOYRANGE& range = config.hwv.jrvHardware;
    ::MakeSymmetric(range.jpMin.dwX, range.jpCenter.dwX, range.jpMax.dwX);
    ::MakeSymmetric(range.jpMin.dwY, range.jpCenter.dwY, range.jpMax.dwY);
}

DWORD CCalibrationCapture::DisplayValue(DWORD raw) {
    // Widened so that a huge raw reading cannot wrap back to a small one.
    return static_cast<DWORD>(std::min<std::uint64_t>(std::uint64_t{raw} * 100, 65535));
}

// Needs one call per sample. Button states 0, 1, 1, 0, 1 give false, true, false, false, true.
// Going from one button straight to another is no new press, since dwButtons never reaches 0 in
// between.
bool CCalibrationCapture::ButtonPressed() {
    if (sample.dwButtons == 0) {
        buttonLatch = 1;
        return false;
    }
    if (buttonLatch != 0) {
        buttonLatch = 0;
        return true;
    }
    return false;
}

void CCalibrationCapture::Track(CalibrationStep step, JOYREGHWCONFIG& config) const {
    JOYRANGE& range = config.hwv.jrvHardware;
    switch (step) {
        case CalibrationStep::CarRange:
        case CalibrationStep::StickRange:
            TrackMinimum(sample.dwXpos, range.jpMin.dwX);
            TrackMinimum(sample.dwYpos, range.jpMin.dwY);
            TrackMaximum(sample.dwXpos, range.jpMax.dwX);
            TrackMaximum(sample.dwYpos, range.jpMax.dwY);
            return;
        // The two corner steps share the work of a range step: this one moves only the minima,
        // StickLowerRight only the maxima.
        case CalibrationStep::StickUpperLeft:
            TrackMinimum(sample.dwXpos, range.jpMin.dwX);
            TrackMinimum(sample.dwYpos, range.jpMin.dwY);
            return;
        case CalibrationStep::StickLowerRight:
            TrackMaximum(sample.dwXpos, range.jpMax.dwX);
            TrackMaximum(sample.dwYpos, range.jpMax.dwY);
            return;
        default:
            break;
    }
    const AxisSlot axis = AxisOf(step, sample, range);
    // AxisOf sets all three pointers or none, so testing one is enough.
    if (axis.minimum != nullptr) {
        TrackMinimum(axis.reading, *axis.minimum);
        TrackMaximum(axis.reading, *axis.maximum);
    }
}

void CCalibrationCapture::CaptureOnPress(CalibrationStep step, JOYREGHWCONFIG& config) const {
    if (CapturesCentre(step)) {
        config.hwv.jrvHardware.jpCenter.dwX = sample.dwXpos;
        config.hwv.jrvHardware.jpCenter.dwY = sample.dwYpos;
        return;
    }
    if (const int pov = PovIndexOf(step); pov >= 0) {
        // The POV value comes from the Z reading, which is why PollFlagsOf asks for Z on the POV
        // steps.
        config.hwv.dwPOVValues[pov] = sample.dwZpos;
    }
}

void CCalibrationCapture::CaptureOnNext(CalibrationStep step, JOYREGHWCONFIG& config) const {
    // The two parts never both store something: the steps that CaptureOnPress handles get a null
    // slot from AxisOf.
    CaptureOnPress(step, config);
    const AxisSlot axis = AxisOf(step, sample, config.hwv.jrvHardware);
    if (axis.centre != nullptr) {
        *axis.centre = axis.reading;
    }
}
