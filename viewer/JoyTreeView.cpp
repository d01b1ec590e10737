/*
 * Builds the device tree and turns a change of selection into a view, a bar and a title. BuildTree
 * keeps the root, the "Devices" entry and the last joystick entry in members; OnSelChanged
 * compares the selection with these and passes it to SelectJoystickEntry or SelectRecordEntry,
 * which swap the right pane through the frame's splitter. The joystick's number travels in the
 * entry's text: JoystickEntryText writes it and JoystickFromText reads it back, so the two must
 * keep the same format.
 */
#include "viewer/JoyTreeView.h"

#include <cctype>
#include <cstdio>

#include "platform/base/ResourceModule.h"
#include "platform/shell/ShellApi.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/FrameworkIds.h"
#include "platform/ui/SystemMetrics.h"
#include "viewer/DevicesForm.h"
#include "viewer/JoyCapsView.h"
#include "viewer/JoyListView.h"
#include "viewer/JoysticksView.h"
#include "viewer/MainFrame.h"
#include "viewer/PadscopeApp.h"
#include "viewer/PadscopeDoc.h"
#include "viewer/TestView.h"
#include "viewer/resources/ResourceIds.h"

IMPLEMENT_DYNCREATE(CJoyTreeView, CTreeView)

BEGIN_MESSAGE_MAP(CJoyTreeView, CTreeView)
ON_WM_CREATE()
ON_WM_SHOWWINDOW()
ON_WM_SYSCOLORCHANGE()
ON_NOTIFY_REFLECT(TVN_SELCHANGED, OnSelChanged)
ON_NOTIFY_REFLECT(TVN_KEYDOWN, OnKeyDown)
END_MESSAGE_MAP()

namespace {
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr SIZE kReplaceSize{10, 10};
constexpr int kJoysticks = static_cast<int>(MAX_JOYSTICKS);

std::string AppName() {
    return LoadStringA(AFX_IDS_APP_TITLE);
}

// The right pane's view when it is of class T.
template <class T>
T* RightPane(CMainFrame& frame) {
    CWnd* pane = frame.splitter.GetPane(0, 1);
    return pane != nullptr ? dynamic_cast<T*>(CWnd::FromHandlePermanent(pane->m_hWnd)) : nullptr;
}

// Makes a view of class T current in the right pane; the view, or null when that failed.
template <class T>
T* ShowInRightPane(CMainFrame& frame, const CRuntimeClass* viewClass) {
    // ReplaceView also succeeds when the pane already shows this class, so the view returned may
    // be an existing one with its old contents; callers refill it.
    return frame.splitter.ReplaceView(0, 1, viewClass, kReplaceSize) ? RightPane<T>(frame)
                                                                     : nullptr;
}
}  // namespace

// The number is one-based and padded to two digits, the form JoystickFromText expects: index 6
// gives "[07] ". A type name too long for the buffer is cut off, still terminated.
std::string JoystickEntryText(int joystick) {
    char text[256];
    std::snprintf(text, sizeof text, "[%02d] %s", joystick + 1,
                  theApp.context[static_cast<std::size_t>(joystick)].GetTypeName().c_str());
    return text;
}

// Reads the characters at positions 1 and 2 and ignores the rest. "[16] x" gives 1 * 10 + 6 = 16,
// so index 15; "[00]" and "[17]" fall outside 1 to 16 and give -1, as does a text shorter than
// three characters.
int CJoyTreeView::JoystickFromText(const std::string& text) {
    if (text.size() < 3 || std::isdigit(static_cast<unsigned char>(text[1])) == 0 ||
        std::isdigit(static_cast<unsigned char>(text[2])) == 0) {
        return -1;
    }
    const int number = (text[1] - '0') * 10 + (text[2] - '0');
    return number >= 1 && number <= kJoysticks ? number - 1 : -1;
}

BOOL CJoyTreeView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= static_cast<LONG>(TVS_HASBUTTONS | TVS_HASLINES);
    return CTreeView::PreCreateWindow(cs);
}

int CJoyTreeView::OnCreate(CREATESTRUCT* /*cs*/) {
    if (auto* padscopeDoc = dynamic_cast<CPadscopeDoc*>(GetDocument())) {
        padscopeDoc->treeView = this;
    }
    // The strip must be in the list before LoadTypeIcons runs, which numbers the vendor icons on
    // from the images already there.
    imageList.Create(IDB_TREE_IMAGES, 16, 0, kMagenta);
    imageList.SetBkColor(GetSysColor(COLOR_WINDOW));
    LoadTypeIcons();
    GetTreeCtrl().SetImageList(&imageList, TVSIL_NORMAL);
    // Screen readers call the tree after what it lists.
    SetAccessibleName(*this, kRootEntryText);
    return 0;
}

