/*
 * Shows the configured joysticks in a list and keeps the icon, the buttons and the menu in line
 * with selectedJoystick. Registry data is loaded into loadedContext and copied to workingContext,
 * from which FillList builds the rows; the ID column is what leads from a row back to its
 * joystick. Opening the dialog and a driver change both reload the contexts, then the type list,
 * then the images, then the rows, each stage using the one before. In between, the timer's
 * WM_POLL_STATUS messages refresh just the status texts.
 */
#include "applet/ControllerListDlg.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "applet/DeviceSelectionDlg.h"
#include "applet/StickbayApp.h"
#include "applet/ToolTipRequest.h"
#include "applet/resources/AppletResources.h"
#include "applet/resources/ResourceIds.h"
#include "platform/joystick/Joystick.h"
#include "platform/shell/Help.h"
#include "platform/shell/ShellApi.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Menu.h"
#include "platform/ui/QtInterop.h"
#include "platform/ui/ResourceImages.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"
#include "shared/graphics/AboutBox.h"
#include "shared/graphics/DeviceClass.h"
#include "shared/model/RegistryLayout.h"

namespace {
// Asks the dialog's thread for one status poll.
constexpr UINT WM_POLL_STATUS = WM_APP + 1;
constexpr UINT kPollPeriodMs = 1000;
// The first four images are the device classes, in the order of classWords. FillList uses an image
// index to look up its word, so BuildImageList has to add the class icons in this same order.
constexpr int kClassImages = 4;
constexpr int kJoysticks = static_cast<int>(MAX_JOYSTICKS);
constexpr const char* classWords[kClassImages] = {"Joystick", "Flight Yoke", "Gamepad",
                                                  "Car Controller"};

// The first showing selects the first row once in the life of the loaded library.
bool shownBefore = false;

// Only the result code matters; the position is dropped. joyGetPosEx needs dwSize filled in before
// the call. The ID counts from 0, one less than the list shows.
UINT PositionResult(int joystickId) {
    JOYINFOEX info{};
    info.dwSize = sizeof(info);
    info.dwFlags = JOY_RETURNALL;
    return joyGetPosEx(static_cast<UINT>(joystickId), &info);
}

const char* TooltipText(int id) {
    switch (id) {
        case IDC_DEVICE_ICON:
            return "Click to see the device properties";
        case IDC_CALIBRATE:
            return "Click to calibrate the selected device";
        case IDC_TEST:
            return "Click to test the selected device";
        case IDC_DEVICE_SELECTION:
            return "Click to select a new device";
        case IDC_CONTROLLER_LIST:
            return "Click on a controller name to select it";
        case IDC_ABOUT_BANNER:
            return "Click to see the About dialog";
        default:
            return nullptr;
    }
}

// The same six controls that have a tooltip text.
bool OpensHelp(int id) {
    switch (id) {
        case IDC_DEVICE_ICON:
        case IDC_CALIBRATE:
        case IDC_TEST:
        case IDC_DEVICE_SELECTION:
        case IDC_CONTROLLER_LIST:
        case IDC_ABOUT_BANNER:
            return true;
        default:
            return false;
    }
}
}  // namespace

// The device selection, test and calibrate buttons share their handlers with the menu commands, so
// both routes run the same code.
BEGIN_MESSAGE_MAP(CControllerListDlg, CDialog)
ON_BN_CLICKED(IDC_DEVICE_SELECTION, RunDeviceSelection)
ON_COMMAND(ID_DEVICE_SELECTION, RunDeviceSelection)
ON_BN_CLICKED(IDC_TEST, RunTest)
ON_COMMAND(ID_TEST, RunTest)
ON_BN_CLICKED(IDC_CALIBRATE, RunCalibration)
ON_COMMAND(ID_CALIBRATE, RunCalibration)
ON_COMMAND(ID_PROPERTIES, RunProperties)
ON_STN_CLICKED(IDC_DEVICE_ICON, RunProperties)
ON_COMMAND(ID_MORE_INFO, RunDetails)
ON_COMMAND(ID_CONNECTION_HELP, ShowAboutBox)
ON_STN_CLICKED(IDC_ABOUT_BANNER, ShowAboutBox)
ON_COMMAND(ID_HELP, OnHelpCommand)
ON_NOTIFY(NM_CLICK, IDC_CONTROLLER_LIST, OnClickList)
ON_NOTIFY(NM_RCLICK, IDC_CONTROLLER_LIST, OnRightClickList)
ON_NOTIFY(NM_DBLCLK, IDC_CONTROLLER_LIST, OnDoubleClickList)
ON_NOTIFY(LVN_KEYDOWN, IDC_CONTROLLER_LIST, OnKeyDownList)
ON_NOTIFY_EX(TTN_NEEDTEXT, 0, OnToolTipText)
ON_REGISTERED_MESSAGE(driverChangeMessage, OnDriverChange)
ON_MESSAGE(WM_POLL_STATUS, OnPollRequest)
ON_WM_HELPINFO()
ON_WM_SYSCOLORCHANGE()
ON_WM_SHOWWINDOW()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CControllerListDlg::CControllerListDlg(CWnd* parent)
    : CDialog(IDD_CONTROLLER_LIST, parent, &AppletResourceModule()),
      statusTimer(WM_POLL_STATUS),
      deviceIcon(ModelSettings{Deliverable::Applet, &theApp.typeList}) {}

