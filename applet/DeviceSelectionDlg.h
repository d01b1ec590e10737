#pragma once
// Device Selection (template 166): the user ticks a joystick ID and picks a controller type,
// predefined or vendor. The dialog only chooses; the controller list applies the choice.

#include <string>

#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "shared/graphics/DeviceIconStatic.h"

class CDeviceSelectionDlg : public CDialog {
public:
    CDeviceSelectionDlg(int joystick, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // In: the current joystick; out: the ticked one.
    int joystickIndex;
    // Out: the chosen type's display name and, for a predefined type, its JOY_HW_* number.
    std::string typeName;
    int predefinedType = 0;
    // The ticked ID button's position in the group, exchanged with it.
    int idButton = -1;
    std::size_t vendorTypeCount = 0;

    CDeviceIconStatic deviceIcon;
    CListBox typeListBox;

protected:
    void OnIdButton(UINT id);
    void OnSelectionChange();
    LRESULT OnDriverChange(WPARAM wParam, LPARAM lParam);
    BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void FillTypeList();
    void ShowTickedType();
};

// The JOY_HW_* number of a row of the type list: rows 1 to 10 skip "Custom type"; vendor rows
// give their row number.
int PredefinedTypeOfRow(int row);
