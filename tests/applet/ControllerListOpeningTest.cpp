// Each double-click opens a fresh controller list that reads the registry again.

#include <gtest/gtest.h>

#include "applet/ControllerListDlg.h"
#include "applet/StickbayApp.h"
#include "applet/resources/ResourceIds.h"
#include "tests/applet/AppletFixture.h"

namespace {
// Opens the controller list twice in one process, with the registry changed in between, and
// compares the state in theApp after each closing. The lambda given to RunModal works on the open
// dialog and has to close it, and the checks that follow see what that opening left behind in
// memory.
class ControllerListOpening : public AppletTest {};
}  // namespace

TEST_F(ControllerListOpening, EveryOpeningReloadsContextsAndTypes) {
    ImportReg(DemoRegistry());
    {
        CControllerListDlg dialog(nullptr);
        const INT_PTR result = RunModal(dialog, [&] {
            for (int id : {IDOK, IDC_CONTROLLER_LIST, IDC_CALIBRATE, IDC_TEST, IDC_ABOUT_BANNER,
                           IDC_DEVICE_ICON, IDC_DEVICE_SELECTION}) {
                EXPECT_NE(Control(dialog, id), nullptr) << "control " << id;
            }
            Click(dialog, IDOK);
        });
        EXPECT_EQ(result, IDOK);
    }
    // The contexts are indexed from 0, so entry 0 belongs to ID 1 and entry 2 to ID 3.
    EXPECT_EQ(theApp.loadedContext[0].config.dwType, 8u);
    EXPECT_EQ(theApp.workingContext[2].config.dwType, 9u);
    EXPECT_EQ(theApp.typeList.GetCount(), 2);

    // The driver's configuration changes while the list is closed.
    ImportReg(
        "REGEDIT4\n\n"
        "[-HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\"
        "linuxjoy.drv\\CurrentJoystickSettings]\n\n"
        "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\"
        "linuxjoy.drv\\CurrentJoystickSettings]\n");
    CControllerListDlg again(nullptr);
    const INT_PTR result = RunModal(again, [&] { again.EndDialog(IDCANCEL); });
    EXPECT_EQ(result, IDCANCEL);
    // The second import deletes the settings key and creates it again empty, so the types 8 and 9
    // seen earlier can turn into 0 only if this opening loaded the contexts afresh.
    EXPECT_EQ(theApp.loadedContext[0].config.dwType, 0u) << "read again, not kept";
    EXPECT_EQ(theApp.workingContext[2].config.dwType, 0u);
    EXPECT_EQ(theApp.typeList.GetCount(), 2) << "cleared before loading, not doubled";
}
