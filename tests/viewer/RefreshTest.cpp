// A configuration change announced by another process reaches the running viewer's tree.

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "ViewerFixture.h"
#include "tests/support/ProgramRun.h"
#include "viewer/JoyListView.h"
#include "viewer/PadscopeApp.h"

namespace {
// Changes two joysticks' registry values, lets a separate program announce the change, and checks
// that the tree's texts and images follow. What the user had set up must survive: the expanded
// joystick, the selected record and the very same right pane. The values have to be written before
// the announcement, since that is what makes the viewer read them again.
TEST_F(ViewerTest, AnnouncedChangeRefreshesEntriesAndKeepsExpansionAndSelection) {
    CTreeCtrl& tree = TreeCtrl();
    tree.Expand(JoystickEntry(2), TVE_EXPAND);
    Select(RecordEntry(2, 1));
    CWnd* live = RightPane();
    ASSERT_NE(dynamic_cast<CJoyListView*>(live), nullptr);

    // Joystick 3 becomes a flight yoke (type 5, JOY_HWS_ISYOKE), joystick 2 a vendor gamepad.
    ImportRegText(
        "REGEDIT4\n\n"
        "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\"
        "linuxjoy.drv\\CurrentJoystickSettings]\n" +
        JoystickValues(2, 0x10, 5) + JoystickValues(1, 0x20, 12, "BrindlecraftPadLite"));
    const ProgramRun run = RunProgram({JOYSIM_PATH, "notify"}, {}, (folder / "joysim").string());
    ASSERT_EQ(run.exitCode, 0) << run.err;

    QElapsedTimer waited;
    waited.start();
    // The announcement is handled only while events are processed. After five seconds the loop
    // gives up, and the expectations below report the old text.
    while (tree.GetItemText(JoystickEntry(2)) == "[03] 4-button gamepad" &&
           waited.elapsed() < 5000) {
        ProcessEvents();
    }
    EXPECT_EQ(tree.GetItemText(JoystickEntry(2)), "[03] 2-button flight yoke");
    EXPECT_EQ(tree.GetItemText(JoystickEntry(1)), "[02] Brindlecraft Pad Lite");
    int image = -1;
    int selected = -1;
    tree.GetItemImage(JoystickEntry(2), image, selected);
    EXPECT_EQ(image, 8);
    tree.GetItemImage(JoystickEntry(1), image, selected);
    EXPECT_EQ(image, 9);
    EXPECT_TRUE(tree.GetItemState(JoystickEntry(2), TVIS_EXPANDED));
    EXPECT_EQ(tree.GetSelectedItem(), RecordEntry(2, 1));
    EXPECT_EQ(RightPane(), live) << "the right pane is not rebuilt";
    // Nothing follows the last device, so the refresh did not add a second set of entries.
    EXPECT_EQ(tree.GetNextSiblingItem(Tree().lastDeviceItem.Item()), nullptr);
    EXPECT_EQ(theApp.typeList.GetCount(), 4u) << "loaded again by appending";
}
}  // namespace
