/*
 * Lays out the whole wizard as one window instead of one page per step. The pictures and labels
 * for stick, throttle, POV, rudder and brakes stand side by side, and all but the "Joystick X/Y"
 * label start hidden. The instructions and the Back, Next and Cancel buttons sit below them.
 */
#pragma once
// Dialog template 1138: the calibration wizard.

#include "applet/resources/ResourceIds.h"
#include "platform/ui/DialogTemplate.h"
#include "shared/testpanel/TestPanelIds.h"

// A picture and its label have about the same centre line: for X/Y, 21 + 25 and 16 + 30 both give
// 46, so move them together. Cancel has its own identifier in place of IDCANCEL, so a click on it
// does not reach a dialog's standard cancel handling.
inline constexpr DialogControl joystickCalibrationControls[] = {
    rc::Icon(IDI_DEFAULT_DEVICE, IDC_CAL_DEVICE_ICON, 7, 7, 20, 20, SS_SUNKEN),
    rc::LText("Product name", IDC_CAL_PRODUCT_NAME, 40, 7, 253, 14),
    rc::BlackFrame(IDC_CAL_XY, 21, 36, 50, 50).Hidden(),
    rc::BlackFrame(IDC_CAL_THROTTLE, 97, 36, 10, 50).Hidden(),
    rc::Icon(IDI_POV_INACTIVE, IDC_CAL_POV, 135, 49, 20, 20).Hidden(),
    rc::BlackFrame(IDC_CAL_RUDDER, 189, 36, 10, 50).Hidden(),
    rc::BlackFrame(IDC_CAL_LEFT_BRAKE, 223, 36, 10, 50).Hidden(),
    rc::BlackFrame(IDC_CAL_RIGHT_BRAKE, 259, 36, 10, 50).Hidden(),
    rc::CText("Joystick X/Y", IDC_CAL_XY_LABEL, 16, 97, 60, 8),
    rc::CText("Throttle", IDC_CAL_THROTTLE_LABEL, 80, 97, 40, 8).Hidden(),
    rc::CText("POV Control", IDC_CAL_POV_LABEL, 123, 97, 50, 8).Hidden(),
    rc::CText("Rudder", IDC_CAL_RUDDER_LABEL, 180, 97, 30, 8).Hidden(),
    rc::CText("L Brake", IDC_CAL_LEFT_BRAKE_LABEL, 214, 97, 30, 8).Hidden(),
    rc::CText("R Brake", IDC_CAL_RIGHT_BRAKE_LABEL, 250, 97, 30, 8).Hidden(),
    rc::GroupBox("Calibration Instructions", IDC_CAL_GROUP, 7, 116, 286, 51),
    rc::LText("-", IDC_CAL_INSTRUCTION, 20, 132, 260, 27),
    rc::PushButton("< &Back", IDC_CAL_BACK, 131, 180, 50, 14),
    rc::DefPushButton("&Next >", IDC_CAL_NEXT, 187, 180, 50, 14),
    rc::PushButton("Cancel", IDC_CAL_CANCEL, 243, 180, 50, 14),
};

inline constexpr DialogTemplate joystickCalibrationTemplate =
    rc::Dialog(IDD_JOYSTICK_CALIBRATION, "Joystick Calibration", 300, 201, rc::modalFrameWithHelp,
               joystickCalibrationControls);
