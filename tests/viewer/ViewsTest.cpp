// The right pane's views against a simulated stick: the record tables polled on the manual
// clock, and the test panel each joystick entry makes anew.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QTreeView>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "ViewerFixture.h"
#include "platform/joystick/JoystickDriver.h"
#include "platform/joystick/SimulatedDeviceFile.h"
#include "platform/timer/Timer.h"
#include "shared/testpanel/TestPanelIds.h"
#include "viewer/JoyCapsView.h"
#include "viewer/JoyListView.h"
#include "viewer/JoysticksView.h"
#include "viewer/MainFrame.h"
#include "viewer/PadscopeApp.h"
#include "viewer/TestView.h"

using joystick::Axis;
using joystick::DeviceState;
using joystick::SimulatedDeviceFile;

namespace {
// Joystick IDs count from 0, so this stick is the one the Devices table lists as Joystick1 in row
// 0.
constexpr UINT kStick = 0;

// Counts the paints of a window and its children while it lives.
class PaintCounter : public QObject {
public:
    // The filter sits on the application because one on the window alone would miss the paints of
    // its children. The count belongs to the caller and must outlive this object.
    PaintCounter(QWidget* watchedWindow, int& paintCount)
        : window(watchedWindow), count(paintCount) {
        qApp->installEventFilter(this);
    }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(object);
        // The application filter sees events for objects that are not widgets too; for those the
        // cast gives null, hence the null test.
        if (event->type() == QEvent::Paint && widget != nullptr &&
            (widget == window || window->isAncestorOf(widget))) {
            ++count;
        }
        // False lets the event go on to its widget; true would swallow it and stop the paint being
        // counted.
        return false;
    }

private:
    QWidget* window;
    int& count;
};

// Gives each test a running viewer, a manual clock and one plugged stick at ID 0. The other IDs
// have no device file, and the tests use them as empty joysticks.
class RecordViewsTest : public ViewerTest {
protected:
    void SetUp() override {
        // The driver restarts before the base SetUp here and after the base TearDown below, so
        // both restarts fall outside the base fixture's own span.
        RestartJoystickDriver();
        ViewerTest::SetUp();
        UseManualClock();
        DeviceState state;
        joystick::SetDeviceName(state, "Bench flight stick");
        state.vendor = 0xBEEF;
        state.product = 0x0102;
        for (Axis axis : {Axis::X, Axis::Y, Axis::Z, Axis::R}) {
            // These four axes run from 0 to 65535 and rest at 32767, about the middle. U and V
            // keep their defaults, which is why the capabilities test expects 4 axes in use and a
            // maximum of 0 for both.
            state.Of(axis) = {true, 0, 65535, 32767};
        }
        state.buttonCount = 32;
        state.hasHat = true;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // stick.
        ASSERT_TRUE(
            SimulatedDeviceFile::Create(SimulatedDeviceFile::DefaultFolder(), kStick, state));
    }
    void TearDown() override {
        ViewerTest::TearDown();
        RestartJoystickDriver();
    }

    // Edits the stick through its device file, not through the viewer, so a view shows the change
    // only once it reads the stick again by a poll or a refresh. The ASSERTs end this helper
    // alone; the calling test carries on after a failure.
    void Change(const std::function<void(DeviceState&)>& change) {
        auto file = SimulatedDeviceFile::Open(SimulatedDeviceFile::DefaultFolder(), kStick,
                                              SimulatedDeviceFile::Access::Write);
        ASSERT_TRUE(file.has_value());
        ASSERT_TRUE(file->Update(change));
    }

