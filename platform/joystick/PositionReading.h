#pragma once
// Turns a device's state into the joyGetPosEx answer. Pure: no I/O, no locks.
//
// - Axes asked for by JOY_RETURNX..JOY_RETURNV, plus those a JOY_CAL_READ* flag names, are
//   filled; an axis the device lacks reads 0 (X and Y the centre, 32767), except that a
//   JOY_CAL_READ* request for a missing axis fails with JOYERR_NOCANDO (the applet probes for a
//   rudder that way).
// - JOY_RETURNRAWDATA and the JOY_CAL_READ* requests give raw units; otherwise an axis is scaled
//   onto 0..65535 with its calibration when the matching JOY_ISCAL_* flag is set, else with the
//   device's range, and JOY_USEDEADZONE snaps readings within the threshold to the centre.
// - JOY_RETURNPOVCTS gives the hat in hundredths of degrees; JOY_RETURNPOV the nearest of the
//   four directions, a diagonal going to the next direction clockwise (up-right is right).
//   JOY_POVCENTERED without a hat or when centred. JOY_ISCAL_POV is not used: hats are digital.
// - dwFlags and fields that were not asked for are left as the caller set them.
//   JOY_RETURNCENTERED and JOY_CAL_READALWAYS change nothing.

#include "platform/joystick/DeviceState.h"
#include "platform/joystick/Joystick.h"

namespace joystick {

MMRESULT ReadPosition(const DeviceState& device, const JOYREGHWCONFIG* calibration, UINT threshold,
                      JOYINFOEX& info);

}  // namespace joystick
