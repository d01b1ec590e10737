#pragma once
// The applet's main window (template 146): every configured joystick ID with its controller
// class and a status that a one-second poll keeps current, the current controller's icon,
// and the commands that open the other windows on the current joystick.

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/SamplingTimer.h"
#include "shared/graphics/DeviceIconStatic.h"

class CControllerListDlg : public CDialog {
public:
    explicit CControllerListDlg(CWnd* parent);
    ~CControllerListDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // Rebuilds the rows from workingContext and makes one current.
    void FillList();
    // Gives every vendor type its image index, appending an image for those with icon files.
    void BuildImageList();
    void SelectRow(int row);
    // Test and Calibrate are enabled exactly while the current joystick answers the driver.
    void UpdateButtons();
    // Refreshes the Status column; a row whose status changed gets its rudder checked.
    void PollStatus();
    LRESULT OnDriverChange(WPARAM wParam, LPARAM lParam);
    // The pop-up menu for the current joystick at a screen position.
    void ShowContextMenu(CPoint screenPosition);

    void RunDeviceSelection();
    // When the current joystick does not answer the driver (a full position query fails),
    // nothing happens.
    void RunTest();
    // The Test command's routes, each true when it showed a panel: the vendor's COM panel, the
    // vendor test-panel library, the standard test dialog.
    bool LaunchComTestPanel();
    bool LaunchLibraryTestPanel();
    bool ShowStandardTestPanel();
    void RunCalibration();
    void RunProperties();
    void RunDetails();
    void ShowAboutBox();

    // Asks the dialog's thread for each status poll.
    CSamplingTimer statusTimer;
    int pollingEnabled = 0;
    int selectedJoystick = 0;
    std::string productName;

    CButton deviceSelectionButton;
    CButton calibrateButton;
    CButton testButton;
    CListCtrl controllerList;
    CDeviceIconStatic deviceIcon;
    CImageList imageList;

protected:
    void OnOK() override;
    void OnDestroy();
    void OnShowWindow(BOOL show, UINT status);
    void OnSysColorChange();
    BOOL OnHelpInfo(HELPINFO* info);
    void OnHelpCommand();
    LRESULT OnPollRequest(WPARAM wParam, LPARAM lParam);
    void OnClickList(NMHDR* header, LRESULT* result);
    void OnRightClickList(NMHDR* header, LRESULT* result);
    void OnDoubleClickList(NMHDR* header, LRESULT* result);
    void OnKeyDownList(NMHDR* header, LRESULT* result);
    BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // The joystick index that a row's ID column names; -1 when it cannot be read.
    int RowJoystick(int row) const;
    // Makes the joystick of a row current without touching the list's own selection.
    void PickRow(int row);
    // Picks the row under a point of the list's client area; -1 when none is there.
    int PickAt(POINT point);
    void ClearCurrentJoystick();
    void ShowHelp();
};
