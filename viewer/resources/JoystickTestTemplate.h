#pragma once
// Dialog template 137: the test panel as the viewer embeds it, a child panel without caption,
// border or OK button, and without the applet's keystroke display (its placeholder stays
// hidden).

#include "platform/ui/DialogTemplate.h"
#include "shared/testpanel/TestPanelIds.h"
#include "viewer/resources/ResourceIds.h"

inline constexpr DialogControl joystickTestControls[] = {
    rc::Icon(IDI_JOYSTICK, IDC_TEST_DEVICE_ICON, 7, 7, 20, 20, SS_SUNKEN),
    rc::LText("Product name", IDC_TEST_PRODUCT_NAME, 40, 7, 253, 12),
    rc::LText("To test your joystick's operation, move its controls now.", IDC_TEST_MOVE_TEXT, 7,
              34, 286, 10),
    rc::GroupBox("Axis Inputs", IDC_TEST_AXIS_GROUP, 7, 55, 286, 93),
    rc::BlackFrame(IDC_TEST_XY, 18, 73, 50, 50).Hidden(),
    rc::BlackFrame(IDC_TEST_THROTTLE, 87, 73, 10, 50).Hidden(),
    rc::Icon(IDI_POV_INACTIVE, IDC_TEST_POV, 138, 87, 20, 20).Hidden(),
    rc::BlackFrame(IDC_TEST_RUDDER, 200, 73, 10, 50).Hidden(),
    rc::BlackFrame(IDC_TEST_LEFT_BRAKE, 232, 73, 10, 50).Hidden(),
    rc::BlackFrame(IDC_TEST_RIGHT_BRAKE, 264, 73, 10, 50).Hidden(),
    rc::CText("Joystick X/Y", IDC_TEST_XY_LABEL, 19, 132, 40, 8),
    rc::CText("Throttle", IDC_TEST_THROTTLE_LABEL, 75, 132, 29, 8).Hidden(),
    rc::CText("POV Control", IDC_TEST_POV_LABEL, 125, 131, 45, 9).Hidden(),
    rc::CText("Rudder", IDC_TEST_RUDDER_LABEL, 189, 132, 29, 8).Hidden(),
    rc::CText("L Brake", IDC_TEST_LEFT_BRAKE_LABEL, 223, 132, 29, 8).Hidden(),
    rc::CText("R Brake", IDC_TEST_RIGHT_BRAKE_LABEL, 257, 132, 29, 8).Hidden(),
    rc::GroupBox("Button Inputs", IDC_TEST_BUTTON_GROUP, 7, 155, 180, 62),
    rc::Bitmap(IDB_BUTTON_UNAVAILABLE, IDC_TEST_BUTTON_FIRST + 0, 17, 180, 15, 13),
    rc::Bitmap(IDB_BUTTON_UNAVAILABLE, IDC_TEST_BUTTON_FIRST + 1, 33, 180, 15, 13),
    rc::Bitmap(IDB_BUTTON_UNAVAILABLE, IDC_TEST_BUTTON_FIRST + 2, 49, 180, 15, 13),
    rc::Bitmap(IDB_BUTTON_UNAVAILABLE, IDC_TEST_BUTTON_FIRST + 3, 65, 180, 15, 13),
    rc::Bitmap(IDB_BUTTON_UNAVAILABLE, IDC_TEST_BUTTON_FIRST + 4, 83, 180, 15, 13),
    rc::Bitmap(IDB_BUTTON_UNAVAILABLE, IDC_TEST_BUTTON_FIRST + 5, 99, 180, 15, 13),
    rc::Bitmap(IDB_BUTTON_UNAVAILABLE, IDC_TEST_BUTTON_FIRST + 6, 115, 180, 15, 13),
    rc::Bitmap(IDB_BUTTON_UNAVAILABLE, IDC_TEST_BUTTON_FIRST + 7, 131, 180, 15, 13),
    rc::CText("1", IDC_TEST_NUMBER_FIRST + 0, 18, 192, 8, 8),
    rc::CText("2", IDC_TEST_NUMBER_FIRST + 1, 34, 192, 8, 8),
    rc::CText("3", IDC_TEST_NUMBER_FIRST + 2, 50, 192, 8, 8),
    rc::CText("4", IDC_TEST_NUMBER_FIRST + 3, 66, 192, 8, 8),
    rc::CText("5", IDC_TEST_NUMBER_FIRST + 4, 84, 192, 8, 8),
    rc::CText("6", IDC_TEST_NUMBER_FIRST + 5, 100, 192, 8, 8),
    rc::CText("7", IDC_TEST_NUMBER_FIRST + 6, 116, 192, 8, 8),
    rc::CText("8", IDC_TEST_NUMBER_FIRST + 7, 132, 192, 8, 8),
    rc::PushButton("<", IDC_TEST_PREV_PAGE, 152, 178, 12, 13),
    rc::PushButton(">", IDC_TEST_NEXT_PAGE, 166, 178, 12, 13),
    rc::CText("Select", IDC_TEST_SELECT_LABEL, 151, 196, 26, 8),
    rc::LText("Keystrokes:", IDC_TEST_KEYSTROKE_LABEL, 194, 154, 99, 8),
    rc::EditText(IDC_TEST_KEYSTROKES, 193, 164, 100, 39,
                 ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN)
        .Hidden(),
};

inline constexpr DialogTemplate joystickTestTemplate =
    rc::Dialog(IDD_JOYSTICK_TEST_PANEL, "", 315, 231, rc::childPanel, joystickTestControls);
