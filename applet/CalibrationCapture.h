#pragma once
// What the calibration wizard makes of its raw samples: the tracked minima and maxima, the
// centres and POV readings a confirmation captures, the press detector and the symmetric cut
// of X and Y that Finish stores. No windows: the dialog feeds it and shows the results.

#include "applet/CalibrationStep.h"
#include "platform/joystick/JoystickRecords.h"

class CCalibrationCapture {
public:
    // Minima 65535 and maxima 0 for all six axes, so the first reading sets both.
    static void ResetRanges(JOYREGHWCONFIG& config);
    // X and Y cut to the shorter side of their centre, in wrapping unsigned arithmetic: a
    // centre below the minimum makes the low side huge, so the maximum side wins.
    static void MakeSymmetric(JOYREGHWCONFIG& config);
    // A raw reading as the canvases show it: times 100, at most 65535.
    static DWORD DisplayValue(DWORD raw);

    void ArmLatch() { buttonLatch = 1; }
    // True on the first sample with a button down after one with none: holding a button
    // confirms one step only.
    bool ButtonPressed();

    // The step's minimum and maximum tracking from `sample`.
    void Track(CalibrationStep step, JOYREGHWCONFIG& config) const;
    // What a controller button confirming the step captures: the X/Y centre or a POV reading.
    void CaptureOnPress(CalibrationStep step, JOYREGHWCONFIG& config) const;
    // What Next captures: as a press, and also the centre of the step's extra axis.
    void CaptureOnNext(CalibrationStep step, JOYREGHWCONFIG& config) const;

    JOYINFOEX sample{};
    int buttonLatch = 0;
};