CControllerListDlg::~CControllerListDlg() = default;

void CControllerListDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DEVICE_SELECTION, deviceSelectionButton);
    DDX_Control(dx, IDC_CALIBRATE, calibrateButton);
    DDX_Control(dx, IDC_TEST, testButton);
    DDX_Control(dx, IDC_CONTROLLER_LIST, controllerList);
    DDX_Control(dx, IDC_DEVICE_ICON, deviceIcon);
}

BOOL CControllerListDlg::OnInitDialog() {
    // The base call attaches the control members through DoDataExchange, so it has to come before
    // any use of controllerList or deviceIcon.
    CDialog::OnInitDialog();
    // Each opening shows the registry as it is now.
    theApp.loadedContext.ReloadAll();
    theApp.workingContext.CopyFrom(theApp.loadedContext);
    theApp.typeList.Clear();
    theApp.typeList.Load();

    controllerList.InsertColumn(0, "Controller", LVCFMT_LEFT);
    controllerList.InsertColumn(1, "ID", LVCFMT_LEFT);
    controllerList.InsertColumn(2, "Status", LVCFMT_LEFT);
    // Needs the loaded type list, whose entries receive their image indexes here, and has to
    // precede FillList, which puts those indexes into the rows.
    BuildImageList();
    FillList();
    // Keeps the current row marked while the focus is on a button.
    controllerList.ModifyStyle(0, LVS_SHOWSELALWAYS);

    EnableToolTips(TRUE);
    // Screen readers name the controls that show no text by what they show.
    SetAccessibleName(controllerList, "Controllers");
    SetAccessibleName(deviceIcon, "Controller icon");
    if (CWnd* banner = GetDlgItem(IDC_ABOUT_BANNER)) {
        SetAccessibleName(*banner, "About Stickbay");
    }

    // The list and the contexts stay on the dialog's thread; only the request crosses.
    statusTimer.BeginPeriod();
    // If the timer does not start, PollStatus returns at once and the rows keep the status that
    // FillList gave them.
    pollingEnabled = statusTimer.Start(m_hWnd, kPollPeriodMs) ? 1 : 0;
    return TRUE;
}

void CControllerListDlg::BuildImageList() {
    if (!imageList.GetSafeHandle()) {
        imageList.Create(16, 16, ILC_COLOR, 0, 1);
        imageList.SetBkColor(GetSysColor(COLOR_WINDOW));
    } else {
        // Later calls empty the list instead of creating it anew; -1 removes every image, so the
        // numbering starts again at 0.
        imageList.Remove(-1);
    }
    // These take positions 0 to 3. The cast of deviceClass to an image index below depends on the
    // enum values matching these positions.
    for (DeviceClass deviceClass : {DeviceClass::Joystick, DeviceClass::FlightYoke,
                                    DeviceClass::Gamepad, DeviceClass::CarController}) {
        imageList.Add(
            LoadIconA(&AppletResourceModule(), ClassIconId(Deliverable::Applet, deviceClass)));
    }
    for (const auto& type : theApp.typeList) {
        const DeviceClass deviceClass = DeviceClassOfFlags(type->OEMData().dwFlags);
        const std::string& file = type->Text(OEMText::Icon);
        if (file.empty()) {
            // Types without an icon file share their class image instead of adding another.
            type->imageIndex = static_cast<int>(deviceClass);
            continue;
        }
        SHFILEINFOA info{};
        // With the four class icons in place, the first type that has an icon file gets index 4.
        if (SHGetFileInfoA(file.c_str(), 0, &info, sizeof(info), SHGFI_ICON) != 0 &&
            info.hIcon != nullptr) {
            type->imageIndex = imageList.Add(info.hIcon);
            // The image list keeps its own copy, and an icon from SHGetFileInfoA belongs to the
            // caller, so it is destroyed here. Icons from LoadIconA are shared and are not.
            DestroyIcon(info.hIcon);
        } else {
            // When the file yields no icon, a further copy of the class icon is added under an
            // index of its own.
            type->imageIndex = imageList.Add(
                LoadIconA(&AppletResourceModule(), ClassIconId(Deliverable::Applet, deviceClass)));
        }
    }
    controllerList.SetImageList(&imageList, LVSIL_SMALL);
    controllerList.RefreshImages();
}

