// The viewer's frame, tree and panes in the test process.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QShortcut>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <vector>

#include "ViewerFixture.h"
#include "platform/registry/Registry.h"
#include "platform/ui/FrameworkIds.h"
#include "platform/ui/ModalLoop.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/SingleDocTemplate.h"
#include "viewer/DevicesForm.h"
#include "viewer/JoyCapsView.h"
#include "viewer/JoyListView.h"
#include "viewer/JoysticksView.h"
#include "viewer/PadscopeApp.h"
#include "viewer/TestView.h"
#include "viewer/resources/ResourceIds.h"

namespace {
constexpr const char* kApp = "Brindlecraft Game Device Viewer";

bool Visible(CWnd& bar) {
    return bar.GetWidget() != nullptr && !bar.GetWidget()->isHidden();
}

TEST_F(ViewerTest, StartsOnTheRootWithTheTitlePanelAndBothBarsHidden) {
    EXPECT_EQ(Title(), kApp);
    EXPECT_EQ(TreeCtrl().GetSelectedItem(), TreeCtrl().GetRootItem());
    auto* form = dynamic_cast<CDevicesForm*>(RightPane());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->titleStatic.GetWindowText(), kApp);
    EXPECT_EQ(Frame().GetActiveView(), form);
    EXPECT_FALSE(Visible(Frame().flagsBar));
    EXPECT_FALSE(Visible(Frame().configBar));
    EXPECT_EQ(Frame().GetDlgItem(static_cast<int>(AFX_IDW_TOOLBAR)), &Frame().flagsBar);
    EXPECT_EQ(Frame().GetDlgItem(static_cast<int>(AFX_IDW_STATUS_BAR)), &Frame().configBar);
    EXPECT_EQ(Frame().GetWidget()->minimumSize(), QSize(600, 400));
    EXPECT_EQ(theApp.currentJoystick, 0);
    // The idle update: display-only boxes have no command handler, request boxes are the user's.
    EXPECT_TRUE(Frame().flagsBar.GetDlgItem(1003)->IsWindowEnabled());
    EXPECT_FALSE(Frame().flagsBar.GetDlgItem(1004)->IsWindowEnabled());
    EXPECT_FALSE(Frame().flagsBar.GetDlgItem(1009)->IsWindowEnabled());
    EXPECT_FALSE(Frame().configBar.GetDlgItem(1046)->IsWindowEnabled());
}

// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

TEST_F(ViewerTest, TitlePanelPaintsWhenAskedAndThenRests) {
    auto* form = dynamic_cast<CDevicesForm*>(RightPane());
    ASSERT_NE(form, nullptr);
    PaintCounter paints;
    form->GetWidget()->installEventFilter(&paints);
    form->Invalidate();
    ProcessEvents();
    EXPECT_GT(paints.count, 0);
    // Setting the title's font and text in every paint must not ask for the next one.
    paints.count = 0;
    ProcessEvents();
    ProcessEvents();
    EXPECT_EQ(paints.count, 0);
    form->GetWidget()->removeEventFilter(&paints);
}

// Each title panel, the first and those made when the root is selected again (by the user or
// by New), shows the application name in its own heavy font, not in the dialog font.
TEST_F(ViewerTest, EveryTitlePanelShowsTheNameInTheHeavyFont) {
    CTreeCtrl& tree = TreeCtrl();
    struct Path {
        const char* what;
        std::vector<HTREEITEM> items;
        bool thenNew;
    };
    const std::vector<Path> paths = {
        {"start", {}, false},
        {"devices and back", {tree.GetChildItem(tree.GetRootItem()), tree.GetRootItem()}, false},
        {"position and back", {RecordEntry(3, 1), tree.GetRootItem()}, false},
        {"position, then New", {RecordEntry(3, 1)}, true},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.what);
        for (HTREEITEM item : path.items) {
            Select(item);
        }
        if (path.thenNew) {
            theApp.OnFileNew();
            ProcessEvents();
        }
        auto* form = dynamic_cast<CDevicesForm*>(RightPane());
        ASSERT_NE(form, nullptr);
        form->Invalidate();
        ProcessEvents();
        ASSERT_NE(form->titleStatic.m_hWnd, nullptr) << "the title is bound to its control";
        QWidget* title = form->GetDlgItem(IDC_TITLE)->GetWidget();
        EXPECT_EQ(title->font(), form->titleFont.Font());
        EXPECT_EQ(title->font().weight(), QFont::ExtraBold);
        EXPECT_NE(title->font(), form->GetWidget()->font());
        EXPECT_EQ(form->titleStatic.GetWindowText(), kApp);
    }
}