// Gives each vendor type an image: its own icon when it names an icon file, otherwise one of the
// stock images 7 to 10 chosen by its flags.
void CJoyTreeView::LoadTypeIcons() {
    nextImage = imageList.GetImageCount();
    for (const auto& type : theApp.typeList) {
        const std::string& iconFile = type->Text(OEMText::Icon);
        if (!iconFile.empty()) {
            SHFILEINFOA info{};
            // When no icon can be had, the type keeps the image index it had and nextImage stays
            // put, so the numbering still matches the list. With eleven images in the strip, the
            // first icon that loads gets 11 and the next 12, whatever failed between them.
            if (SHGetFileInfoA(iconFile.c_str(), 0, &info, sizeof info, SHGFI_ICON) != 0 &&
                info.hIcon != nullptr) {
                imageList.Add(info.hIcon);
                // The image list holds its own copy, and the icon from the shell belongs to the
                // caller, so it is destroyed here.
                DestroyIcon(info.hIcon);
                type->imageIndex = nextImage++;
            }
            continue;
        }
        const DWORD flags = type->OEMData().dwFlags;
        // The first matching flag wins: a type marked both yoke and game pad gets 8, not 9.
        // Without any of the three flags it gets 7.
        if ((flags & JOY_HWS_ISYOKE) != 0) {
            type->imageIndex = 8;
        } else if ((flags & JOY_HWS_ISGAMEPAD) != 0) {
            type->imageIndex = 9;
        } else if ((flags & JOY_HWS_ISCARCTRL) != 0) {
            type->imageIndex = 10;
        } else {
            type->imageIndex = 7;
        }
    }
}

void CJoyTreeView::OnShowWindow(BOOL show, UINT status) {
    CTreeView::OnShowWindow(show, status);
    // Runs on hiding as well as on showing, and replaces the item references kept from an earlier
    // build.
    BuildTree();
}

void CJoyTreeView::OnSysColorChange() {
    CTreeView::OnSysColorChange();
    imageList.SetBkColor(GetSysColor(COLOR_WINDOW));
    GetTreeCtrl().RefreshImages();
}

void CJoyTreeView::BuildTree() {
    // While this is set, OnSelChanged ignores the selection changes that deleting and inserting
    // items can cause, so the right pane is left alone.
    building = TRUE;
    CTreeCtrl& tree = GetTreeCtrl();
    tree.DeleteAllItems();
    UpdateWindow();
    rootItem = CTreeItemRef(nullptr, &tree).AddChild(kRootEntryText, kImageInputDevices);
    devicesItem = rootItem.AddChild(kDevicesEntryText, kImageDevices);
    for (int joystick = 0; joystick < kJoysticks; ++joystick) {
        // After the loop lastDeviceItem stands on the sixteenth joystick entry, where
        // RefreshDevices starts its way back.
        lastDeviceItem = devicesItem.AddChild(
            JoystickEntryText(joystick).c_str(),
            theApp.context[static_cast<std::size_t>(joystick)].GetImageIndex());
        lastDeviceItem.AddChild(kCapsEntryText, kImageCaps);
        lastDeviceItem.AddChild(kPositionEntryText, kImagePosition);
        lastDeviceItem.AddChild(kConfigEntryText, kImageConfig);
    }
    tree.Expand(rootItem.Item(), TVE_EXPAND);
    tree.Expand(devicesItem.Item(), TVE_EXPAND);
    if (CMainFrame* frame = Frame()) {
        frame->SetWindowText(AppName().c_str());
    }
    building = FALSE;
    UpdateWindow();
}

void CJoyTreeView::RefreshDevices() {
    CTreeCtrl& tree = GetTreeCtrl();
    // Walks back from wherever lastDeviceItem stands to the first joystick entry, so that entry
    // and joystick index start together at 0.
    for (CTreeItemRef previous = lastDeviceItem.GetPrevSibling(); !previous.IsNull();
         previous = previous.GetPrevSibling()) {
        lastDeviceItem = previous;
    }
    for (int joystick = 0; joystick < kJoysticks && !lastDeviceItem.IsNull(); ++joystick) {
        const int image = theApp.context[static_cast<std::size_t>(joystick)].GetImageIndex();
        tree.SetItemText(lastDeviceItem.Item(), JoystickEntryText(joystick).c_str());
        tree.SetItemImage(lastDeviceItem.Item(), image, image);
        // Moves on only while there is a next entry. The member thus ends on the last joystick
        // entry and not on null, which would leave the next refresh without a starting point.
        if (const CTreeItemRef next = lastDeviceItem.GetNextSibling(); !next.IsNull()) {
            lastDeviceItem = next;
        }
    }
}

void CJoyTreeView::OnInitialUpdate() {
    CTreeView::OnInitialUpdate();
    CTreeCtrl& tree = GetTreeCtrl();
    // When this changes the selection, the notice reaches OnSelChanged, which puts the root's form
    // in the right pane. rootItem comes from BuildTree.
    tree.SelectItem(rootItem.Item());
    tree.SelectSetFirstVisible(tree.GetRootItem());
}

CMainFrame* CJoyTreeView::Frame() const {
    return dynamic_cast<CMainFrame*>(GetParentFrame());
}

void CJoyTreeView::OnKeyDown(NMHDR* /*header*/, LRESULT* result) {
    *result = 0;
}

