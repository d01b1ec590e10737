/*
 * Builds the panel's control list at compile time. A deliverable fills in TestPanelDifferences,
 * TestPanelControls merges it with the shared positions and texts, and View hands out the part of
 * the table that is in use. Positions and sizes are in dialog units.
 */
#pragma once
// The controls of the joystick test panel, described once. Each deliverable registers its own
// numbered template from them, giving only where its panel differs.

#include <array>
#include <cstddef>
#include <span>

#include "platform/ui/DialogTemplate.h"
#include "shared/testpanel/TestPanelIds.h"

// Horizontal start and width of one axis label; its vertical place is fixed in TestPanelControls.
struct TestPanelLabelBox {
    short x;
    short cx;
};

struct TestPanelDifferences {
    UINT deviceIcon;  // the deliverable's own icon
    // Under the X/Y square, the throttle, the POV, the rudder, the left and the right brake.
    std::array<TestPanelLabelBox, 6> axisLabels;
    // The lights and numbers stay at 180 and 192 whatever is given here, so the box has to be
    // chosen to enclose them.
    short buttonGroupY;
    short buttonGroupHeight;
    short indicatorWidth;
    short indicatorHeight;
    bool okButton;
};

struct TestPanelControlTable {
    // The OK button comes last, so a panel without it simply counts one control fewer.
    std::array<DialogControl, 39> controls;
    // Entries in use, counted from the front: 39 with the OK button, 38 without.
    std::size_t count;

    // The span points into this table, so the table must outlive it.
    constexpr std::span<const DialogControl> View() const { return {controls.data(), count}; }
};

namespace testpanel_detail {
// The button lights stand in two groups of four; each number sits under its light.
constexpr short SlotX(int slot) {
    // Lights are 16 units apart, with 2 more between the groups: slot 3 starts at 17 + 48 = 65 and
    // slot 4 at 17 + 64 + 2 = 83.
    return static_cast<short>(17 + 16 * slot + (slot >= 4 ? 2 : 0));
}
// Each light starts with the unavailable picture; the dialog sets the real one when it draws the
// button page.
constexpr DialogControl Light(int slot, const TestPanelDifferences& differences) {
    return rc::Bitmap(IDB_BUTTON_UNAVAILABLE, IDC_TEST_BUTTON_FIRST + slot, SlotX(slot), 180,
                      differences.indicatorWidth, differences.indicatorHeight);
}
// The text is just the first page's number, which the dialog rewrites for each page.
constexpr DialogControl Number(int slot, const char* text) {
    return rc::CText(text, IDC_TEST_NUMBER_FIRST + slot, static_cast<short>(SlotX(slot) + 1), 192,
                     8, 8);
}
}  // namespace testpanel_detail

// The hidden frames and the hidden edit box only mark places: the dialog reads their rectangles
// and creates its own windows there. The hidden labels and the POV icon are shown during the
// dialog's initialisation. The order of the entries is also the tab order. The list must fill all
// 39 places with the OK button last, because a shorter one would leave blank entries at the end
// and the count below would no longer drop the button.
constexpr TestPanelControlTable TestPanelControls(const TestPanelDifferences& form) {
    using testpanel_detail::Light;
    using testpanel_detail::Number;
    // Indexed 0..5 in the order X/Y, throttle, POV, rudder, left brake, right brake.
    const auto& labels = form.axisLabels;
    TestPanelControlTable table{
        {{
            rc::Icon(form.deviceIcon, IDC_TEST_DEVICE_ICON, 7, 7, 20, 20, SS_SUNKEN),
            rc::LText("Product name", IDC_TEST_PRODUCT_NAME, 40, 7, 253, 12),
            rc::LText("To test your joystick's operation, move its controls now.",
                      IDC_TEST_MOVE_TEXT, 7, 34, 286, 10),
            rc::GroupBox("Axis Inputs", IDC_TEST_AXIS_GROUP, 7, 55, 286, 93),
            rc::BlackFrame(IDC_TEST_XY, 18, 73, 50, 50).Hidden(),
            rc::BlackFrame(IDC_TEST_THROTTLE, 87, 73, 10, 50).Hidden(),
            rc::Icon(IDI_POV_INACTIVE, IDC_TEST_POV, 138, 87, 20, 20).Hidden(),
            rc::BlackFrame(IDC_TEST_RUDDER, 200, 73, 10, 50).Hidden(),
            rc::BlackFrame(IDC_TEST_LEFT_BRAKE, 232, 73, 10, 50).Hidden(),
            rc::BlackFrame(IDC_TEST_RIGHT_BRAKE, 264, 73, 10, 50).Hidden(),
            rc::CText("Joystick X/Y", IDC_TEST_XY_LABEL, labels[0].x, 132, labels[0].cx, 8),
            rc::CText("Throttle", IDC_TEST_THROTTLE_LABEL, labels[1].x, 132, labels[1].cx, 8)
                .Hidden(),
            rc::CText("POV Control", IDC_TEST_POV_LABEL, labels[2].x, 131, labels[2].cx, 9)
                .Hidden(),
            rc::CText("Rudder", IDC_TEST_RUDDER_LABEL, labels[3].x, 132, labels[3].cx, 8).Hidden(),
            rc::CText("L Brake", IDC_TEST_LEFT_BRAKE_LABEL, labels[4].x, 132, labels[4].cx, 8)
                .Hidden(),
            rc::CText("R Brake", IDC_TEST_RIGHT_BRAKE_LABEL, labels[5].x, 132, labels[5].cx, 8)
                .Hidden(),
            rc::GroupBox("Button Inputs", IDC_TEST_BUTTON_GROUP, 7, form.buttonGroupY, 180,
                         form.buttonGroupHeight),
            Light(0, form),
            Light(1, form),
            Light(2, form),
            Light(3, form),
            Light(4, form),
            Light(5, form),
            Light(6, form),
            Light(7, form),
            Number(0, "1"),
            Number(1, "2"),
            Number(2, "3"),
            Number(3, "4"),
            Number(4, "5"),
            Number(5, "6"),
            Number(6, "7"),
            Number(7, "8"),
            rc::PushButton("<", IDC_TEST_PREV_PAGE, 152, 178, 12, 13),
            rc::PushButton(">", IDC_TEST_NEXT_PAGE, 166, 178, 12, 13),
            rc::CText("Select", IDC_TEST_SELECT_LABEL, 151, 196, 26, 8),
            rc::LText("Keystrokes:", IDC_TEST_KEYSTROKE_LABEL, 194, 154, 99, 8),
            rc::EditText(IDC_TEST_KEYSTROKES, 193, 164, 100, 39,
                         ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN)
                .Hidden(),
            rc::DefPushButton("OK", IDOK, 243, 209, 50, 14),
        }},
        0};
    // Without the button its entry stays in the array but falls outside View.
    table.count = form.okButton ? table.controls.size() : table.controls.size() - 1;
    return table;
}