    // The cast goes by the object's real class, so naming a view here also checks which kind of
    // view the last selection put in the right pane.
    template <class View>
    View& Pane() {
        auto* view = dynamic_cast<View*>(RightPane());
        EXPECT_NE(view, nullptr);
        return *view;
    }
    static std::string Cell(CJoyTableView& view, int row, int column) {
        return view.GetListCtrl().GetItemText(row, column);
    }
    static QAbstractItemView* ItemView(CJoyTableView& view) {
        return qobject_cast<QAbstractItemView*>(view.GetListCtrl().GetWidget());
    }
    // Taken from the Qt model with its trailing spaces, which the tests compare as well.
    static std::string Header(CJoyTableView& view, int column) {
        return ItemView(view)->model()->headerData(column, Qt::Horizontal).toString().toStdString();
    }
    static std::vector<std::string> Column(CJoyTableView& view, int column) {
        std::vector<std::string> texts;
        texts.reserve(static_cast<std::size_t>(view.GetListCtrl().GetItemCount()));
        for (int row = 0; row < view.GetListCtrl().GetItemCount(); ++row) {
            texts.push_back(Cell(view, row, column));
        }
        return texts;
    }
    // The widths a fill sets. The capabilities test narrows column 2 first and expects 400 again
    // after a refresh.
    static void ExpectWidths(CJoyTableView& view) {
        EXPECT_EQ(view.GetListCtrl().GetColumnWidth(0), 100);
        EXPECT_EQ(view.GetListCtrl().GetColumnWidth(1), 100);
        EXPECT_EQ(view.GetListCtrl().GetColumnWidth(2), 400);
    }
    // The tip the header shows while the pointer rests on it.
    static std::string HeaderTip(CJoyTableView& view) {
        auto* header = qobject_cast<QTreeView*>(ItemView(view))->header();
        // Sending the event directly shows the tip at once, without waiting for the hover delay.
        // The same point is given in the header's own and in screen coordinates.
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), header->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(header, &event);
        // Read before hideText, because QToolTip::text is empty when no tip is showing.
        std::string tip = QToolTip::text().toStdString();
        QToolTip::hideText();
        return tip;
    }
    UINT Checked(CDialogBar& bar, int id) { return bar.IsDlgButtonChecked(id); }
    // Moves the manual clock by one period, which makes one tick of a live table due. A
    // configuration table has no timer, so there it changes nothing.
    void Poll() { AdvanceTime(CJoyListView::kPollPeriodMs); }
};

TEST_F(RecordViewsTest, DevicesShowsTheStatusOfAllSixteenWithTheirHeaderTip) {
    CTreeCtrl& tree = TreeCtrl();
    Select(tree.GetChildItem(tree.GetRootItem()));
    auto& view = Pane<CJoysticksView>();
    EXPECT_EQ(Header(view, 0), "Joystick        ");
    EXPECT_EQ(Header(view, 1), "Status          ");
    EXPECT_EQ(Header(view, 2), "Description              ");
    ASSERT_EQ(view.GetListCtrl().GetItemCount(), 16);
    // The index of the last row, not the count: 16 rows give 15.
    EXPECT_EQ(view.lastRow, 15);
    // Names count from 1 and rows from 0, so row 15 is Joystick16. Only ID 0 has a stick, so the
    // other 15 rows say Unplugged.
    for (int row = 0; row < 16; ++row) {
        EXPECT_EQ(Cell(view, row, 0), "Joystick" + std::to_string(row + 1));
        EXPECT_EQ(Cell(view, row, 1), row == 0 ? "OK" : "Unplugged") << row;
        EXPECT_EQ(Cell(view, row, 2), "");
    }
    ExpectWidths(view);
    EXPECT_EQ(HeaderTip(view), "These are Joysticks data items");
    EXPECT_NE(view.GetStyle() & LVS_SINGLESEL, 0u);

    // Read again on each fill only: unplugged now, but shown so only after a refresh.
    Change([](DeviceState& s) { s.plugged = false; });
    EXPECT_EQ(Cell(view, 0, 1), "OK");
    // The handler returns the lParam it was sent, so getting the arbitrary 7 back shows that the
    // message reached it.
    EXPECT_EQ(view.SendMessage(WM_REFRESH_VIEW, 0, 7), 7);
    EXPECT_EQ(Cell(view, 0, 1), "Unplugged");
}

