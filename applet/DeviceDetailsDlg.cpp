/*
 * Shows stored joystick flags as check boxes, driven by a table that pairs each box with a flag
 * and with the word that holds it. The constructor copies the entry, and the dialog's start-up
 * code walks the table once over that copy, so another flag needs only another row.
 */
#include "applet/DeviceDetailsDlg.h"

#include "applet/resources/ResourceIds.h"
#include "platform/ui/Button.h"

namespace {
// Tells which of the two flag words a row tests. The words number their bits independently, so a
// flag tested against the wrong one would show an unrelated setting.
enum class Field { HardwareFlags, UsageSettings };

struct FlagBox {
    int id;
    Field field;
    DWORD flag;
};

constexpr FlagBox flagBoxes[] = {
    {IDC_HAS_POV, Field::HardwareFlags, JOY_HWS_HASPOV},
    {IDC_POV_IS_BUTTON_COMBOS, Field::HardwareFlags, JOY_HWS_POVISBUTTONCOMBOS},
    {IDC_POV_IS_POLLED, Field::HardwareFlags, JOY_HWS_POVISPOLL},
    {IDC_HAS_Z, Field::HardwareFlags, JOY_HWS_HASZ},
    {IDC_HAS_R, Field::HardwareFlags, JOY_HWS_HASR},
    {IDC_HAS_U, Field::HardwareFlags, JOY_HWS_HASU},
    {IDC_HAS_V, Field::HardwareFlags, JOY_HWS_HASV},
    {IDC_HAS_RUDDER, Field::UsageSettings, JOY_US_HASRUDDER},
    {IDC_PRESENT, Field::UsageSettings, JOY_US_PRESENT},
    {IDC_OEM_TYPE, Field::UsageSettings, JOY_US_ISOEM},
    {IDC_FLIGHT_YOKE, Field::HardwareFlags, JOY_HWS_ISYOKE},
    {IDC_GAMEPAD, Field::HardwareFlags, JOY_HWS_ISGAMEPAD},
    {IDC_CAR_CONTROL, Field::HardwareFlags, JOY_HWS_ISCARCTRL},
};
}  // namespace

CDeviceDetailsDlg::CDeviceDetailsDlg(CWnd* parent, const CContextInfo& entry)
    : CProductDialog(IDD_DEVICE_DETAILS, parent, entry.GetTypeName()) {
    info.CopyFrom(entry);
}

BOOL CDeviceDetailsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowProduct();
    NameBoxesByLabels();
    for (const FlagBox& box : flagBoxes) {
        // With JOY_HWS_HASZ set in hws.dwFlags, for example, the IDC_HAS_Z row is ticked;
        // dwUsageSettings plays no part in it.
        const DWORD bits = box.field == Field::HardwareFlags ? info.config.hws.dwFlags
                                                             : info.config.dwUsageSettings;
        CheckDlgButton(box.id, (bits & box.flag) != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
    return TRUE;
}
