/*
 * Describes a gamepad's axes and buttons in words, worked out from a private copy of the
 * joystick's entry. The text functions depend only on their arguments; the dialog feeds them the
 * stored flags and button count once its controls are attached.
 */
#include "applet/GamepadPropertiesDlg.h"

#include "applet/resources/ResourceIds.h"
#include "platform/ui/DataExchange.h"

std::string GamepadAxesText(DWORD flags) {
    // True only when every bit asked for is set. The tests below therefore go from the longest set
    // to the shortest, or the short ones would match first. Flags Z and U without R give "3  axes
    // (X, Y, Z)".
    const auto has = [flags](DWORD all) { return (flags & all) == all; };
    if (has(JOY_HWS_HASZ | JOY_HWS_HASR | JOY_HWS_HASU | JOY_HWS_HASV)) {
        return "6  axes (X, Y, Z, R, U, V)";
    }
    if (has(JOY_HWS_HASZ | JOY_HWS_HASR | JOY_HWS_HASU)) {
        return "5  axes (X, Y, Z, R, U)";
    }
    if (has(JOY_HWS_HASZ | JOY_HWS_HASR)) {
        return "4  axes (X, Y, Z, R)";
    }
    if (has(JOY_HWS_HASZ)) {
        return "3  axes (X, Y, Z)";
    }
    return "2  axes (X, Y)";
}

std::string GamepadButtonsText(int count) {
    return std::to_string(count) + "  buttons";
}

CGamepadPropertiesDlg::CGamepadPropertiesDlg(CWnd* parent, const CContextInfo& entry)
    : CProductDialog(IDD_GAMEPAD_PROPERTIES, parent, entry.GetTypeName()) {
    info.CopyFrom(entry);
}

void CGamepadPropertiesDlg::DoDataExchange(CDataExchange* dx) {
    CProductDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BUTTONS_TEXT, buttonsText);
    DDX_Control(dx, IDC_AXES_TEXT, axesText);
}

BOOL CGamepadPropertiesDlg::OnInitDialog() {
    // This step attaches the text controls through DoDataExchange, so it must come before
    // SetWindowText is called on them.
    CDialog::OnInitDialog();
    ShowProduct();
    axesText.SetWindowText(GamepadAxesText(info.config.hws.dwFlags).c_str());
    buttonCount = static_cast<int>(info.config.hws.dwNumButtons);
    buttonsText.SetWindowText(GamepadButtonsText(buttonCount).c_str());
    return TRUE;
}