TEST_F(RecordViewsTest, CapabilitiesOfTheStickAndOnlyNamesForAnEmptyId) {
    // The first argument is the joystick ID and the second picks its record: 0 the capabilities, 1
    // the live position, 2 the hardware configuration.
    Select(RecordEntry(0, 0));
    auto& view = Pane<CJoyCapsView>();
    EXPECT_EQ(Header(view, 0), "Property        ");
    EXPECT_EQ(Header(view, 1), "Value           ");
    ASSERT_EQ(view.GetListCtrl().GetItemCount(), 24);
    EXPECT_EQ(view.lastRow, 23);
    const std::vector<std::string> names = {
        "Mid",  "Pid",     "PName",   "Xmin",       "Xmax",      "Ymin",
        "Ymax", "Zmin",    "Zmax",    "NumButtons", "PeriodMin", "PeriodMax",
        "Rmin", "Rmax",    "Umin",    "Umax",       "Vmin",      "Vmax",
        "Caps", "MaxAxes", "NumAxes", "MaxButtons", "RegKey",    "OEMVxD"};
    EXPECT_EQ(Column(view, 0), names);
    struct Row {
        int row;
        const char* value;
        const char* description;
    };
    // The expected values come from the state written in SetUp. Read as a signed 16-bit number,
    // 0xBEEF would show as -16657; the product 0x0102 is 256 + 2 = 258.
    for (const Row& r :
         {Row{0, "48879", "manufacturer ID"},  // 0xBEEF: unsigned, 16 bits
          Row{1, "258", "product ID"}, Row{2, "Bench flight stick", "product name"},
          Row{4, "65535", "maximum x position value"}, Row{9, "32", "number of buttons"},
          Row{15, "0", "maximum u (5th axis) position value"},
          Row{17, "0", "maximum u (6th axis) position value"},
          Row{20, "4", "number of axes in use"}, Row{22, "linuxjoy.drv", "registry key"},
          Row{23, "", "OEM VxD in use"}}) {
        EXPECT_EQ(Cell(view, r.row, 1), r.value) << names[static_cast<std::size_t>(r.row)];
        EXPECT_EQ(Cell(view, r.row, 2), r.description);
    }
    ExpectWidths(view);
    EXPECT_EQ(HeaderTip(view), "These are JOYCAPS data items");

    // Nothing is plugged at ID 3. The same view object is filled again: the property names stay,
    // while values and descriptions must go blank and not keep those of joystick 0.
    Select(RecordEntry(3, 0));
    EXPECT_EQ(&Pane<CJoyCapsView>(), &view);
    EXPECT_EQ(view.joystick, 3);
    EXPECT_EQ(Column(view, 0), names);
    EXPECT_EQ(Column(view, 1), std::vector<std::string>(24, ""));
    EXPECT_EQ(Column(view, 2), std::vector<std::string>(24, ""));

    // The refresh refills the joystick shown last, from a fresh record.
    view.GetListCtrl().SetColumnWidth(2, 30);
    view.ShowCaps(0);
    // Renamed after ShowCaps has filled the table, so only a new read during the refresh can bring
    // in this name.
    Change([](DeviceState& s) { joystick::SetDeviceName(s, "Renamed stick"); });
    EXPECT_EQ(view.SendMessage(WM_REFRESH_VIEW, 0, 3), 3);
    EXPECT_EQ(Cell(view, 2, 1), "Renamed stick");
    ExpectWidths(view);
}