// Unconfigured joysticks get no row, so row numbers and IDs drift apart: with only joysticks 0 and
// 2 configured, rows 0 and 1 show the IDs 1 and 3.
void CControllerListDlg::FillList() {
    controllerList.DeleteAllItems();
    for (int i = 0; i < kJoysticks; ++i) {
        const CContextInfo& entry = theApp.workingContext[static_cast<std::size_t>(i)];
        if (entry.config.dwType == JOY_HW_NONE) {
            continue;
        }
        const int image = entry.GetImageIndex();
        std::string text = entry.GetTypeName();
        // Predefined types show their class word, vendor types their own name. The range check on
        // the image protects the lookup in classWords.
        if (entry.config.dwType < JOY_HW_LASTENTRY && image >= 0 && image < kClassImages) {
            text = classWords[image];
        }
        const int row =
            controllerList.InsertItem(controllerList.GetItemCount(), text.c_str(), image);
        controllerList.SetItemText(row, 1, std::to_string(i + 1).c_str());
        controllerList.SetItemText(row, 2, layout::StatusText(PositionResult(i)));
    }
    if (controllerList.GetItemCount() > 0) {
        // Row 0 stands in when the selected joystick has no row any more; SelectRow then makes
        // that row's joystick the current one.
        int current = 0;
        for (int row = 0; row < controllerList.GetItemCount(); ++row) {
            if (RowJoystick(row) == selectedJoystick) {
                current = row;
                break;
            }
        }
        SelectRow(current);
    } else {
        // Without rows nothing is picked, so the icon goes by the last product name.
        deviceIcon.SetIconByName(productName);
    }
    controllerList.SetColumnWidth(0, 240);
    controllerList.SetColumnWidth(1, 30);
    controllerList.SetColumnWidth(2, 90);
}

int CControllerListDlg::RowJoystick(int row) const {
    char text[8] = {};
    if (controllerList.GetItemText(row, 1, text, sizeof(text)) <= 0) {
        return -1;
    }
    // The column counts from 1, so "3" gives 2. Text that is no number reads as 0 and ends up as
    // -1 too.
    return std::atoi(text) - 1;
}

void CControllerListDlg::PickRow(int row) {
    const int joystick = RowJoystick(row);
    // An unreadable row leaves the current joystick as it is; its name, icon and buttons are
    // refreshed all the same.
    if (joystick >= 0 && joystick < kJoysticks) {
        selectedJoystick = joystick;
    }
    productName = theApp.workingContext[static_cast<std::size_t>(selectedJoystick)].GetTypeName();
    deviceIcon.SetIconByName(productName);
    UpdateButtons();
}

void CControllerListDlg::SelectRow(int row) {
    controllerList.SetFocus();
    controllerList.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED | LVIS_FOCUSED);
    // The message map has no handler for selection changes, so a row selected by code has to be
    // picked explicitly.
    PickRow(row);
}

void CControllerListDlg::UpdateButtons() {
    // Asks again on each call, because a joystick can be plugged in or removed while its row stays
    // current.
    const BOOL present = IsJoystickPresent(selectedJoystick);
    testButton.EnableWindow(present);
    calibrateButton.EnableWindow(present);
}

