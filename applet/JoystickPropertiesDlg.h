#pragma once
// Joystick Properties (template 1137): the axes, point-of-view control, button count and
// keystroke flag of a joystick that is not a gamepad. Edits a copy of the entry; OK writes it
// only when the hardware settings changed, and falls back to the configuration last loaded
// from the registry when the joystick stops answering with the new settings.

#include "applet/ProductDialog.h"
#include "shared/model/ContextInfo.h"

class CJoystickPropertiesDlg : public CProductDialog {
public:
    CJoystickPropertiesDlg(CWnd* parent, const CContextInfo& entry);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    CContextInfo editedInfo;
    CContextInfo startInfo;

    // Which axes the driver reads for this joystick, probed at opening; a box of an axis it
    // cannot read stays disabled.
    int zReadable = 0;
    int rReadable = 0;
    int uReadable = 0;
    int vReadable = 0;
    int povAvailable = 0;

    int buttonCount = 0;
    int keystrokeBox = 0;
    int povBox = 0;
    int rudderBox = 0;
    int throttleBox = 0;
    int toeBrakesBox = 0;
    // 0 two buttons, 1 four buttons, 2 the count in the edit.
    int buttonChoice = -1;

protected:
    void OnOK() override;
    void OnDefaultSettings();
    DECLARE_MESSAGE_MAP()

private:
    void ProbeAxes();
    void RefreshControls();
    void TakeBoxes();
    void Save();
};
