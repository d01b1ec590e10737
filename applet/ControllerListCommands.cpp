// The controller list's commands that open other windows on the current joystick.

#include "applet/ControllerListDlg.h"
#include "applet/DeviceSelectionDlg.h"
#include "applet/FixedCalibration.h"
#include "applet/StickbayApp.h"
#include "shared/model/PredefinedTypes.h"

void CControllerListDlg::RunDeviceSelection() {
    CDeviceSelectionDlg dialog(selectedJoystick, this);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    // Both must match: the same type chosen for another joystick still has to be written.
    if (dialog.joystickIndex == selectedJoystick && dialog.typeName == productName) {
        return;  // nothing changed: nothing is written or announced
    }
    selectedJoystick = dialog.joystickIndex;
    CContextInfo& entry = theApp.workingContext[static_cast<std::size_t>(selectedJoystick)];
    entry.ClearConfig();
    bool fixedCalibration = false;
    // A name found in the type list is a vendor type; otherwise the dialog's predefined type
    // number decides.
    if (const COEMType* vendor = theApp.typeList.FindByName(dialog.typeName)) {
        entry.oemName = vendor->keyName;
        // Settings already saved for the type win; the vendor's defaults and the fixed calibration
        // serve only when none can be read.
        if (!entry.ReadTypeSettings()) {
            entry.config.hws = vendor->OEMData();
            fixedCalibration = ApplyFixedCalibration(vendor->keyName, entry.config);
        }
        entry.config.dwType = JOY_HW_LASTENTRY;
        entry.config.dwUsageSettings = JOY_US_PRESENT | JOY_US_ISOEM;
    } else {
        const int type = dialog.predefinedType;
        entry.DeleteOEMValues();
        // The name is set just for ReadTypeSettings, so type 2 reads under "predef2", and is
        // cleared before the config is written.
        entry.oemName = "predef" + std::to_string(type);
        if (!entry.ReadTypeSettings()) {
            // Guards the table index; a number outside it leaves the flags, button count and
            // dwType alone.
            if (type >= 0 && type < static_cast<int>(JOY_HW_LASTENTRY)) {
                const PredefinedTypeDefaults& defaults =
                    predefinedTypeDefaults[static_cast<std::size_t>(type)];
                entry.config.hws.dwFlags = defaults.flags;
                entry.config.hws.dwNumButtons = defaults.buttons;
                entry.config.dwType = static_cast<DWORD>(type);
            }
            entry.config.dwUsageSettings = JOY_US_PRESENT;
        }
        entry.oemName.clear();
    }
    entry.WriteCurrentConfig();
    // Only a calibration applied just now is saved; settings that were read are not written back.
    if (fixedCalibration) {
        entry.WriteTypeSettings();
    }
    entry.NotifyDriver();
    entry.DetectRudder();
    productName = entry.GetTypeName();
    deviceIcon.SetIconByName(productName);
    UpdateButtons();
    FillList();
}
