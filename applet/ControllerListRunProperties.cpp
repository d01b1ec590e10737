// Properties and More Info: the dialogs on a copy of the current joystick's entry.

#include "applet/ControllerListDlg.h"
#include "applet/DeviceDetailsDlg.h"
#include "applet/GamepadPropertiesDlg.h"
#include "applet/JoystickPropertiesDlg.h"
#include "applet/StickbayApp.h"

// Picks the dialog by the JOY_HWS_ISGAMEPAD bit of the stored hardware flags. selectedJoystick
// must already be a valid index into workingContext.
void CControllerListDlg::RunProperties() {
    const CContextInfo& entry = theApp.workingContext[static_cast<std::size_t>(selectedJoystick)];
    if ((entry.config.hws.dwFlags & JOY_HWS_ISGAMEPAD) != 0) {
        CGamepadPropertiesDlg dialog(this, entry);
        dialog.DoModal();
    } else {
        CJoystickPropertiesDlg dialog(this, entry);
        dialog.DoModal();
    }
    // Runs however the dialog was closed, since the result of DoModal is not looked at.
    FillList();
}

void CControllerListDlg::RunDetails() {
    CDeviceDetailsDlg dialog(this,
                             theApp.workingContext[static_cast<std::size_t>(selectedJoystick)]);
    dialog.DoModal();
}