TEST_F(ViewerTest, TreeListsSixteenJoysticksWithTheirTypesAndImages) {
    struct Row {
        int joystick;
        const char* text;
        int image;
    };
    const std::vector<Row> rows = {
        {0, "[01] 3-axis, 4-button joystick", 7},
        {1, "[02] None", 7},
        {2, "[03] 4-button gamepad", 9},
        {4, "[05] Brindlecraft Pad Lite", 9},   // vendor type without icon file: by its flags
        {5, "[06] Brindlecraft Pilot Pro", 0},  // its icon file gives no icon
        {6, "[07] ", 0},                        // vendor type the registry does not list
        {15, "[16] None", 7},
    };
    CTreeCtrl& tree = TreeCtrl();
    EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), "Input Devices");
    EXPECT_TRUE(tree.GetItemState(tree.GetRootItem(), TVIS_EXPANDED));
    EXPECT_EQ(tree.GetCount(), 2u + 16u * 4u);
    for (const Row& row : rows) {
        HTREEITEM entry = JoystickEntry(row.joystick);
        ASSERT_NE(entry, nullptr) << row.joystick;
        EXPECT_EQ(tree.GetItemText(entry), row.text);
        int image = -1;
        int selected = -1;
        tree.GetItemImage(entry, image, selected);
        EXPECT_EQ(image, row.image) << row.text;
        EXPECT_EQ(selected, row.image) << row.text;
        EXPECT_FALSE(tree.GetItemState(entry, TVIS_EXPANDED)) << row.text;
        const char* records[] = {"joyGetDevCaps()", "joyGetPosEx()", "JOYREGHWCONFIG structure"};
        for (int record = 0; record < 3; ++record) {
            EXPECT_EQ(tree.GetItemText(RecordEntry(row.joystick, record)), records[record]);
            tree.GetItemImage(RecordEntry(row.joystick, record), image, selected);
            EXPECT_EQ(image, 3 + record);
        }
    }
    EXPECT_EQ(tree.GetNextSiblingItem(JoystickEntry(15)), nullptr);
}

TEST_F(ViewerTest, SelectionPicksBarsTitleAndPane) {
    struct Case {
        const char* what;
        HTREEITEM item;
        bool flags;
        bool config;
        std::string title;
        const CRuntimeClass* pane;
    };
    CTreeCtrl& tree = TreeCtrl();
    const std::string gamepad = std::string(kApp) + " -- [03] 4-button gamepad";
    const std::vector<Case> cases = {
        {"devices", tree.GetChildItem(tree.GetRootItem()), false, false,
         std::string(kApp) + " -- Devices", RUNTIME_CLASS(CJoysticksView)},
        {"joystick", JoystickEntry(2), false, false, gamepad, RUNTIME_CLASS(CTestView)},
        {"caps", RecordEntry(2, 0), false, false, gamepad + ": joyGetDevCaps()",
         RUNTIME_CLASS(CJoyCapsView)},
        {"position", RecordEntry(2, 1), true, false, gamepad + ": joyGetPosEx()",
         RUNTIME_CLASS(CJoyListView)},
        {"configuration", RecordEntry(2, 2), false, true, gamepad + ": JOYREGHWCONFIG",
         RUNTIME_CLASS(CJoyListView)},
        // A joystick whose vendor type is missing has the root's image: still a joystick.
        {"missing vendor", JoystickEntry(6), false, false, std::string(kApp) + " -- [07] ",
         RUNTIME_CLASS(CTestView)},
        {"root", tree.GetRootItem(), false, false, kApp, RUNTIME_CLASS(CDevicesForm)},
    };
    for (const Case& c : cases) {
        Select(c.item);
        EXPECT_EQ(Visible(Frame().flagsBar), c.flags) << c.what;
        EXPECT_EQ(Visible(Frame().configBar), c.config) << c.what;
        EXPECT_EQ(Title(), c.title) << c.what;
        ASSERT_NE(RightPane(), nullptr) << c.what;
        EXPECT_EQ(RightPane()->GetRuntimeClass(), c.pane) << c.what;
    }
    Select(RecordEntry(2, 0));
    EXPECT_EQ(dynamic_cast<CJoyCapsView*>(RightPane())->joystick, 2);
    Select(JoystickEntry(6));
    EXPECT_EQ(theApp.currentJoystick, 6);
    EXPECT_EQ(dynamic_cast<CTestView*>(RightPane())->testDialog.info.joystickId, 6);
}

