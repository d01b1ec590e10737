// The live-data view's operations on the frame's flag bars.

#include <gtest/gtest.h>

#include <vector>

#include "ViewerFixture.h"
#include "platform/ui/Button.h"
#include "viewer/JoyListView.h"

namespace {
// Calls the live-data view's flag methods directly and reads the outcome from the check boxes of
// the frame's two bars. SetUp selects the first joystick's position record, which puts a
// CJoyListView in the right pane and starts its live display. RequestedFlags turns ticked boxes
// into a flag word; the Show methods go the other way, from words to boxes.
class FlagBarsTest : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        Select(RecordEntry(0, 1));
        view = dynamic_cast<CJoyListView*>(RightPane());
        ASSERT_NE(view, nullptr);
    }
    // Makes `ids` the only ticked boxes from 1003 to 1072 by clearing first and ticking
    // afterwards. Ids without a control, or whose control is not a CButton, are passed over.
    void Tick(CDialogBar& bar, const std::vector<int>& ids) {
        for (int id = 1003; id <= 1072; ++id) {
            if (CWnd* box = bar.GetDlgItem(id); box != nullptr && dynamic_cast<CButton*>(box)) {
                bar.CheckDlgButton(id, BST_UNCHECKED);
            }
        }
        for (int id : ids) {
            bar.CheckDlgButton(id, BST_CHECKED);
        }
    }
    bool Ticked(CDialogBar& bar, int id) { return bar.IsDlgButtonChecked(id) == BST_CHECKED; }

    CJoyListView* view = nullptr;
};

TEST_F(FlagBarsTest, RequestedFlagsAreTheTickedRequestBoxes) {
    CDialogBar& bar = Frame().flagsBar;
    EXPECT_TRUE(Ticked(bar, 1003)) << "starting the live display ticks JOY_RETURNALL";
    Tick(bar, {1029});
    EXPECT_EQ(view->RequestedFlags(), 0x800u);
    // 1003 alone stands for all eight bits of 0xFF, so ticking 1023 as well must not change the
    // result.
    Tick(bar, {1003, 1023});
    EXPECT_EQ(view->RequestedFlags(), 0xFFu);
    Tick(bar, {1017, 1031, 1053});
    EXPECT_EQ(view->RequestedFlags(), 0x100u | 0x40000u | 0x8000000u);
    // The other request boxes stay as the user left them when the display starts again.
    Tick(bar, {1019});
    Select(RecordEntry(1, 1));
    // Tick had cleared 1003, so finding it ticked shows that the new start set it again.
    EXPECT_TRUE(Ticked(bar, 1003));
    EXPECT_TRUE(Ticked(bar, 1019));
}

TEST_F(FlagBarsTest, ReturnedFlagsAndThePollErrorShowWhatCameBack) {
    CDialogBar& bar = Frame().flagsBar;
    // 0x1 ticks two boxes, 1024 for itself and 1004 for the group of eight; 0x800 lies outside
    // that group and ticks 1030.
    view->ShowReturnedFlags(0x1 | 0x800);
    EXPECT_TRUE(Ticked(bar, 1004)) << "any of the eight bits ticks JOY_RETURNALL's box";
    EXPECT_TRUE(Ticked(bar, 1024));
    EXPECT_TRUE(Ticked(bar, 1030));
    EXPECT_FALSE(Ticked(bar, 1026));
    EXPECT_FALSE(Ticked(bar, 1006));
    view->ShowReturnedFlags(0);
    EXPECT_FALSE(Ticked(bar, 1004));
    view->ShowPollError(TRUE);
    EXPECT_TRUE(Ticked(bar, 1009));
    view->ShowPollError(FALSE);
    EXPECT_FALSE(Ticked(bar, 1009));
}

TEST_F(FlagBarsTest, ConfigurationBarShowsFlagsSourcesAndType) {
    CDialogBar& bar = Frame().configBar;
    struct Case {
        const char* what;
        DWORD hardware;
        DWORD type;
        std::vector<int> ticked;
        std::vector<int> clear;
        const char* typeText;
    };
    // A group with no source bit shows its default: 0x1 leaves X at 1046, while 0x100 ticks 1053
    // and clears 1046. Two bits of one group tick both their boxes, 1059 and 1060, and clear the
    // default 1062.
    const std::vector<Case> cases = {
        {"no source bits: the defaults",
         0x1,
         0,
         {1013, 1046, 1056, 1062, 1066, 1069},
         {1052, 1053, 1038},
         "JOY_HW_NONE"},
        {"X from J2 X", 0x100, 9, {1053}, {1046}, "JOY_HW_4B_GAMEPAD"},
        {"two bits of one group",
         0x2000 | 0x4000,
         11,
         {1059, 1060},
         {1062},
         "JOY_HW_4B_FLIGHTYOKETHROTTLE"},
        {"vendor type", 0x800000, 12, {1071}, {1016}, "OEM type"},
        {"a type past the table", 0, 0xFFFFFFFF, {}, {}, "OEM type"},
    };
    for (const Case& c : cases) {
        JOYREGHWCONFIG record{};
        record.hws.dwFlags = c.hardware;
        record.dwUsageSettings = 0x2;
        record.hwv.dwCalFlags = 0x20;
        record.dwType = c.type;
        // The bar is not reset between cases, so the `clear` lists also prove that earlier ticks
        // are removed, as with 1046 in the second case.
        view->ShowConfigFlags(record);
        for (int id : c.ticked) {
            EXPECT_TRUE(Ticked(bar, id)) << c.what << ": " << id;
        }
        for (int id : c.clear) {
            EXPECT_FALSE(Ticked(bar, id)) << c.what << ": " << id;
        }
        EXPECT_TRUE(Ticked(bar, 1031)) << c.what << ": usage JOY_US_PRESENT";
        EXPECT_TRUE(Ticked(bar, 1037)) << c.what << ": JOY_ISCAL_POV";
        EXPECT_FALSE(Ticked(bar, 1011)) << c.what;
        EXPECT_EQ(bar.GetDlgItemText(1033), c.typeText) << c.what;
    }
}
}  // namespace
