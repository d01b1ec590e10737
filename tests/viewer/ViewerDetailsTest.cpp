// The viewer's About box, its start-up when a part of the frame cannot be made, the flag bars'
// place and the frame's minimum size, the capability table's number formats, and what the
// embedded test panel does differently from the applet's dialog.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ViewerFixture.h"
#include "platform/base/ResourceModule.h"
#include "platform/joystick/Joystick.h"
#include "platform/joystick/JoystickDriver.h"
#include "platform/joystick/SimulatedDeviceFile.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FrameworkIds.h"
#include "shared/graphics/AboutBox.h"
#include "shared/testpanel/TestPanelIds.h"
#include "viewer/JoyCapsView.h"
#include "viewer/PadscopeApp.h"
#include "viewer/TestView.h"
#include "viewer/resources/ResourceIds.h"
#include "viewer/resources/ViewerResources.h"

using joystick::Axis;
using joystick::DeviceState;
using joystick::SimulatedDeviceFile;

namespace {
constexpr const char* kApp = "Brindlecraft Game Device Viewer";

bool Shown(CWnd& window) {
    return window.GetWidget() != nullptr && !window.GetWidget()->isHidden();
}

// The rectangle of a child of the frame, in the frame's client coordinates.
QRect PlaceInFrame(CWnd& child, CWnd& frame) {
    QWidget* widget = child.GetWidget();
    return {widget->mapTo(frame.GetWidget(), QPoint(0, 0)), widget->size()};
}

// The viewer's resources with some dialog templates left out, or with the bitmaps and icons
// taken from another folder; current while it lives.
class SubstituteResources {
public:
    explicit SubstituteResources(const std::vector<UINT>& missingDialogs,
                                 const char* imagePrefix = nullptr)
        : module(ViewerResourceModule()) {
        for (std::size_t i = 0; i < module.dialogCount; ++i) {
            const DialogTemplate* dialog = module.dialogs[i];
            if (std::find(missingDialogs.begin(), missingDialogs.end(), dialog->id) ==
                missingDialogs.end()) {
                dialogs.push_back(dialog);
            }
        }
        module.name = "padscope-substitute";
        module.dialogs = dialogs.data();
        module.dialogCount = dialogs.size();
        if (imagePrefix != nullptr) {
            module.qtResourcePrefix = imagePrefix;
        }
        RegisterResourceModule(&module);
        AfxSetResourceModule(&module);
    }
    ~SubstituteResources() {
        AfxSetResourceModule(&ViewerResourceModule());
        UnregisterResourceModule(&module);
    }
    SubstituteResources(const SubstituteResources&) = delete;
    SubstituteResources& operator=(const SubstituteResources&) = delete;

private:
    ResourceModule module;
    std::vector<const DialogTemplate*> dialogs;
};

class ViewerDetailsTest : public ViewerTest {};

TEST_F(ViewerDetailsTest, HelpMenuOpensTheAboutBoxWithTheViewersTitleAndVersion) {
    auto* bar = Frame().GetWidget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    QMenu* help = bar->actions()[0]->menu();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->title(), "&Help");
    ASSERT_EQ(help->actions().size(), 1);
    QAction* about = help->actions()[0];
    EXPECT_EQ(about->text(), "&About Game Device Viewer...");
    EXPECT_EQ(about->data().toUInt(), ID_APP_ABOUT);

    InWindow(
        "About Game Device Viewer",
        [&](CWnd& box) {
            EXPECT_EQ(box.GetDlgItemText(IDC_ABOUT_TITLE_VIEWER), kApp);
            EXPECT_TRUE(ControlWidget(box, IDC_ABOUT_TITLE_VIEWER)->font().bold());
            EXPECT_EQ(box.GetDlgItemText(IDC_ABOUT_VERSION), "Version 1.00.3");
            EXPECT_EQ(box.GetParent(), &Frame()) << "owned by the frame";
            Click(box, IDOK);
        },
        [&] { Frame().SendMessage(WM_COMMAND, about->data().toUInt(), 0); });
    EXPECT_EQ(CWnd::FindWindow(nullptr, "About Game Device Viewer"), nullptr);
    EXPECT_EQ(Title(), kApp);
}