void CJoyTreeView::OnSelChanged(NMHDR* /*header*/, LRESULT* result) {
    *result = 0;
    CMainFrame* frame = Frame();
    if (building || frame == nullptr) {
        return;
    }
    currentItem = CTreeItemRef::SelectedOf(GetTreeCtrl());
    if (currentItem.IsNull()) {
        return;
    }
    // An entry's kind follows from where it stands: a joystick whose vendor type is missing
    // has the image of "Input Devices", so the image alone cannot tell them apart.
    if (currentItem.GetParentItem() == devicesItem && !devicesItem.IsNull()) {
        SelectJoystickEntry(*frame, currentItem);
    } else if (!SelectRecordEntry(*frame, currentItem)) {
        // An entry that is not acted on changes neither pane nor title, so the other views need no
        // update.
        return;
    }
    if (CDocument* padscopeDoc = GetDocument()) {
        // Passing the tree as the sender leaves it out of the update.
        padscopeDoc->UpdateAllViews(this);
    }
}

void CJoyTreeView::SelectJoystickEntry(CMainFrame& frame, const CTreeItemRef& entry) {
    const int joystick = JoystickFromText(entry.GetText());
    // A text without a valid number keeps the joystick chosen before. The index is stored ahead of
    // the view change below because a new test view shows currentJoystick.
    if (joystick >= 0) {
        theApp.currentJoystick = joystick;
    }
    frame.ShowConfigBar(FALSE);
    frame.ShowFlagsBar(FALSE);
    // Through a view of another class, so that a test view already showing is made anew
    // for this joystick.
    ShowInRightPane<CJoyListView>(frame, RUNTIME_CLASS(CJoyListView));
    ShowInRightPane<CTestView>(frame, RUNTIME_CLASS(CTestView));
    // Set after the pane change, as ReplaceView resets the title to the bare program name when it
    // makes a view. The record entries keep the same order.
    frame.SetWindowText((AppName() + " -- " + entry.GetText()).c_str());
}

// Handles the two fixed entries first, by identity, then the records below a joystick. There the
// parent's text gives the joystick and the entry's image gives the kind of record.
BOOL CJoyTreeView::SelectRecordEntry(CMainFrame& frame, const CTreeItemRef& entry) {
    const int image = entry.GetImage();
    if (entry == rootItem) {
        frame.ShowConfigBar(FALSE);
        frame.ShowFlagsBar(FALSE);
        ShowInRightPane<CDevicesForm>(frame, RUNTIME_CLASS(CDevicesForm));
        frame.SetWindowText(AppName().c_str());
        return TRUE;
    }
    if (entry == devicesItem) {
        frame.ShowConfigBar(FALSE);
        frame.ShowFlagsBar(FALSE);
        auto* view = ShowInRightPane<CJoysticksView>(frame, RUNTIME_CLASS(CJoysticksView));
        frame.SetWindowText((AppName() + " -- " + kDevicesEntryText).c_str());
        if (view != nullptr) {
            view->ShowStatus();
        }
        return TRUE;
    }
    const CTreeItemRef parent = entry.GetParentItem();
    const int joystick = JoystickFromText(parent.GetText());
    // A record entry stands two levels below "Devices". For a caption entry under "[03] ...", the
    // parent is that joystick entry, its parent is devicesItem, and the index is 2.
    if (parent.GetParentItem() != devicesItem || devicesItem.IsNull() || joystick < 0) {
        return FALSE;
    }
    const std::string prefix = AppName() + " -- " + parent.GetText();
    switch (image) {
        case kImageCaps: {
            frame.ShowConfigBar(FALSE);
            frame.ShowFlagsBar(FALSE);
            auto* view = ShowInRightPane<CJoyCapsView>(frame, RUNTIME_CLASS(CJoyCapsView));
            frame.SetWindowText((prefix + ": joyGetDevCaps()").c_str());
            if (view != nullptr) {
                view->ShowCaps(joystick);
            }
            return TRUE;
        }
        case kImagePosition: {
            frame.ShowConfigBar(FALSE);
            frame.ShowFlagsBar(TRUE);
            auto* view = ShowInRightPane<CJoyListView>(frame, RUNTIME_CLASS(CJoyListView));
            frame.SetWindowText((prefix + ": joyGetPosEx()").c_str());
            if (view != nullptr) {
                view->StartLivePosition(joystick);
            }
            return TRUE;
        }
        case kImageConfig: {
            frame.ShowConfigBar(TRUE);
            frame.ShowFlagsBar(FALSE);
            // The position and configuration records share one view class, so going from one to
            // the other keeps the view; the call below switches what it shows.
            auto* view = ShowInRightPane<CJoyListView>(frame, RUNTIME_CLASS(CJoyListView));
            frame.SetWindowText((prefix + ": JOYREGHWCONFIG").c_str());
            if (view != nullptr) {
                view->ShowHardwareConfig(joystick);
            }
            return TRUE;
        }
        default:
            return FALSE;
    }
}
