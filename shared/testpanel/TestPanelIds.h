/*
 * Ties the template to the dialog code: the template places controls under these IDs, and the
 * dialog finds its controls, bitmaps and icons by them. The X/Y, bar and keystroke IDs are used
 * twice, for a placeholder and for the window the dialog creates over it.
 */
#pragma once
// Controls of the joystick test dialog, the same in both deliverables' templates, and the
// resources it uses.

inline constexpr unsigned IDD_JOYSTICK_TEST = 135;        // the applet's template
inline constexpr unsigned IDD_JOYSTICK_TEST_PANEL = 137;  // the viewer's
// The dialog fills %d with the joystick ID plus one.
inline constexpr unsigned IDS_TEST_CAPTION = 2000;        // "Joystick %d Test"
inline constexpr unsigned IDB_BUTTON_RELEASED = 169;
inline constexpr unsigned IDB_BUTTON_PRESSED = 170;
// For slots past the joystick's last button, and for all lights until the first redraw.
inline constexpr unsigned IDB_BUTTON_UNAVAILABLE = 180;
// The POV icons must not use 0, which the dialog keeps for "none shown yet".
inline constexpr unsigned IDI_POV_FORWARD = 103;
inline constexpr unsigned IDI_POV_BACKWARD = 104;
inline constexpr unsigned IDI_POV_LEFT = 105;
inline constexpr unsigned IDI_POV_RIGHT = 106;
inline constexpr unsigned IDI_POV_CENTRED = 107;
// The template's initial picture; ShowPov does not select it again.
inline constexpr unsigned IDI_POV_INACTIVE = 108;

inline constexpr int IDC_TEST_XY_LABEL = 1000;
inline constexpr int IDC_TEST_THROTTLE_LABEL = 1001;
inline constexpr int IDC_TEST_POV_LABEL = 1002;
inline constexpr int IDC_TEST_MOVE_TEXT = 1003;
inline constexpr int IDC_TEST_BUTTON_GROUP = 1004;
inline constexpr int IDC_TEST_AXIS_GROUP = 1005;
inline constexpr int IDC_TEST_RUDDER_LABEL = 1006;
inline constexpr int IDC_TEST_LEFT_BRAKE_LABEL = 1007;
inline constexpr int IDC_TEST_RIGHT_BRAKE_LABEL = 1008;
inline constexpr int IDC_TEST_DEVICE_ICON = 1011;
inline constexpr int IDC_TEST_PRODUCT_NAME = 1025;
inline constexpr int IDC_TEST_POV = 1028;
inline constexpr int IDC_TEST_THROTTLE = 1046;
inline constexpr int IDC_TEST_RUDDER = 1049;
inline constexpr int IDC_TEST_LEFT_BRAKE = 1060;
inline constexpr int IDC_TEST_RIGHT_BRAKE = 1061;
inline constexpr int IDC_TEST_XY = 1062;
inline constexpr int IDC_TEST_KEYSTROKES = 1066;
inline constexpr int IDC_TEST_KEYSTROKE_LABEL = 1084;
inline constexpr int IDC_TEST_PREV_PAGE = 1085;
inline constexpr int IDC_TEST_NEXT_PAGE = 1086;
inline constexpr int IDC_TEST_SELECT_LABEL = 1087;
// Must stay consecutive, because the slot number is added to the first ID.
inline constexpr int IDC_TEST_BUTTON_FIRST = 1200;  // indicators 1200..1207
inline constexpr int IDC_TEST_NUMBER_FIRST = 1210;  // number labels 1210..1217
