#pragma once
// Gamepad Properties (template 1139): a gamepad's axes and buttons in words, in place of the
// Joystick Properties a joystick gets. Shows a copy of the entry and writes nothing.

#include <string>

#include "applet/ProductDialog.h"
#include "platform/ui/Static.h"
#include "shared/model/ContextInfo.h"

class CGamepadPropertiesDlg : public CProductDialog {
public:
    CGamepadPropertiesDlg(CWnd* parent, const CContextInfo& entry);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    CContextInfo info;
    int buttonCount = 0;
    CStatic axesText;
    CStatic buttonsText;
};

// "2  axes (X, Y)" up to "6  axes (X, Y, Z, R, U, V)": each longer text needs every flag of
// the shorter ones, Z first.
std::string GamepadAxesText(DWORD hardwareFlags);
// "%d  buttons".
std::string GamepadButtonsText(int count);
