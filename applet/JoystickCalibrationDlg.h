#pragma once
// CJoystickCalibrationDlg: the step-by-step calibration of one joystick (template 1138). Each
// step shows an instruction and is confirmed with a controller button or Next; the raw
// minimum, maximum and centre of every axis and the four POV readings collect in the dialog's
// own copy of the joystick, which Finish stores and announces. A multimedia timer asks the
// dialog's thread for each sample, so samples, step changes, Finish and Cancel never overlap.

#include <array>
#include <memory>
#include <string>

#include "applet/CalibrationCapture.h"
#include "applet/CalibrationStep.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Font.h"
#include "platform/ui/SamplingTimer.h"
#include "platform/ui/Static.h"
#include "shared/graphics/BarCanvas.h"
#include "shared/graphics/CrosshairCanvas.h"
#include "shared/graphics/DeviceIconStatic.h"
#include "shared/model/ContextInfo.h"

class CJoystickCalibrationDlg : public CDialog {
public:
    CJoystickCalibrationDlg(CWnd* parent, const CContextInfo& joystick);
    ~CJoystickCalibrationDlg() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void ChangeStep(bool forward);
    void OnNext();
    void OnBack();
    void OnCancelButton();

    // One sample of the step's axes and the buttons, its tracking and the press check.
    void Poll();
    void SelectPollFlags();
    void ForceZReporting();
    void RestoreConfiguration();
    void Finish();

    bool StartTimer();
    void StopTimer();

    // The instruction the step shows: the vendor's text when it gives one.
    std::string StepText(CalibrationStep at) const;

    CContextInfo info;
    std::string productName;
    CalibrationStep step = CalibrationStep::StickCentre;
    std::array<std::string, 12> calTexts;
    std::array<std::string, 4> povWords;  // up, down, right, left
    std::string possessiveWord;
    CCalibrationCapture capture;
    DWORD pollFlags = 0;
    int zForced = 0;
    int pollingEnabled = 0;
    // Asks the dialog's thread for each sample.
    CSamplingTimer sampler;

    std::unique_ptr<CCrosshairCanvas> xyCanvas;
    std::unique_ptr<CBarCanvas> throttleBar;
    std::unique_ptr<CBarCanvas> rudderBar;
    std::unique_ptr<CBarCanvas> leftBrakeBar;
    std::unique_ptr<CBarCanvas> rightBrakeBar;
    CFont titleFont;

    CButton instructionGroup;
    CStatic instructionText;
    CButton backButton;
    CButton nextButton;
    CStatic xyLabel;
    CStatic throttleLabel;
    CStatic rudderLabel;
    CStatic rightBrakeLabel;
    CStatic leftBrakeLabel;
    CStatic povLabel;
    CStatic productNameText;
    CDeviceIconStatic deviceIcon;
    CStatic povIndicator;

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnSetFocus(CWnd* oldWindow);
    void OnDestroy();
    LRESULT OnSampleRequest(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CalibrationFlow Flow() const;
    void MakeNextDefault();
    void EnterStep(CalibrationStep from, CalibrationStep to, bool forward);
    void LeaveXY();
    void ActivateXY();
    // The bar, label and calibration flag of an axis step; nulls for other steps.
    struct AxisDisplay {
        CBarCanvas* bar;
        CStatic* label;
        DWORD calFlag;
    };
    AxisDisplay AxisDisplayOf(CalibrationStep at);
    void ShowPovIcon(UINT icon);
    bool CreateBar(std::unique_ptr<CBarCanvas>& bar, int placeholder, CStatic& label,
                   const char* name);
    RECT PlaceholderRect(int id) const;
    void ApplyVendorTexts();
};

// The dialog the timer serves; set by the constructor. The wizard is modal: one at a time.
extern CJoystickCalibrationDlg* activeCalibrationDlg;