TEST_F(ViewerDetailsTest, StartUpFailsWithTheFrameworksMessageOnlyWhenAViewCannotBeMade) {
    struct Case {
        const char* what;
        std::vector<UINT> missing;
        bool starts;
    };
    const std::vector<Case> cases = {
        {"no title panel template", {IDD_DEVICES_FORM}, false},
        // The bars' creation is not looked at: the frame comes up without them.
        {"no bar templates", {IDD_FLAGS_BAR, IDD_CONFIG_BAR}, true},
    };
    for (const Case& c : cases) {
        theApp.CloseAllDocuments();
        const std::size_t messagesBefore = MessageBoxes().size();
        {
            SubstituteResources resources(c.missing);
            EXPECT_EQ(theApp.LoadAndCreateFrame() != FALSE, c.starts) << c.what;
            ProcessEvents();
        }
        if (!c.starts) {
            ASSERT_EQ(MessageBoxes().size(), messagesBefore + 1) << c.what;
            EXPECT_EQ(MessageBoxes().back().text, "Failed to create empty document.");
            EXPECT_EQ(MessageBoxes().back().caption, kApp) << "the application's title";
            EXPECT_EQ(theApp.m_pMainWnd, nullptr) << c.what;
            EXPECT_EQ(CWnd::FindWindow(nullptr, kApp), nullptr) << c.what;
            continue;
        }
        EXPECT_EQ(MessageBoxes().size(), messagesBefore) << c.what;
        ASSERT_NE(theApp.m_pMainWnd, nullptr) << c.what;
        EXPECT_EQ(Frame().flagsBar.GetSafeHwnd(), nullptr);
        EXPECT_EQ(Frame().configBar.GetSafeHwnd(), nullptr);
        // The entries that would show a bar still show their views.
        Select(RecordEntry(0, 1));
        EXPECT_EQ(Title(), std::string(kApp) + " -- [01] 3-axis, 4-button joystick: joyGetPosEx()");
        Select(RecordEntry(0, 2));
        EXPECT_EQ(Title(),
                  std::string(kApp) + " -- [01] 3-axis, 4-button joystick: JOYREGHWCONFIG");
    }
}

TEST_F(ViewerDetailsTest, EachBarSitsAtTheRightEdgeBesideTheSplitter) {
    struct Case {
        const char* what;
        int record;
        CDialogBar& bar;
    };
    const std::vector<Case> cases = {
        {"flags", 1, Frame().flagsBar},
        {"configuration", 2, Frame().configBar},
    };
    QWidget* frame = Frame().GetWidget();
    for (const Case& c : cases) {
        for (const QSize size : {QSize(800, 600), QSize(1000, 700)}) {
            frame->resize(size);
            Select(RecordEntry(0, c.record));
            ASSERT_TRUE(Shown(c.bar)) << c.what;
            const QRect bar = PlaceInFrame(c.bar, Frame());
            const QRect splitter = PlaceInFrame(Frame().splitter, Frame());
            EXPECT_EQ(bar.right(), frame->width() - 1) << c.what;
            EXPECT_EQ(bar.bottom(), frame->height() - 1) << c.what;
            EXPECT_EQ(bar.top(), splitter.top()) << c.what << ": below the menu bar";
            EXPECT_GT(bar.top(), 0) << c.what;
            EXPECT_EQ(bar.size(), QSize(c.bar.FixedSize().cx, splitter.height())) << c.what;
            EXPECT_EQ(splitter.right() + 1, bar.left())
                << c.what << ": the tree and pane take the rest";
        }
    }
    Select(TreeCtrl().GetRootItem());
    EXPECT_EQ(PlaceInFrame(Frame().splitter, Frame()).right(), frame->width() - 1)
        << "without a bar the splitter reaches the edge";
}

TEST_F(ViewerDetailsTest, FrameKeepsItsMinimumSizeWhenMadeSmaller) {
    struct Case {
        int width;
        int height;
        QSize result;
    };
    const std::vector<Case> cases = {
        {300, 200, {600, 400}},
        {599, 800, {600, 800}},
        {900, 399, {900, 400}},
        {601, 401, {601, 401}},
    };
    for (const Case& c : cases) {
        Frame().MoveWindow(10, 10, c.width, c.height);
        ProcessEvents();
        EXPECT_EQ(Frame().GetWidget()->size(), c.result) << c.width << " x " << c.height;
    }
    // The hint the window system gets for the user's own resizing.
    ASSERT_NE(Frame().GetWidget()->windowHandle(), nullptr);
    EXPECT_EQ(Frame().GetWidget()->windowHandle()->minimumSize(), QSize(600, 400));
    MINMAXINFO info{};
    info.ptMaxTrackSize = POINT{1234, 567};
    Frame().SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 600);
    EXPECT_EQ(info.ptMinTrackSize.y, 400);
    EXPECT_EQ(info.ptMaxTrackSize.x, 1234) << "no maximum is set";
    EXPECT_EQ(info.ptMaxTrackSize.y, 567);
}

