/*
 * Lets the user edit one joystick's axis flags, button count and keystroke flag on a private copy
 * of its entry. Opening probes the axes and then fills the controls from that copy; Default
 * Settings rewrites the copy and fills them again. OK moves the controls into the members, folds
 * those into the copy and compares it with a second copy kept from the start. Only a difference in
 * the hardware settings reaches the registry and the driver, by way of the application's working
 * context; its loaded context is the fallback.
 */
#include "applet/JoystickPropertiesDlg.h"

#include <string>

#include "applet/StickbayApp.h"
#include "applet/resources/ResourceIds.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Button.h"
#include "platform/ui/DataExchange.h"
#include "shared/model/PredefinedTypes.h"

namespace {
constexpr int kMaxButtons = 32;
// Both brake axes are handled as one choice: the box is ticked only when both flags are set, and
// OK sets or clears the two together.
constexpr DWORD kToeBrakes = JOY_HWS_HASU | JOY_HWS_HASV;

// Changes only the bits in `flags`; the rest of the word keeps its value, so flags without a
// control here survive an edit.
void SetFlags(DWORD& bits, DWORD flags, bool set) {
    bits = set ? bits | flags : bits & ~flags;
}
}  // namespace

BEGIN_MESSAGE_MAP(CJoystickPropertiesDlg, CProductDialog)
ON_BN_CLICKED(IDC_DEFAULT_SETTINGS, OnDefaultSettings)
END_MESSAGE_MAP()

CJoystickPropertiesDlg::CJoystickPropertiesDlg(CWnd* parent, const CContextInfo& entry)
    : CProductDialog(IDD_JOYSTICK_PROPERTIES, parent, entry.GetTypeName()) {
    editedInfo.CopyFrom(entry);
    // Stays as it was at opening, so OnOK can tell whether a hardware setting changed.
    startInfo.CopyFrom(entry);
    buttonCount = static_cast<int>(editedInfo.config.hws.dwNumButtons);
}

void CJoystickPropertiesDlg::DoDataExchange(CDataExchange* dx) {
    CProductDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_BUTTON_COUNT, buttonCount);
    // A count outside 0 to 32 fails the exchange, which makes OnOK return with the dialog still
    // open.
    DDV_MinMaxInt(dx, buttonCount, 0, kMaxButtons);
    DDX_Check(dx, IDC_GENERATES_KEYSTROKES, keystrokeBox);
    DDX_Check(dx, IDC_POV_CONTROL, povBox);
    DDX_Check(dx, IDC_RUDDER, rudderBox);
    DDX_Check(dx, IDC_THROTTLE, throttleBox);
    DDX_Check(dx, IDC_TOE_BRAKES, toeBrakesBox);
    DDX_Radio(dx, IDC_TWO_BUTTONS, buttonChoice);
}

BOOL CJoystickPropertiesDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowProduct();
    NameBoxesByLabels();
    if (CWnd* other = GetDlgItem(IDC_OTHER_BUTTONS)) {
        SetAccessibleName(*other, "Other number of buttons");
    }
    // Must run before RefreshControls, which disables boxes by what the probe found.
    ProbeAxes();
    RefreshControls();
    return TRUE;
}

// Asks the driver for one axis at a time, so an unreadable axis does not hide the others. The
// flags in the configuration play no part in the result.
void CJoystickPropertiesDlg::ProbeAxes() {
    zReadable = editedInfo.QueryPosition(JOY_CAL_READZONLY) ? 1 : 0;
    rReadable = editedInfo.QueryPosition(JOY_CAL_READRONLY) ? 1 : 0;
    uReadable = editedInfo.QueryPosition(JOY_CAL_READUONLY) ? 1 : 0;
    vReadable = editedInfo.QueryPosition(JOY_CAL_READVONLY) ? 1 : 0;
    // The gameport's hat shares the third axis.
    povAvailable = zReadable;
}

void CJoystickPropertiesDlg::RefreshControls() {
    const DWORD flags = editedInfo.config.hws.dwFlags;
    // Tick and readability are independent: an axis that is flagged but unreadable shows a ticked,
    // disabled box, and OK keeps its flag. Boxes are only ever disabled here, which is enough
    // because the probe runs once.
    const auto show = [this](int id, bool ticked, bool readable) {
        CheckDlgButton(id, ticked ? BST_CHECKED : BST_UNCHECKED);
        if (!readable) {
            if (CWnd* box = GetDlgItem(id)) {
                box->EnableWindow(FALSE);
            }
        }
    };
    show(IDC_THROTTLE, (flags & JOY_HWS_HASZ) != 0, zReadable != 0);
    show(IDC_RUDDER, (flags & JOY_HWS_HASR) != 0, rReadable != 0);
    show(IDC_TOE_BRAKES, (flags & kToeBrakes) == kToeBrakes, uReadable != 0 && vReadable != 0);
    show(IDC_POV_CONTROL, (flags & JOY_HWS_HASPOV) != 0, povAvailable != 0);
    show(IDC_GENERATES_KEYSTROKES, editedInfo.generatesKeystrokes != 0, true);

    const DWORD buttons = editedInfo.config.hws.dwNumButtons;
    // Counts other than 2 and 4 go to the edit: 4 ticks the second button, while 6 ticks the third
    // and writes "6" beside it.
    const int ticked = buttons == 2   ? IDC_TWO_BUTTONS
                       : buttons == 4 ? IDC_FOUR_BUTTONS
                                      : IDC_OTHER_BUTTONS;
    CheckRadioButton(IDC_TWO_BUTTONS, IDC_OTHER_BUTTONS, ticked);
    if (ticked == IDC_OTHER_BUTTONS) {
        SetDlgItemText(IDC_BUTTON_COUNT, std::to_string(static_cast<int>(buttons)).c_str());
    }
    // Setting a control's text renames it; the edit keeps the name of what it holds.
    if (CWnd* count = GetDlgItem(IDC_BUTTON_COUNT)) {
        SetAccessibleName(*count, "Number of buttons");
    }
}