TEST_F(RecordViewsTest, LivePositionFollowsTheStickWithTheTickedRequestFlags) {
    CDialogBar& bar = Frame().flagsBar;
    // Both boxes are set before the view starts, to tell apart the one that starting ticks again,
    // 1003, from one it leaves alone, 1007.
    bar.CheckDlgButton(1003, BST_UNCHECKED);  // the user's choice of an earlier visit
    bar.CheckDlgButton(1007, BST_CHECKED);    // JOY_RETURNCENTERED
    Select(RecordEntry(0, 1));
    auto& view = Pane<CJoyListView>();
    EXPECT_EQ(view.mode, CJoyListView::kModeLivePosition);
    EXPECT_NE(view.timerId, 0u);
    EXPECT_EQ(Checked(bar, 1003), BST_CHECKED) << "ticked again at each start";
    EXPECT_EQ(Checked(bar, 1007), BST_CHECKED) << "the others stay";
    // With 1007 cleared, only box 1003 still asks for data, so the flags cell below reads 255,
    // which is 0xFF.
    bar.CheckDlgButton(1007, BST_UNCHECKED);
    ASSERT_EQ(view.GetListCtrl().GetItemCount(), 13);
    EXPECT_EQ(Cell(view, 12, 0), "Reserved2");
    EXPECT_EQ(Cell(view, 0, 1), "") << "nothing before the first tick";

    Change([](DeviceState& s) {
        s.Of(Axis::X).value = 65535;
        s.buttons = 0x80000001u;  // buttons 1 and 32
    });
    Poll();
    // The size of the record: 13 fields of 4 bytes, one for each row of the table, make 52.
    EXPECT_EQ(Cell(view, 0, 1), "52");
    EXPECT_EQ(Cell(view, 1, 1), "255");
    EXPECT_EQ(Cell(view, 2, 1), "65535");
    // 0x80000001 read as a signed 32-bit number is -2147483648 + 1.
    EXPECT_EQ(Cell(view, 8, 1), "-2147483647") << "the top bit shows as a negative number";
    // Two bits are set in the buttons, so this row counts 2 pressed.
    EXPECT_EQ(Cell(view, 9, 1), "2");
    EXPECT_EQ(Cell(view, 10, 1), "65535") << "a centred hat";
    EXPECT_EQ(Cell(view, 2, 2), "");
    // In the pairs used here, the odd ID is the box that requests a flag and the next even ID
    // shows that it came back: 1003 with 1004, 1023 with 1024, 1029 with 1030. The dead zone was
    // not requested, so 1030 stays clear.
    EXPECT_EQ(Checked(bar, 1004), BST_CHECKED);
    EXPECT_EQ(Checked(bar, 1024), BST_CHECKED);  // JOY_RETURNX came back
    EXPECT_EQ(Checked(bar, 1030), BST_UNCHECKED);
    EXPECT_EQ(Checked(bar, 1009), BST_UNCHECKED);

    struct Request {
        const char* what;
        std::vector<int> ticked;
        DWORD flags;
        const char* xCell;
    };
    // The stick's X stays at 65535 throughout, so a 0 in the X cell means that X was not
    // requested. The dead zone flag alone asks for no axis and so also gives 0.
    const std::vector<Request> requests = {
        {"none", {}, 0, "0"},
        {"dead zone alone", {1029}, JOY_USEDEADZONE, "0"},
        {"X and the dead zone", {1023, 1029}, JOY_RETURNX | JOY_USEDEADZONE, "65535"},
        {"all, whatever the single boxes say", {1003, 1023}, 0xFF, "65535"},
    };
    for (const Request& r : requests) {
        // Clears every odd ID, so that no tick from the case before adds to this one's flags.
        for (int id = 1003; id <= 1053; id += 2) {
            bar.CheckDlgButton(id, BST_UNCHECKED);
        }
        for (int id : r.ticked) {
            bar.CheckDlgButton(id, BST_CHECKED);
        }
        EXPECT_EQ(view.RequestedFlags(), r.flags) << r.what;
        Poll();
        // The flags row shows the request as a decimal number, so what RequestedFlags read from
        // the boxes must also arrive in the polled record.
        EXPECT_EQ(Cell(view, 1, 1), std::to_string(r.flags)) << r.what;
        EXPECT_EQ(Cell(view, 2, 1), r.xCell) << r.what;
        EXPECT_EQ(Checked(bar, 1030),
                  (r.flags & JOY_USEDEADZONE) != 0 ? BST_CHECKED : BST_UNCHECKED)
            << r.what;
    }

    // A failed poll ticks the error box and keeps the last good values; the next good one
    // clears it.
    Change([](DeviceState& s) {
        s.plugged = false;
        s.Of(Axis::X).value = 0;
    });
    Poll();
    EXPECT_EQ(Checked(bar, 1009), BST_CHECKED);
    EXPECT_EQ(Cell(view, 2, 1), "65535");
    EXPECT_EQ(Cell(view, 0, 1), "52");
    Change([](DeviceState& s) { s.plugged = true; });
    Poll();
    EXPECT_EQ(Checked(bar, 1009), BST_UNCHECKED);
    EXPECT_EQ(Cell(view, 2, 1), "0");
}