TEST_F(ViewerTest, ViewOfTheSameClassIsKeptAndATestViewIsMadeAnew) {
    Select(RecordEntry(2, 1));
    auto* live = dynamic_cast<CJoyListView*>(RightPane());
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(Frame().flagsBar.IsDlgButtonChecked(1003), BST_CHECKED);
    Select(RecordEntry(4, 1));
    EXPECT_EQ(RightPane(), live);
    EXPECT_EQ(live->joystick, 4);
    EXPECT_TRUE(Visible(Frame().flagsBar));
    Select(RecordEntry(4, 2));
    EXPECT_EQ(RightPane(), live);
    EXPECT_EQ(live->mode, CJoyListView::kModeHardwareConfig);
    EXPECT_TRUE(Visible(Frame().configBar));
    EXPECT_FALSE(Visible(Frame().flagsBar));

    Select(JoystickEntry(0));
    auto* first = dynamic_cast<CTestView*>(RightPane());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->testDialog.info.joystickId, 0);
    Select(JoystickEntry(2));  // the same image as joystick 0: a generic joystick's
    auto* second = dynamic_cast<CTestView*>(RightPane());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->testDialog.info.joystickId, 2);
}

TEST_F(ViewerTest, ReplaceViewKeepsAViewOfTheRequestedClass) {
    CWnd* before = RightPane();
    EXPECT_TRUE(Frame().splitter.ReplaceView(0, 1, RUNTIME_CLASS(CDevicesForm), SIZE{10, 10}));
    EXPECT_EQ(RightPane(), before);
    EXPECT_FALSE(Frame().splitter.ReplaceView(0, 2, RUNTIME_CLASS(CDevicesForm), SIZE{10, 10}));
    // A class that cannot be made leaves the pane empty and says so.
    EXPECT_FALSE(Frame().splitter.ReplaceView(0, 1, RUNTIME_CLASS(CTreeView), SIZE{10, 10}));
    EXPECT_EQ(Frame().splitter.GetPane(0, 1), nullptr);
    // The next selection fills the pane again; the document survived.
    Select(RecordEntry(1, 0));
    EXPECT_NE(dynamic_cast<CJoyCapsView*>(RightPane()), nullptr);
}

TEST_F(ViewerTest, NextPaneCommandMovesBetweenTreeAndRightPane) {
    CWnd* right = RightPane();
    ASSERT_EQ(Frame().GetActiveView(), right);
    Frame().SendMessage(WM_COMMAND, ID_NEXT_PANE, 0);
    EXPECT_EQ(Frame().GetActiveView(), &Tree());
    Frame().SendMessage(WM_COMMAND, ID_PREV_PANE, 0);
    EXPECT_EQ(Frame().GetActiveView(), right);
}

TEST_F(ViewerTest, KeysMoveThroughTheTreeBetweenPanesAndReachTheAccelerators) {
    QWidget* frame = Frame().GetWidget();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    ASSERT_EQ(frame->findChildren<QShortcut*>().size(), 14);
    QWidget* tree = Tree().GetWidget();
    tree->setFocus();
    ProcessEvents();
    ASSERT_EQ(Frame().GetActiveView(), &Tree());
    QTest::keyClick(tree, Qt::Key_Down);
    ProcessEvents();
    EXPECT_EQ(Title(), std::string(kApp) + " -- Devices");
    EXPECT_NE(dynamic_cast<CJoysticksView*>(RightPane()), nullptr);

    QTest::keyClick(tree, Qt::Key_F6);
    ProcessEvents();
    EXPECT_EQ(Frame().GetActiveView(), RightPane());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    ProcessEvents();
    EXPECT_EQ(Frame().GetActiveView(), &Tree());

    QTest::keyClick(tree, Qt::Key_N, Qt::ControlModifier);  // New: the root again
    ProcessEvents();
    EXPECT_EQ(TreeCtrl().GetSelectedItem(), TreeCtrl().GetRootItem());
    EXPECT_EQ(Title(), kApp);
}