// Changes only the edited copy and the controls; nothing is stored until OK. A vendor type found
// by name wins over the predefined type. The keystroke box returns to its opening state, since the
// copy takes that box only at OK.
void CJoystickPropertiesDlg::OnDefaultSettings() {
    JOYREGHWCONFIG& config = editedInfo.config;
    if (const COEMType* vendor = theApp.typeList.Find(editedInfo.oemName)) {
        config.hws.dwFlags = vendor->OEMData().dwFlags;
        config.hws.dwNumButtons = vendor->OEMData().dwNumButtons;
        // The rudder usage bit is dropped here, but TakeBoxes sets it again at OK if the rudder
        // box is ticked by then.
        config.dwUsageSettings &= ~JOY_US_HASRUDDER;
        config.dwUsageSettings |= JOY_US_PRESENT | JOY_US_ISOEM;
    } else if (config.dwType < JOY_HW_LASTENTRY) {
        // The test above keeps the index inside the table; a type beyond it leaves the settings as
        // they are.
        const PredefinedTypeDefaults& defaults = predefinedTypeDefaults[config.dwType];
        config.hws.dwFlags = defaults.flags;
        config.hws.dwNumButtons = defaults.buttons;
    }
    buttonCount = static_cast<int>(config.hws.dwNumButtons);
    RefreshControls();
}

void CJoystickPropertiesDlg::OnOK() {
    // Fills the box members and the count that TakeBoxes reads, so it has to come first.
    if (!UpdateData(TRUE)) {
        return;
    }
    TakeBoxes();
    const JOYREGHWCONFIG& edited = editedInfo.config;
    const JOYREGHWCONFIG& start = startInfo.config;
    if (edited.hws.dwFlags != start.hws.dwFlags ||
        edited.hws.dwNumButtons != start.hws.dwNumButtons ||
        edited.dwUsageSettings != start.dwUsageSettings) {
        Save();
    } else {
        // A ticked Generates Keystrokes box takes effect on its own: the flag lives in memory
        // only, so nothing is written for it.
        theApp.workingContext[static_cast<std::size_t>(editedInfo.joystickId)].generatesKeystrokes =
            editedInfo.generatesKeystrokes;
    }
    EndDialog(IDOK);
}

// Relies on a successful UpdateData, which has filled the members and checked the count's range.
void CJoystickPropertiesDlg::TakeBoxes() {
    editedInfo.generatesKeystrokes = keystrokeBox == BST_CHECKED ? TRUE : FALSE;
    JOYREGHWCONFIG& config = editedInfo.config;
    SetFlags(config.hws.dwFlags, JOY_HWS_HASZ, throttleBox == BST_CHECKED);
    SetFlags(config.hws.dwFlags, JOY_HWS_HASR, rudderBox == BST_CHECKED);
    // The rudder is recorded twice, as a hardware flag and as a usage bit, and both follow the one
    // box. An entry where they disagreed at opening therefore counts as changed.
    SetFlags(config.dwUsageSettings, JOY_US_HASRUDDER, rudderBox == BST_CHECKED);
    SetFlags(config.hws.dwFlags, kToeBrakes, toeBrakesBox == BST_CHECKED);
    SetFlags(config.hws.dwFlags, JOY_HWS_HASPOV, povBox == BST_CHECKED);
    // The radio index picks the count: 0 gives 2, 1 gives 4, and otherwise the edit decides, so
    // Other with 6 typed stores 6.
    config.hws.dwNumButtons = buttonChoice == 0   ? 2
                              : buttonChoice == 1 ? 4
                                                  : static_cast<DWORD>(buttonCount);
}

// The new settings have to be written and announced before the presence check, because the check
// is what shows whether the joystick works with them. The dialog closes with IDOK whichever way it
// turns out.
void CJoystickPropertiesDlg::Save() {
    const auto id = static_cast<std::size_t>(editedInfo.joystickId);
    CContextInfo& working = theApp.workingContext[id];
    working.CopyFrom(editedInfo);
    working.WriteCurrentConfig();
    working.WriteTypeSettings();
    working.NotifyDriver();
    if (IsJoystickPresent(editedInfo.joystickId)) {
        return;
    }
    // The joystick does not answer with the new settings: back to the registry image.
    CContextInfo& loaded = theApp.loadedContext[id];
    loaded.WriteCurrentConfig();
    loaded.WriteTypeSettings();
    working.CopyFrom(loaded);
    // The keystroke choice is no hardware setting and stays as the user left it.
    working.generatesKeystrokes = editedInfo.generatesKeystrokes;
    // The driver was last told of the rejected settings, so it is notified again after the
    // restore.
    working.NotifyDriver();
}
