/*
 * Builds a child dialog at compile time, with two check boxes for each flag row. The request box
 * toggles on a click; the returned box is a plain three-state one whose mark only the program
 * changes. Both ids of a row come from the request id, so code can go from one box to the other by
 * adding or subtracting 1.
 */
#pragma once
// Dialog template 133: the JOYINFOEX flags bar. Each row is a request box (the flag's name)
// with its returned-flag box to the left.

#include "platform/ui/DialogTemplate.h"
#include "viewer/resources/ResourceIds.h"

namespace flagsbar {
// A row at `y`: the request box `id` with `width`, the returned box id + 1.
constexpr DialogControl Request(const char* flag, int id, short y, short width) {
    return rc::AutoCheckBox(flag, id, 30, y, width, 10);
}
// For request id 1003 this is box 1004 at x 14, left of the request box at x 30. It has no caption
// because the request box beside it shows the flag's name.
constexpr DialogControl Returned(int requestId, short y) {
    return rc::Control("Button", "", requestId + 1, BS_3STATE, 14, y, 9, 10);
}
}  // namespace flagsbar

// Each row repeats its id and y in two calls, and these must agree or the pair comes apart.
// Request ids step by 2 to leave room for the returned boxes; the step from 1007 to 1011 passes
// over 1009, which is IDC_POLL_ERROR. The gap between y 150 and 180 sets the JOY_CAL_ flags apart.
inline constexpr DialogControl flagsBarControls[] = {
    rc::LText("JOYINFOEX FLAGS:", IDC_STATIC, 7, 7, 80, 8),
    rc::LText("OUT      IN", IDC_STATIC, 7, 19, 48, 8),
    rc::Control("Button", "joyGetPosEx Error", IDC_POLL_ERROR, BS_3STATE, 59, 18, 80, 10),
    flagsbar::Returned(1003, 30),
    flagsbar::Request("JOY_RETURNALL", 1003, 30, 90),
    flagsbar::Returned(1005, 40),
    flagsbar::Request("JOY_RETURNBUTTONS", 1005, 40, 108),
    flagsbar::Returned(1007, 50),
    flagsbar::Request("JOY_RETURNCENTERED", 1007, 50, 108),
    flagsbar::Returned(1011, 60),
    flagsbar::Request("JOY_RETURNPOV", 1011, 60, 90),
    flagsbar::Returned(1013, 70),
    flagsbar::Request("JOY_RETURNPOVCTS", 1013, 70, 90),
    flagsbar::Returned(1015, 80),
    flagsbar::Request("JOY_RETURNR", 1015, 80, 90),
    flagsbar::Returned(1017, 90),
    flagsbar::Request("JOY_RETURNRAWDATA", 1017, 90, 108),
    flagsbar::Returned(1019, 100),
    flagsbar::Request("JOY_RETURNU", 1019, 100, 90),
    flagsbar::Returned(1021, 110),
    flagsbar::Request("JOY_RETURNV", 1021, 110, 90),
    flagsbar::Returned(1023, 120),
    flagsbar::Request("JOY_RETURNX", 1023, 120, 90),
    flagsbar::Returned(1025, 130),
    flagsbar::Request("JOY_RETURNY", 1025, 130, 90),
    flagsbar::Returned(1027, 140),
    flagsbar::Request("JOY_RETURNZ", 1027, 140, 90),
    flagsbar::Returned(1029, 150),
    flagsbar::Request("JOY_USEDEADZONE", 1029, 150, 90),
    flagsbar::Returned(1031, 180),
    flagsbar::Request("JOY_CAL_READ3", 1031, 180, 90),
    flagsbar::Returned(1033, 190),
    flagsbar::Request("JOY_CAL_READ4", 1033, 190, 90),
    flagsbar::Returned(1035, 200),
    flagsbar::Request("JOY_CAL_READ5", 1035, 200, 90),
    flagsbar::Returned(1037, 210),
    flagsbar::Request("JOY_CAL_READ6", 1037, 210, 90),
    flagsbar::Returned(1039, 220),
    flagsbar::Request("JOY_CAL_READALWAYS", 1039, 220, 108),
    flagsbar::Returned(1041, 230),
    flagsbar::Request("JOY_CAL_READRONLY", 1041, 230, 108),
    flagsbar::Returned(1043, 240),
    flagsbar::Request("JOY_CAL_READXONLY", 1043, 240, 108),
    flagsbar::Returned(1045, 250),
    flagsbar::Request("JOY_CAL_READXYONLY", 1045, 250, 108),
    flagsbar::Returned(1047, 260),
    flagsbar::Request("JOY_CAL_READYONLY", 1047, 260, 108),
    flagsbar::Returned(1049, 270),
    flagsbar::Request("JOY_CAL_READZONLY", 1049, 270, 108),
    flagsbar::Returned(1051, 280),
    flagsbar::Request("JOY_CAL_READUONLY", 1051, 280, 108),
    flagsbar::Returned(1053, 290),
    flagsbar::Request("JOY_CAL_READVONLY", 1053, 290, 108),
};

// The widest request boxes end at 30 + 108 = 138, 7 units from the right edge.
inline constexpr DialogTemplate flagsBarTemplate =
    rc::Dialog(IDD_FLAGS_BAR, "", 145, 310, rc::childPanel | WS_BORDER, flagsBarControls);