TEST_F(ViewerDetailsTest, CapabilityTableShowsIdsUnsignedAndTheOtherNumbersSigned) {
    Select(RecordEntry(0, 0));
    auto* view = dynamic_cast<CJoyCapsView*>(RightPane());
    ASSERT_NE(view, nullptr);
    JOYCAPSA caps{};
    caps.wMid = 0xFFFF;
    caps.wPid = 0x8000;
    std::fill(std::begin(caps.szPname), std::end(caps.szPname), 'P');  // no terminator
    caps.wXmin = 0x80000000u;
    caps.wXmax = 0x7FFFFFFFu;
    caps.wNumButtons = 0xFFFFFFF6u;
    caps.wPeriodMax = 0xFFFFFFFFu;
    caps.wVmax = 40000;
    caps.wCaps = 0xC0000000u;
    caps.wMaxButtons = 32;
    view->ShowRecord(caps);
    struct Row {
        int row;
        std::string value;
    };
    const std::vector<Row> rows = {
        {0, "65535"},        {1, "32768"},      {2, std::string(MAXPNAMELEN, 'P')},
        {3, "-2147483648"},  {4, "2147483647"}, {5, "0"},
        {9, "-10"},          {11, "-1"},        {17, "40000"},
        {18, "-1073741824"}, {21, "32"},        {22, ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(view->GetListCtrl().GetItemText(r.row, 1), r.value)
            << view->GetListCtrl().GetItemText(r.row, 0);
    }
    EXPECT_EQ(view->GetListCtrl().GetItemText(11, 2), "maximum message period when captured");
}

// The test panel on the manual clock against a simulated stick at ID 0.
class ViewerPanelTest : public ViewerDetailsTest {
protected:
    void SetUp() override {
        RestartJoystickDriver();
        ViewerDetailsTest::SetUp();
        UseManualClock();
        DeviceState state;
        joystick::SetDeviceName(state, "Panel stick");
        for (Axis axis : {Axis::X, Axis::Y, Axis::Z, Axis::R}) {
            state.Of(axis) = {true, 0, 65535, 32767};
        }
        state.buttonCount = 4;
        state.hasHat = true;
        ASSERT_TRUE(SimulatedDeviceFile::Create(SimulatedDeviceFile::DefaultFolder(), 0, state));
    }
    void TearDown() override {
        ::unsetenv("BRINDLECRAFT_SLOW_MACHINE");
        ViewerDetailsTest::TearDown();
        RestartJoystickDriver();
    }

    void Change(const std::function<void(DeviceState&)>& change) {
        auto file = SimulatedDeviceFile::Open(SimulatedDeviceFile::DefaultFolder(), 0,
                                              SimulatedDeviceFile::Access::Write);
        ASSERT_TRUE(file.has_value());
        ASSERT_TRUE(file->Update(change));
    }
    // A new test view for joystick 0's entry, and its panel.
    CJoystickTestDlg& OpenPanel() {
        Select(RecordEntry(0, 0));
        Select(JoystickEntry(0));
        auto* view = dynamic_cast<CTestView*>(RightPane());
        EXPECT_NE(view, nullptr);
        return view->testDialog;
    }
    // X as the driver reports it with the dead zone, the stick's raw X being `raw`.
    DWORD DeadZoneX(std::int32_t raw) {
        Change([raw](DeviceState& s) { s.Of(Axis::X).value = raw; });
        JOYINFOEX position{};
        position.dwSize = sizeof position;
        position.dwFlags = JOY_RETURNX | JOY_USEDEADZONE;
        EXPECT_EQ(joyGetPosEx(0, &position), JOYERR_NOERROR);
        return position.dwXpos;
    }
};

TEST_F(ViewerPanelTest, PanelSetsTheThresholdToTenAndLeavesIt) {
    constexpr std::int32_t centre = 32767;
    EXPECT_EQ(DeadZoneX(centre + 1), DWORD{centre + 1}) << "no threshold before the panel";
    OpenPanel();
    struct Case {
        std::int32_t raw;
        DWORD reading;
    };
    for (const Case& c : {Case{centre + 10, centre}, Case{centre - 10, centre},
                          Case{centre + 11, centre + 11}, Case{centre - 11, centre - 11}}) {
        EXPECT_EQ(DeadZoneX(c.raw), c.reading) << c.raw;
    }
    Select(RecordEntry(0, 0));
    EXPECT_EQ(dynamic_cast<CTestView*>(RightPane()), nullptr);
    EXPECT_EQ(DeadZoneX(centre + 10), DWORD{centre}) << "not restored when the panel goes";
}

TEST_F(ViewerPanelTest, PollPeriodIsFortyMillisecondsOrAHundredOnASlowMachine) {
    struct Case {
        const char* slow;  // BRINDLECRAFT_SLOW_MACHINE, null for unset
        DWORD period;
    };
    for (const Case& c : {Case{nullptr, 40}, Case{"0", 40}, Case{"1", 100}}) {
        if (c.slow != nullptr) {
            ::setenv("BRINDLECRAFT_SLOW_MACHINE", c.slow, 1);
        } else {
            ::unsetenv("BRINDLECRAFT_SLOW_MACHINE");
        }
        Change([](DeviceState& s) { s.Of(Axis::X).value = 32767; });
        CJoystickTestDlg& panel = OpenPanel();
        ASSERT_NE(panel.xyCanvas, nullptr);
        AdvanceTime(c.period);
        const LONG before = panel.xyCanvas->GetCrosshairPixel().x;
        Change([](DeviceState& s) { s.Of(Axis::X).value = 65535; });
        AdvanceTime(c.period - 1);
        EXPECT_EQ(panel.xyCanvas->GetCrosshairPixel().x, before) << c.period;
        AdvanceTime(1);
        EXPECT_GT(panel.xyCanvas->GetCrosshairPixel().x, before) << c.period;
    }
}

TEST_F(ViewerPanelTest, CanvasesThatCannotBeMadeLeaveTheRestOfThePanelWorking) {
    // The pictures of the panel's canvases, in a folder the substitute resources point to.
    const QString images = QString::fromStdString((folder / "images").string());
    struct Case {
        const char* what;
        std::vector<int> bitmaps;  // those present
        bool crosshair;
        bool bars;
    };
    const std::vector<Case> cases = {
        {"no crosshair picture", {171, 181, 182, 186, 187}, false, true},
        {"no bar overlay", {171, 178, 181, 182, 187}, true, false},
        {"no pictures", {}, false, false},
    };
    for (const Case& c : cases) {
        QDir(images).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(images + "/bitmap"));
        for (int id : c.bitmaps) {
            const QString name = QString("/bitmap/%1").arg(id);
            ASSERT_TRUE(QFile::copy(":/padscope" + name, images + name)) << id;
        }
        const std::string prefix = images.toStdString();
        CJoystickTestDlg* opened = nullptr;
        {
            SubstituteResources resources({}, prefix.c_str());
            opened = &OpenPanel();
        }
        CJoystickTestDlg& panel = *opened;
        ASSERT_NE(panel.GetSafeHwnd(), nullptr) << c.what;
        EXPECT_TRUE(panel.IsWindowVisible()) << c.what << ": the panel stays";
        EXPECT_NE(panel.sampler.TimerId(), 0u) << c.what;
        ASSERT_NE(panel.xyCanvas, nullptr);
        EXPECT_EQ(panel.xyCanvas->GetSafeHwnd() != nullptr, c.crosshair) << c.what;
        for (CBarCanvas* bar : {panel.throttleBar.get(), panel.rudderBar.get(),
                                panel.leftBrakeBar.get(), panel.rightBrakeBar.get()}) {
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->GetSafeHwnd() != nullptr, c.bars) << c.what;
        }
        for (int label : {IDC_TEST_THROTTLE_LABEL, IDC_TEST_RUDDER_LABEL, IDC_TEST_LEFT_BRAKE_LABEL,
                          IDC_TEST_RIGHT_BRAKE_LABEL, IDC_TEST_POV_LABEL}) {
            EXPECT_FALSE(ControlWidget(panel, label)->isHidden()) << c.what << " " << label;
        }

        // Samples go on reaching what was made.
        Change([](DeviceState& s) {
            s.Of(Axis::X).value = 32767;
            s.Of(Axis::Z).value = 0;
            s.buttons = 0;
        });
        AdvanceTime(40);
        const HBITMAP released = panel.buttonIndicators[0].GetBitmap();
        Change([](DeviceState& s) {
            s.Of(Axis::X).value = 65535;
            s.buttons = 1;
        });
        AdvanceTime(40);
        EXPECT_NE(panel.buttonIndicators[0].GetBitmap(), released) << c.what << ": button 1";
        EXPECT_EQ(panel.buttonIndicators[0].GetBitmap(), panel.pressedBitmap.GetSafeHandle())
            << c.what;
    }
}

}  // namespace
