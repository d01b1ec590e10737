/*
 * Shows one joystick's state live by polling it on the dialog's own thread. OnInitDialog attaches
 * the controls, creates the canvases over hidden placeholders, works out the centre correction and
 * starts the sampler last. Each sample message then goes through OnSampleRequest to Poll, which
 * reads the device and redraws what changed. The page buttons merely record the wanted page, and
 * the next successful poll draws it. pollingEnabled gates Poll, and OK, Cancel, destruction of the
 * window and the destructor each clear it and stop the timer.
 */
#include "shared/testpanel/JoystickTestDlg.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/joystick/Joystick.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ResourceImages.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowApi.h"
#include "shared/model/OEMTypeList.h"
#include "shared/testpanel/TestPanelIds.h"
#include "shared/testpanel/VendorTexts.h"

CJoystickTestDlg* activeTestDlg = nullptr;

namespace {
// The sampler is constructed with this message and the message map routes it to OnSampleRequest,
// so both must use the same value.
constexpr UINT WM_TEST_SAMPLE = WM_APP + 0x135;
// Sampling periods in milliseconds: 50 asks for 20 samples a second, 40 for 25 and 100 for 10.
constexpr UINT appletPeriodMs = 50;
constexpr UINT viewerPeriodMs = 40;
constexpr UINT slowPeriodMs = 100;
constexpr UINT viewerThreshold = 10;
// Must match the size of the indicator and number arrays and the factor 8 in the page arithmetic.
constexpr int slotCount = 8;
// Pages 0..3 of eight slots cover buttons 0..31, one for each bit of dwButtons.
constexpr int lastPage = 3;

struct Bar {
    DWORD flag;
    int placeholder;
};
}  // namespace

BEGIN_MESSAGE_MAP(CJoystickTestDlg, CDialog)
ON_WM_SHOWWINDOW()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_TEST_PREV_PAGE, OnPrevPage)
ON_BN_CLICKED(IDC_TEST_NEXT_PAGE, OnNextPage)
ON_MESSAGE(WM_TEST_SAMPLE, OnSampleRequest)
END_MESSAGE_MAP()

CJoystickTestDlg::CJoystickTestDlg(CWnd* parent, const CContextInfo& joystick,
                                   const TestPanelSettings& panelSettings)
    : CDialog(panelSettings.model.deliverable == Deliverable::Applet ? IDD_JOYSTICK_TEST
                                                                     : IDD_JOYSTICK_TEST_PANEL,
              parent, panelSettings.resources),
      info(panelSettings.model),
      sampler(WM_TEST_SAMPLE),
      deviceIcon(panelSettings.model),
      settings(panelSettings) {
    info.CopyFrom(joystick);
    productName = info.GetTypeName();
    activeTestDlg = this;
}

CJoystickTestDlg::~CJoystickTestDlg() {
    // A window destroyed without its OnDestroy (the object going first) still stops the timer.
    StopTimer();
    // OnDestroy normally has stopped the timer and ended the period already, so both calls must
    // tolerate being repeated.
    sampler.EndPeriod();
    // The canvases go while the labels they were named after still exist. Left to member
    // destruction they would outlive those labels, which are declared later and so destroyed
    // first.
    xyCanvas.reset();
    throttleBar.reset();
    rudderBar.reset();
    rightBrakeBar.reset();
    leftBrakeBar.reset();
    // A dialog constructed later has already put itself here, and its entry must survive this
    // destructor.
    if (activeTestDlg == this) {
        activeTestDlg = nullptr;
    }
}

void CJoystickTestDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TEST_DEVICE_ICON, deviceIcon);
    DDX_Control(dx, IDC_TEST_PRODUCT_NAME, productNameText);
    DDX_Control(dx, IDC_TEST_MOVE_TEXT, moveText);
    DDX_Control(dx, IDC_TEST_AXIS_GROUP, axisGroup);
    DDX_Control(dx, IDC_TEST_BUTTON_GROUP, buttonGroup);
    DDX_Control(dx, IDC_TEST_POV, povIndicator);
    DDX_Control(dx, IDC_TEST_XY_LABEL, xyLabel);
    DDX_Control(dx, IDC_TEST_THROTTLE_LABEL, throttleLabel);
    DDX_Control(dx, IDC_TEST_POV_LABEL, povLabel);
    DDX_Control(dx, IDC_TEST_RUDDER_LABEL, rudderLabel);
    DDX_Control(dx, IDC_TEST_LEFT_BRAKE_LABEL, leftBrakeLabel);
    DDX_Control(dx, IDC_TEST_RIGHT_BRAKE_LABEL, rightBrakeLabel);
    for (int i = 0; i < slotCount; ++i) {
        // Relies on consecutive control IDs: slot 3 is light 1203 and number 1213.
        DDX_Control(dx, IDC_TEST_BUTTON_FIRST + i, buttonIndicators[static_cast<std::size_t>(i)]);
        DDX_Control(dx, IDC_TEST_NUMBER_FIRST + i, buttonNumbers[static_cast<std::size_t>(i)]);
    }
    DDX_Control(dx, IDC_TEST_PREV_PAGE, prevPageButton);
    DDX_Control(dx, IDC_TEST_NEXT_PAGE, nextPageButton);
    DDX_Control(dx, IDC_TEST_SELECT_LABEL, selectLabel);
    DDX_Control(dx, IDC_TEST_KEYSTROKE_LABEL, keystrokeLabel);
}