TEST_F(ViewerTest, DraggingTheBarBetweenThePanesResizesTheTree) {
    CWnd* treePane = Frame().splitter.GetPane(0, 0);
    RECT before{};
    treePane->GetClientRect(&before);
    ASSERT_EQ(before.right, 200);
    Frame().splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(202, 50));
    Frame().splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(302, 60));
    Frame().splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(302, 60));
    RECT after{};
    treePane->GetClientRect(&after);
    EXPECT_EQ(after.right, 300);
    RECT right{};
    Frame().splitter.GetPane(0, 1)->GetWindowRect(&right);
    RECT splitter{};
    Frame().splitter.GetWindowRect(&splitter);
    EXPECT_EQ(right.right, splitter.right) << "the right pane takes what the tree leaves";
    // A move without the button pressed on the bar drags nothing.
    Frame().splitter.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, 60));
    treePane->GetClientRect(&after);
    EXPECT_EQ(after.right, 300);
}

TEST_F(ViewerTest, NewAndOpenSelectTheRootAgainAndSaveWritesAnEmptyDocument) {
    Select(RecordEntry(3, 1));
    theApp.OnFileNew();
    ProcessEvents();
    EXPECT_EQ(TreeCtrl().GetSelectedItem(), TreeCtrl().GetRootItem());
    EXPECT_NE(dynamic_cast<CDevicesForm*>(RightPane()), nullptr);
    EXPECT_FALSE(Visible(Frame().flagsBar));

    const std::filesystem::path file = folder / "saved.pad";
    { std::ofstream(file) << "anything"; }
    Select(RecordEntry(3, 2));
    ASSERT_NE(theApp.OpenDocumentFile(file.c_str()), nullptr);
    ProcessEvents();
    EXPECT_EQ(TreeCtrl().GetSelectedItem(), TreeCtrl().GetRootItem());
    EXPECT_EQ(Title(), kApp) << "the document's name never goes into the title";
    ASSERT_NE(theApp.RecentFiles(), nullptr);
    EXPECT_EQ(theApp.RecentFiles()->Entries().front(), file.string());
    EXPECT_TRUE(std::filesystem::exists(folder / "config" / "brindlecraft"));

    Frame().SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    EXPECT_EQ(theApp.OpenDocumentFile((folder / "missing.pad").c_str()), nullptr);
}

TEST_F(ViewerTest, ClosingTheFrameTakesViewsAndDocumentAlongAndEndsTheProgram) {
    Select(RecordEntry(2, 1));
    const HWND frame = Frame().m_hWnd;
    QWidget* widget = Frame().GetWidget();
    widget->close();  // the title bar's close button
    ProcessEvents();
    EXPECT_EQ(CWnd::FromHandlePermanent(frame), nullptr);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(theApp.GetDocTemplate()->GetDocument(), nullptr);
    int code = -1;
    EXPECT_TRUE(bcui::ModalLoop::TakeQuit(&code)) << "the main window's end is a quit request";
    EXPECT_EQ(code, 0);
    // New makes the frame again.
    theApp.OnFileNew();
    ProcessEvents();
    ASSERT_NE(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(Title(), kApp);
}

TEST_F(ViewerTest, NeverWritesTheStore) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE,
                            "System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\"
                            "linuxjoy.drv\\CurrentJoystickSettings",
                            0, KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    const BYTE value[4] = {1, 2, 3, 4};
    EXPECT_EQ(RegSetValueExA(key, "Joystick1Configuration", 0, REG_BINARY, value, sizeof value),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueA(key, "Joystick3Configuration"), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
}

TEST_F(ViewerTest, JoystickNumberIsTakenFromTheTextOnlyWhenItIsOneToSixteen) {
    struct Case {
        const char* text;
        int joystick;
    };
    for (const Case& c : {Case{"[07] 4-button gamepad", 6}, Case{"[01] None", 0},
                          Case{"[16] None", 15}, Case{"[00] None", -1}, Case{"[17] None", -1},
                          Case{"[9", -1}, Case{"Devices", -1}, Case{"", -1}}) {
        EXPECT_EQ(CJoyTreeView::JoystickFromText(c.text), c.joystick) << c.text;
    }
}
}  // namespace