void CControllerListDlg::PollStatus() {
    if (pollingEnabled == 0 || controllerList.GetItemCount() == 0) {
        return;
    }
    for (int row = 0; row < controllerList.GetItemCount(); ++row) {
        const int joystick = RowJoystick(row);
        if (joystick < 0 || joystick >= kJoysticks) {
            continue;
        }
        const char* status = layout::StatusText(PositionResult(joystick));
        // Unchanged rows are left alone, which spares them a redraw and a rudder check every
        // second.
        if (controllerList.GetItemText(row, 2) == status) {
            continue;
        }
        theApp.workingContext[static_cast<std::size_t>(joystick)].TrackRudder();
        controllerList.SetItemText(row, 2, status);
        UpdateButtons();
    }
}

LRESULT CControllerListDlg::OnPollRequest(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    statusTimer.RequestDelivered();
    PollStatus();
    return 0;
}

LRESULT CControllerListDlg::OnDriverChange(WPARAM /*wParam*/, LPARAM lParam) {
    // The keystroke choice is never stored, so the reload would forget it; it stays with a
    // joystick whose type the change left alone.
    struct Choice {
        BOOL keystrokes;
        std::string vendorType;
        DWORD type;
    };
    std::array<Choice, MAX_JOYSTICKS> choices;
    for (std::size_t joystick = 0; joystick < MAX_JOYSTICKS; ++joystick) {
        const CContextInfo& entry = theApp.workingContext[joystick];
        choices[joystick] = {entry.generatesKeystrokes, entry.oemName, entry.config.dwType};
    }
    theApp.loadedContext.ReloadAll();
    theApp.workingContext.CopyFrom(theApp.loadedContext);
    for (std::size_t joystick = 0; joystick < MAX_JOYSTICKS; ++joystick) {
        CContextInfo& entry = theApp.workingContext[joystick];
        const Choice& choice = choices[joystick];
        // Both parts are needed: vendor types share the type JOY_HW_LASTENTRY and differ by name,
        // while RunDeviceSelection leaves predefined types without a name, so they differ by
        // number.
        if (entry.oemName == choice.vendorType && entry.config.dwType == choice.type) {
            entry.generatesKeystrokes = choice.keystrokes;
        }
    }
    theApp.typeList.Clear();
    theApp.typeList.Load();
    BuildImageList();
    FillList();
    return static_cast<LRESULT>(lParam);
}

int CControllerListDlg::PickAt(POINT point) {
    LVHITTESTINFO hit{};
    hit.pt = point;
    const int row = controllerList.HitTest(&hit);
    // Only a hit on a row's label or icon counts; elsewhere -1 is returned and the current
    // joystick stays.
    if (row < 0 || (hit.flags & (LVHT_ONITEMLABEL | LVHT_ONITEMICON)) == 0) {
        return -1;
    }
    PickRow(row);
    return row;
}

void CControllerListDlg::OnClickList(NMHDR* header, LRESULT* /*result*/) {
    PickAt(reinterpret_cast<NMITEMACTIVATE*>(header)->ptAction);
}

void CControllerListDlg::OnRightClickList(NMHDR* header, LRESULT* /*result*/) {
    // Picking comes first, so that the menu's enabled items and its commands apply to the row
    // under the mouse.
    if (PickAt(reinterpret_cast<NMITEMACTIVATE*>(header)->ptAction) < 0) {
        return;
    }
    POINT cursor{};
    // ptAction is relative to the list, while the menu needs a screen position.
    GetCursorPos(&cursor);
    ShowContextMenu(CPoint(cursor.x, cursor.y));
}

void CControllerListDlg::OnDoubleClickList(NMHDR* /*header*/, LRESULT* /*result*/) {
    // No row is looked up here: the test runs on the current joystick, which the click before the
    // double-click has already picked.
    RunTest();
}

void CControllerListDlg::OnKeyDownList(NMHDR* header, LRESULT* /*result*/) {
    const WORD key = reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey;
    if (key == VK_DELETE) {
        ClearCurrentJoystick();
        return;
    }
    // The list's own menu key: the menu of the current row, below it, without a mouse.
    const bool shifted = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    // VK_F1 + 9 is F10, and Shift+F10 is the usual keyboard substitute for the menu key. The high
    // bit of GetKeyState, tested above, means that Shift is down.
    if (key == VK_APPS || (key == VK_F1 + 9 && shifted)) {
        const int row = controllerList.GetNextItem(-1, LVNI_SELECTED);
        if (row < 0) {
            return;
        }
        RECT rect{};
        controllerList.GetItemRect(row, &rect, 0);  // the whole row
        POINT at{rect.left, rect.bottom};
        // GetItemRect gives list coordinates, but ShowContextMenu expects screen coordinates.
        controllerList.ClientToScreen(&at);
        ShowContextMenu(CPoint(at.x, at.y));
    }
}