// Child windows are created in client coordinates, so the control's screen rectangle is converted.
// An ID without a control gives an empty rectangle at 0,0.
RECT CJoystickTestDlg::PlaceholderRect(int id) const {
    RECT rect{};
    if (CWnd* placeholder = GetDlgItem(id)) {
        placeholder->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

BOOL CJoystickTestDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches the control members; none of them can be
    // used before it.
    CDialog::OnInitDialog();
    const JOYREGHWCONFIG& config = info.config;

    titleFont.CreateFont(16, 8, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS,
                         "MS Sans Serif");
    productNameText.SetFont(&titleFont, TRUE);
    productNameText.SetWindowText(productName.c_str());

    if (IsApplet()) {
        // The ID is zero-based, so joystick 0 is captioned as number 1. A longer caption is cut to
        // 63 characters plus the terminator.
        char caption[64];
        std::snprintf(caption, sizeof caption,
                      LoadStringA(IDS_TEST_CAPTION, settings.resources).c_str(),
                      info.joystickId + 1);
        SetWindowText(caption);
    }

    // Loaded ahead of RedrawButtonPage, which hands them to the lights.
    unavailableBitmap.LoadBitmap(IDB_BUTTON_UNAVAILABLE, settings.resources);
    releasedBitmap.LoadBitmap(IDB_BUTTON_RELEASED, settings.resources);
    pressedBitmap.LoadBitmap(IDB_BUTTON_PRESSED, settings.resources);

    if (IsApplet()) {
        keystrokeEdit.Create(PlaceholderRect(IDC_TEST_KEYSTROKES), this, IDC_TEST_KEYSTROKES);
        keystrokeEdit.ShowWindow(SW_SHOW);
        if (info.generatesKeystrokes) {
            keystrokeEdit.SetFocus();
        } else {
            keystrokeEdit.EnableWindow(FALSE);
        }
    }

    if (joyGetDevCapsA(static_cast<UINT>(info.joystickId), &caps, sizeof caps) == JOYERR_NOERROR) {
        xMax = caps.wXmax;
        xMin = caps.wXmin;
        yMax = caps.wYmax;
        yMin = caps.wYmin;
    } else {
        // Without capabilities the full 16-bit range is assumed, so the crosshair still has a
        // range to scale by.
        xMax = 65535;
        xMin = 0;
        yMax = 65535;
        yMin = 0;
    }

    if (IsApplet()) {
        ApplyVendorTexts();
    }

    xyCanvas = std::make_unique<CCrosshairCanvas>();
    // A canvas that cannot be created ends the applet's dialog, while the viewer carries on. The
    // return follows EndDialog at once, so sampling is not started for a dialog that is closing.
    if (xyCanvas->Create("-", WS_CHILD | WS_VISIBLE, PlaceholderRect(IDC_TEST_XY), this,
                         IDC_TEST_XY, TRUE)) {
        xyCanvas->SetRange(xMin, xMax);
        xyCanvas->SetPosition(xMin / 2, xMax / 2);
        xyCanvas->NameAfter(xyLabel);
    } else if (IsApplet()) {
        EndDialog(0);
        return TRUE;
    }

    // Evaluation stops at the first false, which CreateBar returns only in the applet; in the
    // viewer all four bars are attempted.
    if (!CreateBar(throttleBar, JOY_HWS_HASZ, IDC_TEST_THROTTLE, throttleLabel) ||
        !CreateBar(rudderBar, JOY_HWS_HASR, IDC_TEST_RUDDER, rudderLabel) ||
        !CreateBar(leftBrakeBar, JOY_HWS_HASU, IDC_TEST_LEFT_BRAKE, leftBrakeLabel) ||
        !CreateBar(rightBrakeBar, JOY_HWS_HASV, IDC_TEST_RIGHT_BRAKE, rightBrakeLabel)) {
        EndDialog(0);
        return TRUE;
    }

    povLabel.ShowWindow(SW_SHOW);
    povIndicator.ShowWindow(SW_SHOW);
    // No POV icon has the ID 0, so the first recognised reading is sent to the indicator whatever
    // it is.
    povIconShown = 0;
    if ((config.hws.dwFlags & JOY_HWS_HASPOV) == 0) {
        povLabel.EnableWindow(FALSE);
    }
    if (config.hws.dwNumButtons == 0) {
        buttonGroup.EnableWindow(FALSE);
    }
    if (!info.generatesKeystrokes) {
        keystrokeLabel.EnableWindow(FALSE);
    }
    deviceIcon.SetIconByName(productName);
    // Screen readers call the pictures after what they show, the POV indicator after its label.
    SetAccessibleName(deviceIcon, "Controller icon");
    // Must come after ApplyVendorTexts, which can change the label's text that is read here.
    SetAccessibleName(povIndicator, GetAccessibleName(povLabel).c_str());
    SetAccessibleName(prevPageButton, "Previous buttons");
    SetAccessibleName(nextPageButton, "Next buttons");

    buttonPage = 0;
    RedrawButtonPage();
    // Eight buttons fill one page; from the ninth on there is something to page to.
    if (config.hws.dwNumButtons < 9) {
        selectLabel.ShowWindow(SW_HIDE);
        prevPageButton.ShowWindow(SW_HIDE);
        nextPageButton.ShowWindow(SW_HIDE);
    }

    const JOYRANGE& range = config.hwv.jrvHardware;
    xCentre = CentreReading(xMax, range.jpMin.dwX, range.jpCenter.dwX, range.jpMax.dwX);
    yCentre = CentreReading(yMax, range.jpMin.dwY, range.jpCenter.dwY, range.jpMax.dwY);

    if (!IsApplet()) {
        joySetThreshold(static_cast<UINT>(info.joystickId), viewerThreshold);
    }

    // Sampling starts last because Poll uses the ranges, centres, canvases and button page set up
    // above. BeginPeriod comes before the timer and is matched by EndPeriod in OnDestroy.
    sampler.BeginPeriod();
    StartTimer();
    return TRUE;
}

// Builds a bar even for an axis the joystick lacks, but inactive and with its label disabled.
// False means that the window could not be created in the applet, and the caller then closes the
// dialog.
bool CJoystickTestDlg::CreateBar(std::unique_ptr<CBarCanvas>& bar, DWORD axisFlag, int placeholder,
                                 CStatic& label) {
    const bool hasAxis = (info.config.hws.dwFlags & axisFlag) != 0;
    if (!hasAxis) {
        label.EnableWindow(FALSE);
    }
    bar = std::make_unique<CBarCanvas>();
    if (bar->Create("-", WS_CHILD | WS_VISIBLE, PlaceholderRect(placeholder), this,
                    static_cast<UINT>(placeholder), hasAxis ? TRUE : FALSE)) {
        // The bars take the full 16-bit range rather than the device's capabilities. A missing
        // axis keeps this starting value, since Poll skips it.
        bar->SetRange(0, 65535);
        bar->SetValue(65535);
        bar->NameAfter(label);
    } else if (IsApplet()) {
        return false;
    }
    label.ShowWindow(SW_SHOW);
    return true;
}

// Without a type list the standard texts stand. The window caption is paired with the dialog
// itself, so this has to run after OnInitDialog has set the standard caption.
void CJoystickTestDlg::ApplyVendorTexts() {
    const COEMTypeList* list = settings.model.typeList;
    if (list == nullptr) {
        return;
    }
    const VendorTextTarget targets[] = {
        {OEMText::XYLabel, &xyLabel},           {OEMText::ZLabel, &throttleLabel},
        {OEMText::RLabel, &rudderLabel},        {OEMText::POVLabel, &povLabel},
        {OEMText::ULabel, &leftBrakeLabel},     {OEMText::VLabel, &rightBrakeLabel},
        {OEMText::TestMoveCap, &axisGroup},     {OEMText::TestMoveDesc, &moveText},
        {OEMText::TestButtonCap, &buttonGroup}, {OEMText::TestWinCap, this},
    };
    ShowVendorTexts(*list, productName, targets);
}

// Scales the calibrated centre to the driver's output range. With max 65535 and a calibration of
// 0, 100, 400, half the travel is 200 and the result 32767 * 100 / 200 = 16383. The centre must
// not lie below the minimum, because the unsigned difference would wrap. A travel of 0 or 1 halves
// to 0 and returns 0, which also avoids dividing by it.
DWORD CJoystickTestDlg::CentreReading(DWORD max, DWORD minimum, DWORD centre, DWORD maximum) {
    const DWORD halfTravel = (maximum - minimum) >> 1;
    if (halfTravel == 0) {
        return 0;
    }
    return (max >> 1) * (centre - minimum) / halfTravel;
}

// Stretches the readings on each side of the centre separately, so that the centre lands on half
// of max. With max 65535 and centre 16383, a reading of 16383 becomes 32767 and 8191 becomes
// 16382. For 16-bit readings the products fit in 32 bits.
DWORD CJoystickTestDlg::CentredPosition(DWORD reading, DWORD max, DWORD centre) {
    if (centre == 0) {
        return reading;
    }
    const DWORD half = max >> 1;
    if (reading <= centre) {
        return reading * half / centre;
    }
    // A centre at the maximum leaves nothing above it to stretch: show the maximum.
    if (max <= centre) {
        return max;
    }
    // With the same centre, a reading of 40959 lies 24576 above it, half of the 49152 available,
    // and gives 32767 + 16383 = 49150.
    return half + (reading - centre) * half / (max - centre);
}

// A slow machine gets the longest period in either deliverable. Polling is enabled only once the
// sampler has started, so a failed start leaves the flag as it was.
bool CJoystickTestDlg::StartTimer() {
    const UINT period = GetSystemMetrics(SM_SLOWMACHINE) != 0 ? slowPeriodMs
                        : IsApplet()                          ? appletPeriodMs
                                                              : viewerPeriodMs;
    if (!sampler.Start(m_hWnd, period)) {
        return false;
    }
    pollingEnabled = 1;
    return true;
}

// The flag is cleared first, so a sample request still waiting in the queue finds Poll closed.
void CJoystickTestDlg::StopTimer() {
    pollingEnabled = 0;
    sampler.Stop();
}

LRESULT CJoystickTestDlg::OnSampleRequest(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    // Reported before the dialog check, so the sampler hears of each delivered request even when
    // another dialog is the active one.
    sampler.RequestDelivered();
    if (activeTestDlg == this) {
        Poll();
    }
    return 0;
}

void CJoystickTestDlg::Poll() {
    if (pollingEnabled == 0) {
        return;
    }
    // Guards against re-entry: a Poll reached while this one is reading or drawing returns at
    // once. Each exit below must set the flag back to 1, or sampling would show nothing more.
    pollingEnabled = 0;
    JOYINFOEX position{};
    position.dwSize = sizeof position;
    position.dwFlags = JOY_RETURNALL | JOY_USEDEADZONE;
    // A failed read leaves the last picture standing and waits for the next sample; a pending page
    // change waits with it.
    if (joyGetPosEx(static_cast<UINT>(info.joystickId), &position) != JOYERR_NOERROR) {
        pollingEnabled = 1;
        return;
    }
    const DWORD flags = info.config.hws.dwFlags;
    if (xyCanvas != nullptr) {
        xyCanvas->SetPosition(CentredPosition(position.dwXpos, xMax, xCentre),
                              CentredPosition(position.dwYpos, yMax, yCentre));
    }
    const struct {
        CBarCanvas* bar;
        DWORD flag;
        DWORD value;
    } bars[] = {
        {throttleBar.get(), JOY_HWS_HASZ, position.dwZpos},
        {rudderBar.get(), JOY_HWS_HASR, position.dwRpos},
        {leftBrakeBar.get(), JOY_HWS_HASU, position.dwUpos},
        {rightBrakeBar.get(), JOY_HWS_HASV, position.dwVpos},
    };
    for (const auto& axis : bars) {
        if (axis.bar != nullptr && (flags & axis.flag) != 0) {
            axis.bar->SetValue(axis.value);
        }
    }
    if ((flags & JOY_HWS_HASPOV) != 0) {
        ShowPov(position.dwPOV);
    }
    for (int i = 0; i < slotCount; ++i) {
        // Page 2, slot 3 is button 8 * 2 + 3 = 19, counted from zero and so tested as bit 19.
        const auto button = static_cast<DWORD>(8 * buttonPage + i);
        const unsigned slot = 1u << i;
        if (button < info.config.hws.dwNumButtons) {
            // The test against 32 comes first because shifting a 32-bit value by 32 or more is
            // undefined.
            const bool pressed = button < 32 && (position.dwButtons & (1u << button)) != 0;
            // A light gets a new bitmap only when its state differs from the one shown; the XOR
            // then flips the remembered bit to match.
            if (pressed != ((slotsShownPressed & slot) != 0)) {
                buttonIndicators[static_cast<std::size_t>(i)].SetBitmap(pressed ? pressedBitmap
                                                                                : releasedBitmap);
                slotsShownPressed ^= slot;
            }
        }
    }
    // Done after the lights because the redraw resets every slot and its remembered state. A
    // button held down on the new page lights up at the next sample.
    if (pageChanged != 0) {
        RedrawButtonPage();
        pageChanged = 0;
    }
    pollingEnabled = 1;
}

// Readings are in hundredths of a degree, so 9000 is 90 degrees. A diagonal such as 4500 matches
// no case and leaves the previous icon in place.
void CJoystickTestDlg::ShowPov(DWORD pov) {
    UINT icon = 0;
    switch (pov) {
        case JOY_POVCENTERED:
            icon = IDI_POV_CENTRED;
            break;
        case 0:
            icon = IDI_POV_FORWARD;
            break;
        case 9000:
            icon = IDI_POV_RIGHT;
            break;
        case 18000:
            icon = IDI_POV_BACKWARD;
            break;
        case 27000:
            icon = IDI_POV_LEFT;
            break;
        default:
            return;
    }
    if (icon == povIconShown) {
        return;
    }
    povIconShown = icon;
    povIndicator.SendMessage(STM_SETICON,
                             reinterpret_cast<WPARAM>(LoadIconA(settings.resources, icon)), 0);
}

void CJoystickTestDlg::RedrawButtonPage() {
    // Cleared together with drawing the released bitmaps; a bit left set would make Poll take a
    // released light for a pressed one.
    slotsShownPressed = 0;
    for (int i = 0; i < slotCount; ++i) {
        const auto button = static_cast<DWORD>(8 * buttonPage + i);
        const bool exists = button < info.config.hws.dwNumButtons;
        auto& indicator = buttonIndicators[static_cast<std::size_t>(i)];
        indicator.SetBitmap(exists ? releasedBitmap : unavailableBitmap);
        auto& number = buttonNumbers[static_cast<std::size_t>(i)];
        // Buttons are numbered from one on screen: page 1, slot 0 is button 8 and reads "9". Slots
        // past the last button keep a number, but disabled.
        const std::string shown = std::to_string(button + 1);
        number.SetWindowText(shown.c_str());
        SetAccessibleName(indicator, ("Button " + shown).c_str());
        number.EnableWindow(exists ? TRUE : FALSE);
    }
}

void CJoystickTestDlg::OnPrevPage() {
    buttonPage = std::max(buttonPage - 1, 0);
    pageChanged = 1;
}

// Stops at the last possible page, not at the joystick's last button; slots beyond that show as
// unavailable.
void CJoystickTestDlg::OnNextPage() {
    buttonPage = std::min(buttonPage + 1, lastPage);
    pageChanged = 1;
}

void CJoystickTestDlg::OnOK() {
    pollingEnabled = 0;
    StopTimer();
    CDialog::OnOK();
}

void CJoystickTestDlg::OnCancel() {
    pollingEnabled = 0;
    StopTimer();
    CDialog::OnCancel();
}

void CJoystickTestDlg::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    // The message can arrive before OnInitDialog has created the edit, hence the handle test.
    // Focus matters because the edit lists key releases only while it has it.
    if (IsApplet() && info.generatesKeystrokes && keystrokeEdit.GetSafeHwnd() != nullptr) {
        keystrokeEdit.SetFocus();
    }
}

void CJoystickTestDlg::OnDestroy() {
    pollingEnabled = 0;
    StopTimer();
    sampler.EndPeriod();
    CDialog::OnDestroy();
    // Deleted after the base handler, because the product name control was given this font and
    // does not own it.
    titleFont.DeleteObject();
}
