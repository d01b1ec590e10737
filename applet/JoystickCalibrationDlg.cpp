/*
 * Walks the user through calibrating one joystick, working on a private copy of its entry. A
 * sampler sends the window regular requests; each one polls the device, updates the display for
 * the current step and tracks the readings. Next or a joystick button captures the step and moves
 * on, while Back moves the other way. ChangeStep tidies up the step being left and EnterStep shows
 * the new one. Finish copies the result to the shared entry and stores it; until then the only
 * outside change is the Z axis forced on for the POV steps, which has to be undone.
 */
#include "applet/JoystickCalibrationDlg.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "applet/StickbayApp.h"
#include "applet/resources/AppletResources.h"
#include "applet/resources/ResourceIds.h"
#include "platform/base/ResourceModule.h"
#include "platform/joystick/Joystick.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ResourceImages.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowApi.h"
#include "shared/model/OEMTypeList.h"
#include "shared/testpanel/TestPanelIds.h"
#include "shared/testpanel/VendorTexts.h"

// The dialog constructed last. Sample requests are acted on only by this one, and the destructor
// clears the pointer only if it still refers to the dialog being destroyed.
CJoystickCalibrationDlg* activeCalibrationDlg = nullptr;

namespace {
constexpr UINT WM_CALIBRATION_SAMPLE = WM_APP + 0x1138;
constexpr UINT periodMs = 50;
constexpr UINT slowPeriodMs = 100;
constexpr DWORD fullScale = 65535;
constexpr const char* nextText = "&Next >";
constexpr const char* finishText = "&Finish";

// Calls snprintf twice, first to measure and then to write. "Push %s" with "up" measures 7, gets 8
// bytes for the terminator and is cut back to 7. The format may use one string argument at most.
std::string Format(const std::string& format, const std::string& word) {
    const int size = std::snprintf(nullptr, 0, format.c_str(), word.c_str());
    if (size <= 0) {
        return format;
    }
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format.c_str(), word.c_str());
    text.resize(static_cast<std::size_t>(size));
    return text;
}

// Matches a model name anywhere in the product name, with case respected.
bool NeedsNoCalibration(const std::string& name) {
    constexpr std::array<const char*, 3> models = {"Vortexline", "Tide", "Rattlewing"};
    return std::ranges::any_of(
        models, [&](const char* model) { return name.find(model) != std::string::npos; });
}
}  // namespace

BEGIN_MESSAGE_MAP(CJoystickCalibrationDlg, CDialog)
ON_BN_CLICKED(IDC_CAL_BACK, OnBack)
ON_BN_CLICKED(IDC_CAL_NEXT, OnNext)
ON_BN_CLICKED(IDC_CAL_CANCEL, OnCancelButton)
ON_MESSAGE(WM_CALIBRATION_SAMPLE, OnSampleRequest)
ON_WM_SETFOCUS()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CJoystickCalibrationDlg::CJoystickCalibrationDlg(CWnd* parent, const CContextInfo& joystick)
    : CDialog(IDD_JOYSTICK_CALIBRATION, parent, &AppletResourceModule()),
      info(ModelSettings{Deliverable::Applet, &theApp.typeList}),
      sampler(WM_CALIBRATION_SAMPLE),
      deviceIcon(ModelSettings{Deliverable::Applet, &theApp.typeList}) {
    // Everything the wizard measures goes into this copy, so cancelling leaves the shared entry as
    // it was.
    info.CopyFrom(joystick);
    productName = info.GetTypeName();
    activeCalibrationDlg = this;
}

CJoystickCalibrationDlg::~CJoystickCalibrationDlg() {
    // A window destroyed without its OnDestroy (the object going first) still stops the timer.
    StopTimer();
    // Stop and EndPeriod may already have run in OnDestroy, and they also run when OnInitDialog
    // gave up before starting the sampler. Both must therefore tolerate repeated and unmatched
    // calls.
    sampler.EndPeriod();
    xyCanvas.reset();
    throttleBar.reset();
    rudderBar.reset();
    leftBrakeBar.reset();
    rightBrakeBar.reset();
    if (activeCalibrationDlg == this) {
        activeCalibrationDlg = nullptr;
    }
}

void CJoystickCalibrationDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CAL_GROUP, instructionGroup);
    DDX_Control(dx, IDC_CAL_INSTRUCTION, instructionText);
    DDX_Control(dx, IDC_CAL_BACK, backButton);
    DDX_Control(dx, IDC_CAL_NEXT, nextButton);
    DDX_Control(dx, IDC_CAL_XY_LABEL, xyLabel);
    DDX_Control(dx, IDC_CAL_THROTTLE_LABEL, throttleLabel);
    DDX_Control(dx, IDC_CAL_RUDDER_LABEL, rudderLabel);
    DDX_Control(dx, IDC_CAL_RIGHT_BRAKE_LABEL, rightBrakeLabel);
    DDX_Control(dx, IDC_CAL_LEFT_BRAKE_LABEL, leftBrakeLabel);
    DDX_Control(dx, IDC_CAL_POV_LABEL, povLabel);
    DDX_Control(dx, IDC_CAL_PRODUCT_NAME, productNameText);
    DDX_Control(dx, IDC_CAL_DEVICE_ICON, deviceIcon);
    DDX_Control(dx, IDC_CAL_POV, povIndicator);
}

// Gives the place of a template control in client coordinates, as Create needs for a child window.
// A missing control gives an empty rectangle.
RECT CJoystickCalibrationDlg::PlaceholderRect(int id) const {
    RECT rect{};
    if (CWnd* placeholder = GetDlgItem(id)) {
        placeholder->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

// Worked out afresh from the hardware flags and from whether the vendor supplied text number 2.
// That is the text StickRange shows, and that step has no built-in string to fall back on.
CalibrationFlow CJoystickCalibrationDlg::Flow() const {
    return {info.config.hws.dwFlags, !calTexts[1].empty()};
}

BOOL CJoystickCalibrationDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const ResourceModule* resources = &AppletResourceModule();

    titleFont.CreateFont(16, 8, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS,
                         "MS Sans Serif");
    productNameText.SetFont(&titleFont, TRUE);
    productNameText.SetWindowText(productName.c_str());

    // Leaves before any canvas is created or the sampler started, so the destructor finds the
    // canvas pointers empty.
    if (NeedsNoCalibration(productName)) {
        MessageBox("This device does not require calibration.", nullptr, MB_ICONINFORMATION);
        EndDialog(0);
        return TRUE;
    }

    char caption[64];
    std::snprintf(caption, sizeof caption, LoadStringA(IDS_CAL_CAPTION, resources).c_str(),
                  info.joystickId + 1);
    // Joysticks are counted from one here: ID 0 shows as 1. The default caption is set before
    // ApplyVendorTexts, so a vendor's own caption can replace it.
    SetWindowText(caption);

    // The order is up, down, right, left, while the steps go up, right, down, left. StepText
    // therefore uses the indexes 0, 2, 1, 3.
    povWords = {LoadStringA(IDS_CAL_UP, resources), LoadStringA(IDS_CAL_DOWN, resources),
                LoadStringA(IDS_CAL_RIGHT, resources), LoadStringA(IDS_CAL_LEFT, resources)};
    possessiveWord = LoadStringA(IDS_CAL_POSSESSIVE, resources);
    // Must run before Flow is first asked for the steps, because Flow looks at the vendor texts
    // loaded here.
    ApplyVendorTexts();

    xyCanvas = std::make_unique<CCrosshairCanvas>();
    if (!xyCanvas->Create("-", WS_CHILD | WS_VISIBLE, PlaceholderRect(IDC_CAL_XY), this, IDC_CAL_XY,
                          TRUE)) {
        EndDialog(0);
        return TRUE;
    }
    xyCanvas->SetRange(0, fullScale);
    xyCanvas->SetPosition(0, 0);
    xyCanvas->NameAfter(xyLabel);

    if (!CreateBar(throttleBar, IDC_CAL_THROTTLE, throttleLabel) ||
        !CreateBar(rudderBar, IDC_CAL_RUDDER, rudderLabel) ||
        !CreateBar(leftBrakeBar, IDC_CAL_LEFT_BRAKE, leftBrakeLabel) ||
        !CreateBar(rightBrakeBar, IDC_CAL_RIGHT_BRAKE, rightBrakeLabel)) {
        EndDialog(0);
        return TRUE;
    }

    povLabel.EnableWindow(FALSE);
    povLabel.ShowWindow(SW_SHOW);
    povIndicator.ShowWindow(SW_SHOW);
    SetAccessibleName(povIndicator, "Point-of-view indicator");
    SetAccessibleName(deviceIcon, "Controller icon");
    deviceIcon.SetIconByName(productName);

    // The first step is set up by hand and not through EnterStep, with Back off because nothing
    // comes before it.
    step = FirstStep(Flow());
    instructionText.SetWindowText(StepText(step).c_str());
    backButton.EnableWindow(FALSE);

    capture.ArmLatch();
    // Clears the ranges in the working copy only; the shared entry keeps its old calibration
    // unless the user finishes.
    CCalibrationCapture::ResetRanges(info.config);
    MakeNextDefault();

    // Sampling starts last, when the step, the canvases and the reset ranges that Poll relies on
    // are all in place.
    sampler.BeginPeriod();
    StartTimer();
    return TRUE;
}

// Puts a bar where the placeholder is and reuses its ID. The label starts disabled and EnterStep
// enables it when the axis has its turn. On false the bar object exists without a window, so the
// caller must end the dialog.
bool CJoystickCalibrationDlg::CreateBar(std::unique_ptr<CBarCanvas>& bar, int placeholder,
                                        CStatic& label) {
    bar = std::make_unique<CBarCanvas>();
    if (!bar->Create("-", WS_CHILD | WS_VISIBLE, PlaceholderRect(placeholder), this,
                     static_cast<UINT>(placeholder), FALSE)) {
        return false;
    }
    bar->SetRange(0, fullScale);
    bar->SetValue(fullScale);
    bar->NameAfter(label);
    label.ShowWindow(SW_SHOW);
    label.EnableWindow(FALSE);
    return true;
}

void CJoystickCalibrationDlg::ApplyVendorTexts() {
    const VendorTextTarget targets[] = {
        {OEMText::XYLabel, &xyLabel},         {OEMText::ZLabel, &throttleLabel},
        {OEMText::RLabel, &rudderLabel},      {OEMText::POVLabel, &povLabel},
        {OEMText::ULabel, &leftBrakeLabel},   {OEMText::VLabel, &rightBrakeLabel},
        {OEMText::CalCap, &instructionGroup}, {OEMText::CalWinCap, this},
    };
    ShowVendorTexts(theApp.typeList, productName, targets);
    // Finds the vendor type by its display name and takes over its non-empty texts. Vendor texts
    // count from 1 and the array from 0, so CalText(1) goes to calTexts[0]. A slot left empty
    // makes StepText use the built-in string.
    for (const auto& type : theApp.typeList) {
        if (type->Name() != productName) {
            continue;
        }
        for (int i = 0; i < static_cast<int>(calTexts.size()); ++i) {
            if (const std::string& text = type->CalText(i + 1); !text.empty()) {
                calTexts[static_cast<std::size_t>(i)] = text;
            }
        }
    }
}

// Chooses the instruction for a step, with the vendor's text ahead of the built-in one. Number 0
// means the vendor cannot replace the text, and ID 0 means there is no built-in one. For PovRight
// it is calTexts[6] if set, else IDS_CAL_POV with the word for right put in.
std::string CJoystickCalibrationDlg::StepText(CalibrationStep at) const {
    const ResourceModule* resources = &AppletResourceModule();
    // The vendor's text of OEMCal<number>, else the string, formatted with the word if any.
    const auto vendorText = [&](int number) -> const std::string& {
        return calTexts[static_cast<std::size_t>(number - 1)];
    };
    const auto text = [&](int number, UINT id) {
        if (number > 0 && !vendorText(number).empty()) {
            return vendorText(number);
        }
        return id == 0 ? std::string() : LoadStringA(id, resources);
    };
    const auto formatted = [&](int number, UINT id, const std::string& word) {
        // A vendor text is returned just as it is; the word goes only into the built-in string.
        // Vendor texts are thus never used as a format.
        if (!vendorText(number).empty()) {
            return vendorText(number);
        }
        return Format(LoadStringA(id, resources), word);
    };
    switch (at) {
        case CalibrationStep::CarCentre:
            return text(1, IDS_CAL_CAR_CENTRE);
        case CalibrationStep::CarRange:
            return text(2, IDS_CAL_CAR_RANGE);
        case CalibrationStep::CarRecentre:
            return text(3, IDS_CAL_CAR_RECENTRE);
        case CalibrationStep::CarDone:
        case CalibrationStep::Done:
            return formatted(12, IDS_CAL_DONE, productName);
        case CalibrationStep::StickCentre:
            return text(1, IDS_CAL_STICK_CENTRE);
        case CalibrationStep::StickRecentre:
            return text(3, IDS_CAL_STICK_CENTRE);
        case CalibrationStep::StickRange:
            return text(2, 0);
        case CalibrationStep::StickUpperLeft:
            return text(0, IDS_CAL_UPPER_LEFT);
        case CalibrationStep::StickLowerRight:
            return text(0, IDS_CAL_LOWER_RIGHT);
        case CalibrationStep::ThrottleRange:
            return formatted(4, IDS_CAL_THROTTLE, possessiveWord);
        case CalibrationStep::RudderRange:
            return formatted(5, IDS_CAL_RUDDER, possessiveWord);
        case CalibrationStep::LeftBrakeRange:
            return formatted(10, IDS_CAL_LEFT_BRAKE, possessiveWord);
        case CalibrationStep::RightBrakeRange:
            return formatted(11, IDS_CAL_RIGHT_BRAKE, possessiveWord);
        case CalibrationStep::PovUp:
            return formatted(6, IDS_CAL_POV, povWords[0]);
        case CalibrationStep::PovRight:
            return formatted(7, IDS_CAL_POV, povWords[2]);
        case CalibrationStep::PovDown:
            return formatted(8, IDS_CAL_POV, povWords[1]);
        case CalibrationStep::PovLeft:
            return formatted(9, IDS_CAL_POV, povWords[3]);
    }
    return {};
}

// Makes Next the default button and gives it the focus, so that Enter advances. ChangeStep calls
// this first, which moves the focus off Back before Back can be disabled.
void CJoystickCalibrationDlg::MakeNextDefault() {
    nextButton.SetButtonStyle(nextButton.GetButtonStyle() | BS_DEFPUSHBUTTON, TRUE);
    nextButton.SetFocus();
}

// Ties each axis step to its bar, label and calibrated flag. A null label means the step has no
// axis, and callers test for that.
CJoystickCalibrationDlg::AxisDisplay CJoystickCalibrationDlg::AxisDisplayOf(CalibrationStep at) {
    switch (at) {
        case CalibrationStep::ThrottleRange:
            return {throttleBar.get(), &throttleLabel, JOY_ISCAL_Z};
        case CalibrationStep::RudderRange:
            return {rudderBar.get(), &rudderLabel, JOY_ISCAL_R};
        case CalibrationStep::LeftBrakeRange:
            return {leftBrakeBar.get(), &leftBrakeLabel, JOY_ISCAL_U};
        case CalibrationStep::RightBrakeRange:
            return {rightBrakeBar.get(), &rightBrakeLabel, JOY_ISCAL_V};
        default:
            return {nullptr, nullptr, 0};
    }
}

void CJoystickCalibrationDlg::ShowPovIcon(UINT icon) {
    povIndicator.SetIcon(LoadIconA(&AppletResourceModule(), icon));
}

// Marks X and Y as calibrated and dims their display. ActivateXY brings the display back but
// leaves the flag set.
void CJoystickCalibrationDlg::LeaveXY() {
    info.config.hwv.dwCalFlags |= JOY_ISCAL_XY;
    if (xyCanvas != nullptr) {
        xyCanvas->SetInactive();
        xyCanvas->Invalidate(TRUE);
        xyCanvas->UpdateWindow();
    }
    xyLabel.EnableWindow(FALSE);
}

void CJoystickCalibrationDlg::ActivateXY() {
    if (xyCanvas != nullptr) {
        xyCanvas->SetActive();
    }
    xyLabel.EnableWindow(TRUE);
}

// Cleans up after the step being left, then hands over to EnterStep. Going forward also sets the
// calibrated flag of what was just measured; going back clears none of these flags.
void CJoystickCalibrationDlg::ChangeStep(bool forward) {
    MakeNextDefault();
    const CalibrationFlow flow = Flow();
    const CalibrationStep from = step;
    if (forward) {
        if (IsDoneStep(from)) {
            return;  // Finish is reached through Next
        }
        switch (from) {
            case CalibrationStep::CarCentre:
            case CalibrationStep::CarRange:
            case CalibrationStep::StickCentre:
                backButton.EnableWindow(TRUE);
                break;
            case CalibrationStep::CarRecentre:
            case CalibrationStep::StickRecentre:
            case CalibrationStep::StickLowerRight:
                LeaveXY();
                break;
            case CalibrationStep::PovLeft:
                // Puts the real hardware flags back now that the POV steps are over. JOY_ISCAL_POV
                // is set only afterwards, so it is stored when Finish writes the configuration.
                RestoreConfiguration();
                info.config.hwv.dwCalFlags |= JOY_ISCAL_POV;
                ShowPovIcon(IDI_POV_CENTRED);
                break;
            default:
                break;
        }
        // Only the four axis steps get past this test; the other steps have done their work in the
        // switch above.
        if (const AxisDisplay axis = AxisDisplayOf(from); axis.label != nullptr) {
            info.config.hwv.dwCalFlags |= axis.calFlag;
            if (axis.bar != nullptr) {
                axis.bar->SetInactive();
            }
            axis.label->EnableWindow(FALSE);
        }
        EnterStep(from, StepAfter(from, flow), true);
        return;
    }

    backButton.SetWindowText("< &Back");
    switch (from) {
        case CalibrationStep::CarCentre:
        case CalibrationStep::CarRange:
        case CalibrationStep::CarRecentre:
        case CalibrationStep::StickCentre:
        case CalibrationStep::StickRange:
        case CalibrationStep::StickRecentre:
        case CalibrationStep::StickUpperLeft:
            backButton.EnableWindow(FALSE);
            xyLabel.EnableWindow(TRUE);
            break;
        case CalibrationStep::CarDone:
            nextButton.SetWindowText(nextText);
            ActivateXY();
            break;
        case CalibrationStep::StickLowerRight:
            xyLabel.EnableWindow(TRUE);
            break;
        // Leaves zForced as it is, so a Cancel after going back from here still restores the
        // configuration.
        case CalibrationStep::PovUp:
            ShowPovIcon(IDI_POV_INACTIVE);
            povLabel.EnableWindow(FALSE);
            break;
        case CalibrationStep::Done:
            nextButton.SetWindowText(nextText);
            break;
        default:
            break;
    }
    if (const AxisDisplay axis = AxisDisplayOf(from); axis.label != nullptr) {
        if (axis.bar != nullptr) {
            axis.bar->SetInactive();
        }
        axis.label->EnableWindow(FALSE);
    }
    const CalibrationStep to = StepBefore(from, flow);
    // When one of these steps goes straight back to the first step, the X/Y display must be
    // switched on again and Back turned off. CarDone is not in the test because its case above
    // already calls ActivateXY.
    const bool returnsToStart =
        IsAxisStep(from) || IsPovStep(from) || from == CalibrationStep::Done;
    if (returnsToStart && to == FirstStep(flow)) {
        ActivateXY();
        if (xyCanvas != nullptr) {
            xyCanvas->Invalidate(TRUE);
        }
        backButton.EnableWindow(FALSE);
    }
    EnterStep(from, to, false);
}

void CJoystickCalibrationDlg::EnterStep(CalibrationStep from, CalibrationStep to, bool forward) {
    // Set before anything is shown, so the next Poll reads the axes of the new step.
    step = to;
    if (const AxisDisplay axis = AxisDisplayOf(to); axis.label != nullptr) {
        if (axis.bar != nullptr) {
            axis.bar->SetActive();
        }
        axis.label->EnableWindow(TRUE);
    }
    switch (to) {
        case CalibrationStep::PovUp:
            // Coming back from PovRight, the POV steps are already under way, with Z forced and
            // the label enabled, so neither is done again.
            if (from != CalibrationStep::PovRight) {
                ForceZReporting();
                povLabel.EnableWindow(TRUE);
            }
            ShowPovIcon(IDI_POV_FORWARD);
            break;
        case CalibrationStep::PovRight:
            ShowPovIcon(IDI_POV_RIGHT);
            break;
        case CalibrationStep::PovDown:
            ShowPovIcon(IDI_POV_BACKWARD);
            break;
        case CalibrationStep::PovLeft:
            ShowPovIcon(IDI_POV_LEFT);
            break;
        case CalibrationStep::Done:
        case CalibrationStep::CarDone:
            if (forward) {
                nextButton.SetWindowText(finishText);
            }
            break;
        default:
            break;
    }
    instructionText.SetWindowText(StepText(to).c_str());
}

void CJoystickCalibrationDlg::OnNext() {
    if (IsDoneStep(step)) {
        Finish();
        return;
    }
    // The capture must come first, because ChangeStep moves step on and the readings would then be
    // filed under the wrong one.
    capture.CaptureOnNext(step, info.config);
    ChangeStep(true);
}

void CJoystickCalibrationDlg::OnBack() {
    ChangeStep(false);
}

// What to read depends on the step, so the flags are renewed before each reading.
void CJoystickCalibrationDlg::SelectPollFlags() {
    pollFlags = PollFlagsOf(step);
    capture.sample.dwFlags = pollFlags;
}

// Takes one reading. pollingEnabled is lowered on entry and raised on each way out, so a request
// arriving while a reading is being handled does nothing. The done steps return early, which means
// a joystick button can advance the wizard but cannot finish it.
void CJoystickCalibrationDlg::Poll() {
    if (pollingEnabled == 0) {
        return;
    }
    pollingEnabled = 0;
    if (IsDoneStep(step)) {
        pollingEnabled = 1;
        return;
    }
    SelectPollFlags();
    // joyGetPosEx requires the structure size to be filled in before the call. If the call fails,
    // the sample is dropped and the next request tries again.
    capture.sample.dwSize = sizeof capture.sample;
    if (joyGetPosEx(static_cast<UINT>(info.joystickId), &capture.sample) != JOYERR_NOERROR) {
        pollingEnabled = 1;
        return;
    }
    const JOYINFOEX& sample = capture.sample;
    if (IsXYStep(step)) {
        if (xyCanvas != nullptr) {
            xyCanvas->SetPosition(CCalibrationCapture::DisplayValue(sample.dwXpos),
                                  CCalibrationCapture::DisplayValue(sample.dwYpos));
        }
    } else if (const AxisDisplay axis = AxisDisplayOf(step); axis.bar != nullptr) {
        const DWORD readings[] = {sample.dwZpos, sample.dwRpos, sample.dwUpos, sample.dwVpos};
        // Relies on the four axis steps being consecutive in the enumeration, in the order of
        // readings. LeftBrakeRange is two after ThrottleRange, so it gives index 2, which is
        // dwUpos.
        const auto index = static_cast<std::size_t>(
            static_cast<int>(step) - static_cast<int>(CalibrationStep::ThrottleRange));
        axis.bar->SetValue(CCalibrationCapture::DisplayValue(readings[index]));
    }
    capture.Track(step, info.config);
    // A press counts as Next, but captures through CaptureOnPress from the sample just read. Track
    // has run before it, so that sample is already included.
    if (capture.ButtonPressed()) {
        capture.CaptureOnPress(step, info.config);
        ChangeStep(true);
    }
    pollingEnabled = 1;
}

// Changes the flag in a second copy, so info keeps the joystick's true flags and can be written
// back later. joyConfigChanged follows the write so that the driver picks it up, and zForced
// records that a restore is due.
void CJoystickCalibrationDlg::ForceZReporting() {
    CContextInfo forced;
    forced.CopyFrom(info);
    forced.config.hws.dwFlags |= JOY_HWS_HASZ;
    forced.WriteCurrentConfig();
    joyConfigChanged(0);
    zForced = 1;
}

void CJoystickCalibrationDlg::RestoreConfiguration() {
    info.WriteCurrentConfig();
    joyConfigChanged(0);
    zForced = 0;
}

// Stops sampling first so that no reading alters info while it is being stored. The shared entry
// is updated before the writes, which go through it, and the driver is notified once both are
// done. Writing info's own flags also ends any forced Z reporting.
void CJoystickCalibrationDlg::Finish() {
    pollingEnabled = 0;
    StopTimer();
    CCalibrationCapture::MakeSymmetric(info.config);
    CContextInfo& entry = theApp.workingContext[static_cast<std::size_t>(info.joystickId)];
    entry.CopyFrom(info);
    entry.WriteCurrentConfig();
    entry.WriteTypeSettings();
    joyConfigChanged(0);
    EndDialog(IDOK);
}

void CJoystickCalibrationDlg::OnCancelButton() {
    pollingEnabled = 0;
    // The forced Z flag is the one change already stored outside the dialog, so it is all that
    // Cancel has to undo.
    if (zForced != 0) {
        RestoreConfiguration();
    }
    EndDialog(IDCANCEL);
}

void CJoystickCalibrationDlg::OnOK() {
    OnNext();  // Enter reaches here only when no push button takes it: it means Next
}

// Escape and the window's close box arrive here and must take the same route as the Cancel button,
// or a forced Z axis would stay on.
void CJoystickCalibrationDlg::OnCancel() {
    OnCancelButton();
}

// If the dialog window itself gets the focus, it is passed on to Next so that the keyboard keeps
// working.
void CJoystickCalibrationDlg::OnSetFocus(CWnd* oldWindow) {
    CDialog::OnSetFocus(oldWindow);
    MakeNextDefault();
}

bool CJoystickCalibrationDlg::StartTimer() {
    // Every 50 ms gives up to twenty readings a second, and half that on a machine reported as
    // slow.
    const UINT period = GetSystemMetrics(SM_SLOWMACHINE) != 0 ? slowPeriodMs : periodMs;
    if (!sampler.Start(m_hWnd, period)) {
        return false;
    }
    pollingEnabled = 1;
    return true;
}

void CJoystickCalibrationDlg::StopTimer() {
    // Lowered before the sampler stops, so a request still waiting in the queue finds Poll
    // switched off.
    pollingEnabled = 0;
    sampler.Stop();
}

LRESULT CJoystickCalibrationDlg::OnSampleRequest(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    // The sampler is told of the delivery first, even if this dialog is not the active one and
    // takes no reading.
    sampler.RequestDelivered();
    if (activeCalibrationDlg == this) {
        Poll();
    }
    return 0;
}

void CJoystickCalibrationDlg::OnDestroy() {
    pollingEnabled = 0;
    // Requests are addressed to this window, so sampling must end before the window is gone.
    StopTimer();
    sampler.EndPeriod();
    CDialog::OnDestroy();
    titleFont.DeleteObject();
}
