// The controller list's More Info and Properties commands and its device icon open the
// details and properties dialogs on the current joystick.

#include <gtest/gtest.h>

#include <string>

#include <QTest>

#include "applet/ControllerListDlg.h"
#include "applet/JoystickPropertiesDlg.h"
#include "applet/StickbayApp.h"
#include "applet/resources/ResourceIds.h"
#include "platform/ui/Button.h"
#include "tests/applet/PropertiesFixture.h"

using joystick::Axis;

namespace {
// Finds the row by the text of column 1, which shows the ID plus one: ID 2 is the row reading "3".
// The row number cannot stand in for the ID, because the list has no row for an ID without an
// entry. Gives -1 when nothing matches.
int RowOfId(CControllerListDlg& list, int id) {
    for (int row = 0; row < list.controllerList.GetItemCount(); ++row) {
        if (list.controllerList.GetItemText(row, 1) == std::to_string(id + 1)) {
            return row;
        }
    }
    return -1;
}

// Posts nothing: SendMessage returns after the handler has finished, and a modal dialog opened by
// the command runs inside this call. The step given to InWindow therefore has to close that
// dialog. A zero high word and a zero lParam are the form of a menu command.
void Command(CControllerListDlg& list, int command) {
    list.SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
}
}  // namespace

// Runs the commands in one session of the list, so each part builds on the one before: Cancel
// leaves the registry alone, OK through the icon stores six buttons, and the reloaded list then
// opens the gamepad dialog for another joystick.
TEST_F(PropertiesTest, TheListsCommandsOpenTheDialogsOfTheCurrentJoystick) {
    UseManualClock();  // no status poll in between
    AddDevice(0, {Axis::Z, Axis::R});
    AddDevice(2, {});
    // No lines are added, so the demo registry's own records are in force.
    Load("");
    const std::string demo = DriverExport();
    CControllerListDlg list(nullptr);
    RunModal(list, [&] {
        EXPECT_EQ(list.selectedJoystick, 0);
        InWindow(
            "Device Details",
            [&](CWnd& details) {
                EXPECT_EQ(details.GetDlgItemText(IDC_PRODUCT_NAME), "3-axis, 4-button joystick");
                EXPECT_EQ(Control<CButton>(details, IDC_HAS_POV)->GetCheck(), BST_CHECKED);
                Click(details, IDOK);
            },
            [&] { Command(list, ID_MORE_INFO); });
        InWindow(
            "Joystick Properties",
            [&](CWnd& properties) {
                Click(properties, IDC_OTHER_BUTTONS);
                properties.SetDlgItemText(IDC_BUTTON_COUNT, "6");
                Click(properties, IDCANCEL);
            },
            [&] { Command(list, ID_PROPERTIES); });
        EXPECT_EQ(DriverExport(), demo) << "Cancel writes nothing";

        // A click on the icon opens the same dialog; six buttons for the flight stick.
        InWindow(
            "Joystick Properties",
            [&](CWnd& properties) {
                Click(properties, IDC_OTHER_BUTTONS);
                properties.SetDlgItemText(IDC_BUTTON_COUNT, "6");
                Click(properties, IDOK);
            },
            [&] { QTest::mouseClick(ControlWidget(list, IDC_DEVICE_ICON), Qt::LeftButton); });
        // Exactly one, from the OK just pressed; the cancelled dialog before it announced nothing.
        EXPECT_EQ(Announcements(), 1);
        EXPECT_EQ(ExportedRecord("CurrentJoystickSettings", 0).hws.dwNumButtons, 6u);
        // The list has reloaded from the registry on the announcement.
        EXPECT_EQ(theApp.workingContext[0].config.hws.dwNumButtons, 6u);
        // Looked up again, since the reload has rebuilt the rows.
        const int row = RowOfId(list, 0);
        EXPECT_GE(row, 0);
        if (row >= 0) {
            EXPECT_EQ(list.controllerList.GetItemText(row, 0), "Joystick");
            EXPECT_EQ(list.controllerList.GetItemText(row, 2), "OK");
        }

        list.SelectRow(RowOfId(list, 2));
        EXPECT_EQ(list.selectedJoystick, 2);
        // A new snapshot, because the six buttons stored above already made the registry differ
        // from the demo state.
        const std::string before = DriverExport();
        InWindow(
            "Gamepad Properties",
            [&](CWnd& gamepad) {
                EXPECT_EQ(gamepad.GetDlgItemText(IDC_PRODUCT_NAME), "4-button gamepad");
                EXPECT_EQ(gamepad.GetDlgItemText(IDC_AXES_TEXT), "2  axes (X, Y)");
                EXPECT_EQ(gamepad.GetDlgItemText(IDC_BUTTONS_TEXT), "4  buttons");
                Click(gamepad, IDOK);
            },
            [&] { Command(list, ID_PROPERTIES); });
        EXPECT_EQ(DriverExport(), before);
        // Still the one from the joystick; OK in the gamepad dialog neither writes nor announces.
        EXPECT_EQ(Announcements(), 1);
        Click(list, IDOK);
    });
}

// The keystroke box is never stored; the list's reload on the announcement of the hardware
// change made with it must not take it back.
TEST_F(PropertiesTest, TheKeystrokeChoiceOutlivesTheReloadItsOwnHardwareChangeCauses) {
    // Keeps the timed status poll out, so the reload seen below comes from the announcement.
    UseManualClock();
    AddDevice(0, {Axis::Z, Axis::R});
    Load("");
    CControllerListDlg list(nullptr);
    RunModal(list, [&] {
        // Both changes go through one OK: the count alters the hardware record and so causes the
        // announcement, while the keystroke choice lives only in memory and would be lost if the
        // reload simply overwrote the working entry.
        InWindow(
            "Joystick Properties",
            [&](CWnd& properties) {
                Click(properties, IDC_OTHER_BUTTONS);
                properties.SetDlgItemText(IDC_BUTTON_COUNT, "6");
                Click(properties, IDC_GENERATES_KEYSTROKES);
                Click(properties, IDOK);
            },
            [&] { Command(list, ID_PROPERTIES); });
        // Counting also waits until the announcement has been delivered, so the checks below look
        // at the contexts after the reload.
        EXPECT_EQ(Announcements(), 1);
        // Proves that a reload took place; without it the keystroke check could pass just because
        // nothing was read again.
        EXPECT_EQ(theApp.loadedContext[0].config.hws.dwNumButtons, 6u) << "reloaded";
        EXPECT_EQ(theApp.workingContext[0].config.hws.dwNumButtons, 6u);
        EXPECT_TRUE(theApp.workingContext[0].generatesKeystrokes);
        EXPECT_FALSE(theApp.loadedContext[0].generatesKeystrokes) << "never stored";
        Click(list, IDOK);
    });
}