TEST_F(RecordViewsTest, PollsRewriteOnlyTheCellsThatChanged) {
    Select(RecordEntry(0, 1));
    auto& view = Pane<CJoyListView>();
    // The first poll fills the empty cells. It runs before the signal is connected, so those
    // writes are not counted as rewrites.
    Poll();
    int rewrites = 0;
    std::vector<int> rows;
    QObject::connect(ItemView(view)->model(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& topLeft, const QModelIndex&) {
                         ++rewrites;
                         rows.push_back(topLeft.row());
                     });
    // Neither the table nor the flags bar's boxes paint again for a still stick.
    int barPaints = 0;
    // Made after the first poll, so the paints caused by opening the entry stay out of the count.
    PaintCounter counter(Frame().flagsBar.GetWidget(), barPaints);
    Poll();
    Poll();
    EXPECT_EQ(rewrites, 0) << "a still stick rewrites nothing";
    EXPECT_EQ(barPaints, 0);
    Change([](DeviceState& s) { s.Of(Axis::Y).value = 100; });
    Poll();
    // X is row 2 and Y is row 3. Exactly one signal is expected, since no other field of the
    // record changed.
    EXPECT_EQ(rows, std::vector<int>{3});
    // The cell is empty already, so writing the same text must send no signal and the list keeps
    // its one entry.
    view.SetCell(3, 2, "");
    EXPECT_EQ(rows.size(), 1u);
    // The failed poll leaves the table as it is; what changes on the bar is its error box, and
    // that has to paint.
    Change([](DeviceState& s) { s.plugged = false; });
    Poll();
    EXPECT_GT(barPaints, 0) << "the error box ticked";
}

TEST_F(RecordViewsTest, SwitchingEntriesKeepsTheViewAndFollowsItsStateTable) {
    Select(RecordEntry(0, 1));
    auto& view = Pane<CJoyListView>();
    Poll();
    Select(RecordEntry(1, 1));  // nothing plugged at ID 1
    EXPECT_EQ(&Pane<CJoyListView>(), &view);
    EXPECT_EQ(view.joystick, 1);
    // The 52 from the poll before is gone and no poll has run for ID 1, so an old value here would
    // belong to the other joystick.
    EXPECT_EQ(Cell(view, 0, 1), "") << "the table is rebuilt";
    Poll();
    EXPECT_EQ(Frame().flagsBar.IsDlgButtonChecked(1009), BST_CHECKED);

    Select(RecordEntry(0, 2));
    EXPECT_EQ(&Pane<CJoyListView>(), &view);
    EXPECT_EQ(view.mode, CJoyListView::kModeHardwareConfig);
    EXPECT_EQ(view.timerId, 0u);
    ASSERT_EQ(view.GetListCtrl().GetItemCount(), 28);
    // Saved before the clock moves: a live timer still running would write position data during
    // the next Poll.
    const std::string typeBefore = Cell(view, 26, 1);
    Poll();
    EXPECT_EQ(Cell(view, 26, 1), typeBefore) << "no poll writes into the configuration table";

    // The refresh: a live table stays as it is; a configuration table shows the reloaded
    // record.
    theApp.context[0].config.dwType = 7;
    EXPECT_EQ(view.SendMessage(WM_REFRESH_VIEW, 0, 9), 9);
    EXPECT_EQ(Cell(view, 26, 1), "0x7");
    EXPECT_EQ(Frame().configBar.GetDlgItemText(1033), "JOY_HW_3A_2B_GENERIC");

    Select(RecordEntry(0, 1));
    EXPECT_NE(view.timerId, 0u);
    Poll();
    // Rebuilding the live table would empty this column until the next poll, so comparing it with
    // the saved copy also catches a refresh that fills the table anew.
    const std::vector<std::string> values = Column(view, 1);
    theApp.context[0].config.dwType = 8;
    view.SendMessage(WM_REFRESH_VIEW, 0, 0);
    EXPECT_EQ(view.mode, CJoyListView::kModeLivePosition);
    EXPECT_EQ(Column(view, 1), values);
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 13);
}

