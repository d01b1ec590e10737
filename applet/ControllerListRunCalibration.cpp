// Calibrate: the calibration wizard on the current joystick.

#include "applet/ControllerListDlg.h"
#include "applet/JoystickCalibrationDlg.h"
#include "applet/StickbayApp.h"
#include "shared/model/ContextInfo.h"

void CControllerListDlg::RunCalibration() {
    if (!IsJoystickPresent(selectedJoystick)) {
        return;
    }
    {
        CJoystickCalibrationDlg dialog(
            this, theApp.workingContext[static_cast<std::size_t>(selectedJoystick)]);
        dialog.DoModal();  // the result does not matter: Finish has stored what it had
    }
    UpdateButtons();
    FillList();
}
