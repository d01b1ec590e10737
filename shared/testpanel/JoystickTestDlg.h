#pragma once
// CJoystickTestDlg: one joystick live. A crosshair for X/Y, bars for the throttle, rudder and
// brakes, the POV indicator, 32 button lights shown eight at a time and, in the applet, the
// keys the controller generates. A multimedia timer asks the dialog's own thread for each
// sample, so the display, the joystick record and the closing path share one thread. The
// dialog owns its canvases.

#include <array>
#include <memory>
#include <string>

#include "platform/joystick/JoystickRecords.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Font.h"
#include "platform/ui/SamplingTimer.h"
#include "platform/ui/Static.h"
#include "shared/graphics/BarCanvas.h"
#include "shared/graphics/CrosshairCanvas.h"
#include "shared/graphics/DeviceIconStatic.h"
#include "shared/model/ContextInfo.h"
#include "shared/testpanel/KeystrokeEdit.h"
#include "shared/testpanel/TestPanelSettings.h"

class CJoystickTestDlg : public CDialog {
public:
    CJoystickTestDlg(CWnd* parent, const CContextInfo& joystick,
                     const TestPanelSettings& panelSettings);
    ~CJoystickTestDlg() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    // True when the timer service returned a timer.
    bool StartTimer();
    void StopTimer();
    void Poll();
    void RedrawButtonPage();
    // The POV indicator for a reading: the four directions and centred; others change nothing.
    void ShowPov(DWORD pov);
    void OnPrevPage();
    void OnNextPage();

    // The X or Y reading as the crosshair shows it: the calibrated centre in the middle.
    static DWORD CentredPosition(DWORD reading, DWORD max, DWORD centre);
    // The reading the driver delivers at the calibrated centre; 0 for no correction.
    static DWORD CentreReading(DWORD max, DWORD minimum, DWORD centre, DWORD maximum);

    JOYCAPSA caps{};
    DWORD xMax = 65535;
    DWORD xMin = 0;
    DWORD yMax = 65535;
    DWORD yMin = 0;
    DWORD xCentre = 0;
    DWORD yCentre = 0;
    int pollingEnabled = 0;
    int pageChanged = 0;
    CContextInfo info;
    // Asks the dialog's thread for each sample.
    CSamplingTimer sampler;
    std::string productName;
    std::unique_ptr<CCrosshairCanvas> xyCanvas;
    std::unique_ptr<CBarCanvas> throttleBar;
    std::unique_ptr<CBarCanvas> rudderBar;
    std::unique_ptr<CBarCanvas> rightBrakeBar;
    std::unique_ptr<CBarCanvas> leftBrakeBar;
    CKeystrokeEdit keystrokeEdit;
    CBitmap unavailableBitmap;
    CBitmap releasedBitmap;
    CBitmap pressedBitmap;
    int buttonPage = 0;
    CFont titleFont;

    CDeviceIconStatic deviceIcon;
    CStatic productNameText;
    CStatic moveText;
    CButton axisGroup;
    CButton buttonGroup;
    CStatic povIndicator;
    CStatic xyLabel;
    CStatic throttleLabel;
    CStatic povLabel;
    CStatic rudderLabel;
    CStatic leftBrakeLabel;
    CStatic rightBrakeLabel;
    std::array<CStatic, 8> buttonIndicators;
    std::array<CStatic, 8> buttonNumbers;
    CButton prevPageButton;
    CButton nextPageButton;
    CStatic selectLabel;
    CStatic keystrokeLabel;

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnShowWindow(BOOL show, UINT status);
    void OnDestroy();
    LRESULT OnSampleRequest(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    bool IsApplet() const { return settings.model.deliverable == Deliverable::Applet; }
    // Creates a bar over its placeholder, active exactly when the axis flag is set.
    bool CreateBar(std::unique_ptr<CBarCanvas>& bar, DWORD axisFlag, int placeholder,
                   CStatic& label);
    RECT PlaceholderRect(int id) const;
    void ApplyVendorTexts();

    TestPanelSettings settings;
    // The POV icon the last reading showed (0 before the first): a hat held still loads and
    // sends nothing.
    UINT povIconShown = 0;
    // The slots of the page shown pressed, bit i for slot i; every other slot of an existing
    // button shows released.
    unsigned slotsShownPressed = 0;
};

// The dialog the timer serves; set by the constructor. One test dialog exists at a time.
extern CJoystickTestDlg* activeTestDlg;
