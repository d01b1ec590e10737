#pragma once
// The viewer in the test process: the demo registry plus a few joysticks of every kind,
// then the start-up after the single-instance rule. Each test gets a frame of its own.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ui/testing/UiTest.h"
#include "viewer/JoyTreeView.h"
#include "viewer/MainFrame.h"

class ViewerTest : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes to the store, which the viewer itself may not.
    static void ImportRegText(const std::string& text);
    // The value Joystick<id+1>Configuration of a record with these fields, and its vendor name.
    static std::string JoystickValues(int id, DWORD flags, DWORD type,
                                      const std::string& vendorKey = {});

    CMainFrame& Frame();
    CJoyTreeView& Tree();
    CTreeCtrl& TreeCtrl() { return Tree().GetTreeCtrl(); }
    // The joystick entry of the index, and its record entries 0 (caps), 1 (position), 2 (config).
    HTREEITEM JoystickEntry(int joystick);
    HTREEITEM RecordEntry(int joystick, int record);
    void Select(HTREEITEM item);
    CWnd* RightPane();
    std::string Title();

    std::filesystem::path folder;
};