// JOY_HW_NONE is what makes FillList skip the joystick. The cleared config is written before the
// driver is notified, so the notice follows the change. FillList then moves the selection to the
// first remaining row, if there is one.
void CControllerListDlg::ClearCurrentJoystick() {
    CContextInfo& entry = theApp.workingContext[static_cast<std::size_t>(selectedJoystick)];
    entry.ClearConfig();
    entry.config.hws.dwFlags = 0;
    entry.config.hws.dwNumButtons = 0;
    entry.config.dwType = JOY_HW_NONE;
    entry.config.dwUsageSettings = 0;
    entry.WriteCurrentConfig();
    entry.NotifyDriver();
    FillList();
}

void CControllerListDlg::ShowContextMenu(CPoint screenPosition) {
    CMenu menu;
    if (!menu.LoadMenu(IDR_CONTROLLER_MENU, &AppletResourceModule())) {
        return;
    }
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr) {
        return;
    }
    // The same presence test as UpdateButtons, so the menu and the buttons offer the same
    // commands.
    const UINT state = IsJoystickPresent(selectedJoystick) ? MF_ENABLED : MF_GRAYED;
    popup->EnableMenuItem(ID_TEST, MF_BYCOMMAND | state);
    popup->EnableMenuItem(ID_CALIBRATE, MF_BYCOMMAND | state);
    // The chosen command arrives at this dialog as WM_COMMAND and is routed by the message map.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screenPosition.x, screenPosition.y, this);
    // The pop-up belongs to the loaded menu and goes with it.
    menu.DestroyMenu();
}

BOOL CControllerListDlg::OnToolTipText(UINT /*id*/, NMHDR* header, LRESULT* /*result*/) {
    const char* text = TooltipText(ToolTipControlId(header));
    if (text == nullptr) {
        return FALSE;
    }
    // The texts are string literals, so the pointer stays valid after the return. The cast only
    // satisfies the non-const field.
    reinterpret_cast<TOOLTIPTEXTA*>(header)->lpszText = const_cast<LPSTR>(text);
    return TRUE;
}

void CControllerListDlg::ShowHelp() {
    WinHelpA(m_hWnd, theApp.HelpFile().c_str(), HELP_CONTENTS, 0);
}

BOOL CControllerListDlg::OnHelpInfo(HELPINFO* info) {
    // iCtrlId is a control's ID only when the context is a window; for a menu it would be a menu
    // item's.
    if (info != nullptr && info->iContextType == HELPINFO_WINDOW && OpensHelp(info->iCtrlId)) {
        ShowHelp();
    }
    return CDialog::OnHelpInfo(info);
}

void CControllerListDlg::OnHelpCommand() {
    ShowHelp();
}

void CControllerListDlg::OnSysColorChange() {
    CDialog::OnSysColorChange();
    // The image list keeps the background colour it was given on creation, so a new colour scheme
    // has to be passed on.
    imageList.SetBkColor(GetSysColor(COLOR_WINDOW));
}

void CControllerListDlg::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    // Later showings keep the row that FillList chose.
    if (show && !shownBefore) {
        shownBefore = true;
        if (controllerList.GetItemCount() > 0) {
            SelectRow(0);
        }
    }
}

void CControllerListDlg::OnOK() {
    // Cleared before closing, so a poll request still in the queue does no work.
    pollingEnabled = 0;
    CDialog::OnOK();
}

void CControllerListDlg::OnDestroy() {
    // Covers the ways of closing that do not pass through OnOK.
    pollingEnabled = 0;
    CDialog::OnDestroy();
    statusTimer.Stop();
    // The period begun at opening ends once, whether or not the timer started.
    statusTimer.EndPeriod();
}

void CControllerListDlg::ShowAboutBox() {
    CAboutBox about(this, Deliverable::Applet);
    about.DoModal();
}
