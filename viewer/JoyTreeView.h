#pragma once
// The device tree in the left pane: "Input Devices", "Devices" and the sixteen joystick
// entries with their three record entries each. Its selection decides the right pane's view,
// the visible flag bar and the frame's title.

#include <string>

#include "platform/ui/ImageList.h"
#include "platform/ui/TreeView.h"
#include "viewer/TreeItemRef.h"

class CMainFrame;

// The tree's image indexes.
inline constexpr int kImageInputDevices = 0;
inline constexpr int kImageDevices = 2;
inline constexpr int kImageCaps = 3;
inline constexpr int kImagePosition = 4;
inline constexpr int kImageConfig = 5;
inline constexpr int kImageCount = 11;

// The texts of the fixed entries; the right pane's views are named after them.
inline constexpr const char* kRootEntryText = "Input Devices";
inline constexpr const char* kDevicesEntryText = "Devices";
inline constexpr const char* kCapsEntryText = "joyGetDevCaps()";
inline constexpr const char* kPositionEntryText = "joyGetPosEx()";
inline constexpr const char* kConfigEntryText = "JOYREGHWCONFIG structure";

class CJoyTreeView : public CTreeView {
    DECLARE_DYNCREATE(CJoyTreeView)

public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;

    void BuildTree();
    // After a configuration change: the joystick entries' texts and images follow their
    // joysticks; expansion, selection and the right pane stay.
    void RefreshDevices();
    void LoadTypeIcons();
    // The joystick index named by an entry's text ("[07] ..." is 6); -1 when the text has no
    // joystick number 1 to 16 there.
    static int JoystickFromText(const std::string& text);

    CTreeItemRef currentItem;
    BOOL building = FALSE;
    CImageList imageList;
    CTreeItemRef rootItem;
    CTreeItemRef devicesItem;
    CTreeItemRef lastDeviceItem;
    int nextImage = 0;

protected:
    int OnCreate(CREATESTRUCT* cs);
    void OnShowWindow(BOOL show, UINT status);
    void OnSysColorChange();
    void OnSelChanged(NMHDR* header, LRESULT* result);
    void OnKeyDown(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CMainFrame* Frame() const;
    void SelectJoystickEntry(CMainFrame& frame, const CTreeItemRef& entry);
    // FALSE when the entry is none the selection acts on.
    BOOL SelectRecordEntry(CMainFrame& frame, const CTreeItemRef& entry);
};

// "[%02d] %s" with the joystick's number and type name.
std::string JoystickEntryText(int joystick);
