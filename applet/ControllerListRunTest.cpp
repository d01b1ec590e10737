// Test: the graphical test panel or the vendor's own, on the current joystick.

#include "applet/ControllerListDlg.h"
#include "shared/model/ContextInfo.h"

void CControllerListDlg::RunTest() {
    if (!IsJoystickPresent(selectedJoystick)) {
        return;
    }
    // The test panel opens here once it exists.
}