TEST_F(RecordViewsTest, ConfigurationTableAndBarShowTheContextsRecord) {
    // No stick is plugged at ID 3. The configuration comes from the application's context, so the
    // view must show it all the same.
    Select(RecordEntry(3, 2));
    auto& view = Pane<CJoyListView>();
    CDialogBar& bar = Frame().configBar;
    // The bar's own cases are FlagBarsTest's; here the record of the context reaches both.
    struct Case {
        const char* what;
        DWORD flags;
        DWORD type;
        const char* flagsCell;
        const char* typeCell;
        int xSource;  // the ticked radio button of "X Source"
        const char* typeText;
    };
    // The last case sets two X source bits, 0x80 and 0x200, which the cell shows together as
    // 0x280. Type 11 is 0xb and has a name, while 12, or 0xc, shows as an OEM type.
    const std::vector<Case> cases = {
        {"no source bits", JOY_HWS_HASZ, 0, "0x1", "0x0", 1046, "JOY_HW_NONE"},
        {"X from J2 X", JOY_HWS_XISJ2X, 11, "0x100", "0xb", 1053, "JOY_HW_4B_FLIGHTYOKETHROTTLE"},
        {"two X bits", JOY_HWS_XISJ1Y | JOY_HWS_XISJ2Y, 12, "0x280", "0xc", 1052, "OEM type"},
    };
    for (const Case& c : cases) {
        JOYREGHWCONFIG& record = theApp.context[3].config;
        // Starts from an all-zero record, so no field of the case before is left and row 27 reads
        // 0x0.
        record = JOYREGHWCONFIG{};
        record.hws.dwFlags = c.flags;
        record.hws.dwNumButtons = 12;
        record.dwUsageSettings = JOY_US_PRESENT;
        record.hwv.jrvHardware.jpMin.dwX = 100;
        // Position fields are shown as signed decimals, so all bits set reads -1 in row 20. Flag
        // fields are in hexadecimal: 0x1 for XY and 0x20 for POV give 0x21 in row 25.
        record.hwv.jrvHardware.jpCenter.dwV = 0xFFFFFFFFu;
        record.hwv.dwPOVValues[3] = 27000;
        record.hwv.dwCalFlags = JOY_ISCAL_XY | JOY_ISCAL_POV;
        record.dwType = c.type;
        // Called once the record is complete, since it fills the table and the bar from what the
        // context holds.
        view.ShowHardwareConfig(3);

        ASSERT_EQ(view.GetListCtrl().GetItemCount(), 28) << c.what;
        EXPECT_EQ(view.lastRow, 27);
        const std::vector<std::pair<int, std::string>> cells = {
            {0, c.flagsCell}, {1, "12"},    {2, "0x2"},       {3, "100"},  {20, "-1"},
            {24, "27000"},    {25, "0x21"}, {26, c.typeCell}, {27, "0x0"},
        };
        for (const auto& [row, text] : cells) {
            EXPECT_EQ(Cell(view, row, 1), text) << c.what << " row " << Cell(view, row, 0);
        }
        EXPECT_EQ(Cell(view, 20, 0), "Vcen");
        EXPECT_EQ(Column(view, 2), std::vector<std::string>(28, ""));
        EXPECT_EQ(Checked(bar, c.xSource), BST_CHECKED) << c.what;
        // The first case ticks 1046, so the later ones show that the radio button of an earlier
        // record is cleared.
        EXPECT_EQ(Checked(bar, 1046), c.xSource == 1046 ? BST_CHECKED : BST_UNCHECKED) << c.what;
        EXPECT_EQ(Checked(bar, 1013), (c.flags & JOY_HWS_HASZ) != 0 ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(Checked(bar, 1037), BST_CHECKED);  // POV calibrated
        EXPECT_EQ(bar.GetDlgItemText(1033), c.typeText) << c.what;
    }
}

TEST_F(RecordViewsTest, EachJoystickEntryMakesANewPanelAfterTheOldOneStopped) {
    Select(JoystickEntry(0));
    auto* first = dynamic_cast<CTestView*>(RightPane());
    ASSERT_NE(first, nullptr);
    CJoystickTestDlg& panel = first->testDialog;
    ASSERT_NE(panel.GetSafeHwnd(), nullptr);
    EXPECT_EQ(panel.GetParent(), first);
    // The global points at the panel now showing: it moves to the new one on a switch and is null
    // once another kind of entry is chosen.
    EXPECT_EQ(activeTestDlg, &panel);
    EXPECT_EQ(panel.info.joystickId, 0);
    // The viewer's layout: no caption, no OK button, the keystroke placeholder left hidden.
    EXPECT_EQ(panel.GetStyle() & WS_CAPTION, 0u);
    EXPECT_EQ(panel.GetDlgItem(IDOK), nullptr);
    ASSERT_NE(ControlWidget(panel, IDC_TEST_KEYSTROKES), nullptr);
    EXPECT_TRUE(ControlWidget(panel, IDC_TEST_KEYSTROKES)->isHidden());
    EXPECT_TRUE(panel.IsWindowVisible());
    RECT view{};
    RECT placed{};
    first->GetClientRect(&view);
    panel.GetWindowRect(&placed);
    // GetWindowRect gives screen coordinates; after this the panel's rectangle can be compared
    // with the view's client area, which starts at 0, 0.
    first->ScreenToClient(&placed);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(placed.right, view.right);
    EXPECT_EQ(placed.bottom, view.bottom);

    // Polled every 40 ms.
    ASSERT_NE(panel.xyCanvas, nullptr);
    // Takes the starting position right after a poll, so the next one is due 40 ms later: at 39 ms
    // the crosshair must not have moved, and 1 ms more moves it right.
    AdvanceTime(40);
    const POINT before = panel.xyCanvas->GetCrosshairPixel();
    Change([](DeviceState& s) { s.Of(Axis::X).value = 65535; });
    AdvanceTime(39);
    EXPECT_EQ(panel.xyCanvas->GetCrosshairPixel().x, before.x);
    AdvanceTime(1);
    EXPECT_GT(panel.xyCanvas->GetCrosshairPixel().x, before.x);

    // Sized with the view.
    Frame().splitter.SetColumnInfo(0, 120, 10);
    Frame().splitter.RecalcLayout();
    ProcessEvents();
    first->GetClientRect(&view);
    panel.GetWindowRect(&placed);
    EXPECT_EQ(placed.right - placed.left, view.right);
    EXPECT_EQ(placed.bottom - placed.top, view.bottom);

    // Kept in a local because the first panel must not be used once the next entry is selected.
    // Stopping an ID that no longer runs gives MMSYSERR_INVALPARAM.
    const UINT firstTimer = panel.sampler.TimerId();
    ASSERT_NE(firstTimer, 0u);
    Select(JoystickEntry(1));
    auto* second = dynamic_cast<CTestView*>(RightPane());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->testDialog.info.joystickId, 1);
    EXPECT_EQ(activeTestDlg, &second->testDialog);
    EXPECT_NE(second->testDialog.sampler.TimerId(), 0u);
    EXPECT_EQ(timeKillEvent(firstTimer), MMSYSERR_INVALPARAM) << "the first panel's timer is gone";
    // Five periods of 40 ms pass here, in which a timer left over from the first panel would fire.
    AdvanceTime(200);

    // Any other entry ends the panel and its timer.
    const UINT secondTimer = second->testDialog.sampler.TimerId();
    Select(RecordEntry(1, 0));
    EXPECT_EQ(activeTestDlg, nullptr);
    EXPECT_EQ(timeKillEvent(secondTimer), MMSYSERR_INVALPARAM);
}

}  // namespace
