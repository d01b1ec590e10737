/*
 * Builds a child dialog at compile time from one control table. Three helpers fix the columns, so
 * a row gives little more than its text, id and height on the panel. The left column holds state
 * boxes with separate labels and the type's edit; the right column holds five groups of four
 * source buttons. The boxes and buttons are not of the automatic kinds, so a click changes no mark
 * by itself and the program sets what they show.
 */
#pragma once
// Dialog template 134: the JOYREGHWCONFIG bar, a record's flag bits as ticked boxes and the
// axis sources as radio buttons. Each indicator comes right before its label and the type's
// label right before its edit: the frame names those controls after them for screen readers.

#include "platform/ui/DialogTemplate.h"
#include "viewer/resources/ResourceIds.h"

namespace configbar {
// An indicator at `y` with its label beside it.
constexpr DialogControl Box(int id, short y) {
    return rc::Control("Button", "", id, BS_3STATE | WS_TABSTOP, 21, y, 8, 10);
}
// One unit lower than its box, which centres the 8-unit text on the 10-unit box: with y 31 the box
// spans 31 to 41 and the text 32 to 40. The sum is an int, hence the cast back to short.
constexpr DialogControl Label(const char* text, short y) {
    return rc::LText(text, IDC_STATIC, 33, static_cast<short>(y + 1), 68, 8);
}
// Rows count from 0, 11 units apart, below the group's caption. With groupY 64, row 2 lands at 64
// + 10 + 22 = 96, and row 3 at 107 ends at 117, just inside the 54-unit group that ends at 118.
constexpr DialogControl Source(const char* text, int id, short groupY, int row) {
    return rc::Control("Button", text, id, BS_RADIOBUTTON, 114,
                       static_cast<short>(groupY + 10 + 11 * row), 28, 10);
}
}  // namespace configbar

// Ids do not follow the rows: Has Z is 1013, Has POV 1038, and X Source jumps from 1046 to 1052,
// so an id cannot be computed from a position. The source captions repeat in each group, so only
// the id tells the buttons apart.
inline constexpr DialogControl configBarControls[] = {
    rc::LText("JOYREGHWCONFIG:", IDC_STATIC, 7, 7, 80, 8),
    rc::GroupBox("Flags", IDC_STATIC, 7, 20, 96, 118),
    configbar::Box(1013, 31),
    configbar::Label("Has Z", 31),
    configbar::Box(1038, 41),
    configbar::Label("Has POV", 41),
    configbar::Box(1039, 51),
    configbar::Label("POV is button combos", 51),
    configbar::Box(1014, 61),
    configbar::Label("POV is poll", 61),
    configbar::Box(1040, 71),
    configbar::Label("Yoke", 71),
    configbar::Box(1041, 81),
    configbar::Label("Gamepad", 81),
    configbar::Box(1015, 92),
    configbar::Label("Car control", 92),
    configbar::Box(1072, 103),
    configbar::Label("Has R", 103),
    configbar::Box(1071, 114),
    configbar::Label("Has U", 114),
    configbar::Box(1016, 125),
    configbar::Label("Has V", 125),
    rc::GroupBox("Usage settings", IDC_STATIC, 7, 144, 95, 45),
    configbar::Box(1010, 155),
    configbar::Label("Has Rudder", 155),
    configbar::Box(1031, 165),
    configbar::Label("Present", 165),
    configbar::Box(1032, 175),
    configbar::Label("Is OEM", 175),
    rc::GroupBox("Calibration flags", IDC_STATIC, 7, 195, 95, 76),
    configbar::Box(1011, 205),
    configbar::Label("XY calibrated", 205),
    configbar::Box(1034, 215),
    configbar::Label("Z calibrated", 215),
    configbar::Box(1035, 225),
    configbar::Label("R calibrated", 225),
    configbar::Box(1012, 235),
    configbar::Label("U calibrated", 235),
    configbar::Box(1036, 245),
    configbar::Label("V calibrated", 245),
    configbar::Box(1037, 255),
    configbar::Label("POV calibrated", 255),
    rc::LText("Joystick type:", IDC_STATIC, 7, 277, 60, 8),
    rc::EditText(IDC_TYPE_TEXT, 7, 291, 94, 12, ES_READONLY | ES_AUTOHSCROLL),
    rc::GroupBox("X Source", IDC_STATIC, 109, 7, 38, 54),
    configbar::Source("J1 X", 1046, 7, 0),
    configbar::Source("J1 Y", 1052, 7, 1),
    configbar::Source("J2 X", 1053, 7, 2),
    configbar::Source("J2 Y", 1054, 7, 3),
    rc::GroupBox("Y Source", IDC_STATIC, 109, 64, 38, 54),
    configbar::Source("J1 X", 1055, 64, 0),
    configbar::Source("J1 Y", 1056, 64, 1),
    configbar::Source("J2 X", 1057, 64, 2),
    configbar::Source("J2 Y", 1058, 64, 3),
    rc::GroupBox("Z Source", IDC_STATIC, 109, 121, 38, 54, BS_CENTER),
    configbar::Source("J1 X", 1059, 121, 0),
    configbar::Source("J1 Y", 1060, 121, 1),
    configbar::Source("J2 X", 1061, 121, 2),
    configbar::Source("J2 Y", 1062, 121, 3),
    rc::GroupBox("POV Src", IDC_STATIC, 109, 178, 38, 54, BS_CENTER),
    configbar::Source("J1 X", 1063, 178, 0),
    configbar::Source("J1 Y", 1064, 178, 1),
    configbar::Source("J2 X", 1065, 178, 2),
    configbar::Source("J2 Y", 1066, 178, 3),
    rc::GroupBox("R Source", IDC_STATIC, 109, 236, 38, 54, BS_CENTER),
    configbar::Source("J1 X", 1067, 236, 0),
    configbar::Source("J1 Y", 1068, 236, 1),
    configbar::Source("J2 X", 1069, 236, 2),
    configbar::Source("J2 Y", 1070, 236, 3),
};

inline constexpr DialogTemplate configBarTemplate =
    rc::Dialog(IDD_CONFIG_BAR, "", 154, 310, rc::childPanel | WS_BORDER, configBarControls);
