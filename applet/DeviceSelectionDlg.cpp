/*
 * Lets the user pair a joystick ID with a controller type and leaves the choice in public members
 * for the caller to read. The list holds the predefined types first, in fixed order, then the
 * vendor types sorted by name, and row numbers are turned into type numbers on that assumption.
 * Ticking an ID selects the type that joystick has now, while picking a row changes the type and
 * icon only. Nothing here writes to the working context.
 */
#include "applet/DeviceSelectionDlg.h"

#include <cstring>

#include "applet/StickbayApp.h"
#include "applet/ToolTipRequest.h"
#include "applet/resources/AppletResources.h"
#include "applet/resources/ResourceIds.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/DataExchange.h"
#include "shared/model/PredefinedTypes.h"

namespace {
// The predefined rows: every type but "Custom type", in type order.
constexpr DWORD predefinedRows[] = {
    JOY_HW_NONE, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,
};
// Eleven predefined rows take indexes 0 to 10, so vendor rows start at 11.
constexpr int kFirstVendorRow = static_cast<int>(std::size(predefinedRows));
constexpr int kRowTextLength = 256;
}  // namespace

// "Custom type", number 1, has no row, so rows after the first are shifted by one: row 1 gives 2
// and row 10 gives 11.
int PredefinedTypeOfRow(int row) {
    if (row == 0) {
        return JOY_HW_NONE;
    }
    return row < kFirstVendorRow ? row + 1 : row;
}

BEGIN_MESSAGE_MAP(CDeviceSelectionDlg, CDialog)
ON_COMMAND_RANGE(IDC_FIRST_ID_BUTTON, 1107, OnIdButton)
ON_LBN_SELCHANGE(IDC_TYPE_LIST, OnSelectionChange)
ON_REGISTERED_MESSAGE(driverChangeMessage, OnDriverChange)
ON_NOTIFY_EX(TTN_NEEDTEXT, 0, OnToolTipText)
END_MESSAGE_MAP()

CDeviceSelectionDlg::CDeviceSelectionDlg(int joystick, CWnd* parent)
    : CDialog(IDD_DEVICE_SELECTION, parent, &AppletResourceModule()),
      joystickIndex(joystick),
      deviceIcon(ModelSettings{Deliverable::Applet, &theApp.typeList}) {}

void CDeviceSelectionDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DEVICE_ICON, deviceIcon);
    DDX_Control(dx, IDC_TYPE_LIST, typeListBox);
    DDX_Radio(dx, IDC_FIRST_ID_BUTTON, idButton);
}

BOOL CDeviceSelectionDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    EnableToolTips(TRUE);
    SetAccessibleName(typeListBox, "Controller types");
    SetAccessibleName(deviceIcon, "Controller icon");
    // The index must be in idButton before UpdateData(FALSE) ticks the button, because
    // ShowTickedType reads the ticked button back. The list must be filled by then too, as
    // ShowTickedType searches it.
    idButton = joystickIndex;
    UpdateData(FALSE);
    FillTypeList();
    ShowTickedType();
    return TRUE;
}

// Adds the predefined rows, then inserts each vendor name before the first vendor row that is not
// smaller. With "Alpha" at 11 and "Gamma" at 12, "Beta" goes in at 12. The comparison is by byte,
// so capitals sort before small letters.
void CDeviceSelectionDlg::FillTypeList() {
    typeListBox.ResetContent();
    for (DWORD type : predefinedRows) {
        typeListBox.AddString(PredefinedTypeName(type).c_str());
    }
    vendorTypeCount = theApp.typeList.GetCount();
    for (const auto& type : theApp.typeList) {
        const std::string& name = type->Name();
        // InsertString takes -1 as "append", which is right when no vendor row is greater or
        // equal.
        int before = -1;
        char text[kRowTextLength];
        // GetTextLen gives LB_ERR past the last row, which ends the search. The length test keeps
        // GetText within the buffer, with room for the terminator.
        for (int row = kFirstVendorRow;
             typeListBox.GetTextLen(row) != LB_ERR && typeListBox.GetTextLen(row) < kRowTextLength;
             ++row) {
            typeListBox.GetText(row, text);
            if (std::strcmp(text, name.c_str()) >= 0) {
                before = row;
                break;
            }
        }
        typeListBox.InsertString(before, name.c_str());
    }
}

// Takes the ticked ID as the current joystick and selects its type. If the type has no row, the
// icon and predefinedType keep their earlier values, though joystickIndex and typeName have
// already changed.
void CDeviceSelectionDlg::ShowTickedType() {
    UpdateData(TRUE);
    if (idButton < 0 || idButton >= static_cast<int>(MAX_JOYSTICKS)) {
        return;
    }
    joystickIndex = idButton;
    typeName = theApp.workingContext[static_cast<std::size_t>(joystickIndex)].GetTypeName();
    const int row = typeListBox.FindString(-1, typeName.c_str());
    if (row == LB_ERR || typeListBox.SetCurSel(row) == LB_ERR) {
        return;
    }
    deviceIcon.SetIconByName(typeName);
    predefinedType = PredefinedTypeOfRow(row);
}

void CDeviceSelectionDlg::OnIdButton(UINT /*id*/) {
    ShowTickedType();
}

void CDeviceSelectionDlg::OnSelectionChange() {
    const int row = typeListBox.GetCurSel();
    if (row == LB_ERR) {
        predefinedType = 0;
        return;
    }
    predefinedType = PredefinedTypeOfRow(row);
    typeName = typeListBox.GetText(row);
    deviceIcon.SetIconByName(typeName);
}

LRESULT CDeviceSelectionDlg::OnDriverChange(WPARAM /*wParam*/, LPARAM lParam) {
    // The controller list behind reloads; the apply step looks the name up again.
    return static_cast<LRESULT>(lParam);
}

BOOL CDeviceSelectionDlg::OnToolTipText(UINT /*id*/, NMHDR* header, LRESULT* /*result*/) {
    if (ToolTipControlId(header) != IDC_TYPE_LIST) {
        return FALSE;
    }
    // The tool tip reads the text after this handler returns, so it must point at storage that
    // lasts, as a string literal does.
    reinterpret_cast<TOOLTIPTEXTA*>(header)->lpszText =
        const_cast<LPSTR>("Select the controller you want to use");
    return TRUE;
}
