/*
 * Names the integers by which templates, menu and code refer to the same resource or control.
 * Resource numbers are unsigned, control and command identifiers are int. A control identifier has
 * to be unique only within its dialog, and the dialogs here do reuse values. A resource number has
 * to be unique only within its type of resource.
 */
#pragma once
// Numbers of the applet's resources and controls.

inline constexpr unsigned IDI_DEFAULT_DEVICE = 100;
inline constexpr unsigned IDB_BANNER = 132;
inline constexpr unsigned IDD_CONTROLLER_LIST = 146;
inline constexpr unsigned IDI_CAR_CONTROLLER = 200;
inline constexpr unsigned IDI_GAMEPAD = 202;
inline constexpr unsigned IDI_FLIGHT_YOKE = 213;
inline constexpr unsigned IDI_APPLET = 214;
inline constexpr unsigned IDI_JOYSTICK = 215;

// Controls of the controller list.
inline constexpr int IDC_DEVICE_ICON = 1011;
inline constexpr int IDC_CALIBRATE = 1016;
inline constexpr int IDC_TEST = 1017;
inline constexpr int IDC_DEVICE_SELECTION = 1019;
inline constexpr int IDC_CONTROLLER_LIST = 1030;
inline constexpr int IDC_ABOUT_BANNER = 1037;

// The joystick test's dialog template is 135 too; a menu and a dialog may share a number because a
// lookup names the type as well.
inline constexpr unsigned IDR_CONTROLLER_MENU = 135;
inline constexpr unsigned IDD_DEVICE_SELECTION = 166;

// Commands of the controller list's pop-up menu.
inline constexpr int ID_MORE_INFO = 32771;
// The list's own buttons for selection, test and calibration are 1019, 1017 and 1016, so a handler
// has to be tied to both the command and the button.
inline constexpr int ID_DEVICE_SELECTION = 32772;
inline constexpr int ID_TEST = 32773;
inline constexpr int ID_CALIBRATE = 32774;
inline constexpr int ID_PROPERTIES = 32775;
inline constexpr int ID_CONNECTION_HELP = 32776;

// Controls of Device Selection: the type list, its heading and the sixteen ID buttons, whose
// identifiers skip 1092 and 1094.
inline constexpr int IDC_TYPE_LIST = 1031;
inline constexpr int IDC_DEVICE_ID_LABEL = 1032;
inline constexpr int IDC_FIRST_ID_BUTTON = 1090;
// The gaps rule out computing an identifier as first plus index: index 2 is 1093, not 1092, and
// index 15 is 1107, not 1105.
inline constexpr int idButtonIds[16] = {1090, 1091, 1093, 1095, 1096, 1097, 1098, 1099,
                                        1100, 1101, 1102, 1103, 1104, 1105, 1106, 1107};

// The framework's help command.
inline constexpr int ID_HELP = 0xE146;

// The details, gamepad and properties dialogs: the product name beside the device icon.
inline constexpr unsigned IDI_GAMEPAD_DEVICE = 157;
inline constexpr unsigned IDD_DEVICE_DETAILS = 1134;
inline constexpr unsigned IDD_JOYSTICK_PROPERTIES = 1137;
inline constexpr unsigned IDD_GAMEPAD_PROPERTIES = 1139;
inline constexpr int IDC_PRODUCT_NAME = 1025;

// Device Details: one disabled three-state box per flag.
inline constexpr int IDC_HAS_POV = 1038;
inline constexpr int IDC_POV_IS_BUTTON_COMBOS = 1039;
// The flags' values follow no order (1039, 1022, 1021, 1072), so reach each box by name and not by
// counting up.
inline constexpr int IDC_POV_IS_POLLED = 1022;
inline constexpr int IDC_HAS_Z = 1021;
inline constexpr int IDC_HAS_R = 1072;
inline constexpr int IDC_HAS_U = 1071;
inline constexpr int IDC_HAS_V = 1024;
inline constexpr int IDC_HAS_RUDDER = 1020;
inline constexpr int IDC_PRESENT = 1029;
// Also the value of IDC_DEVICE_ID_LABEL, which is in another dialog.
inline constexpr int IDC_OEM_TYPE = 1032;
inline constexpr int IDC_FLIGHT_YOKE = 1040;
inline constexpr int IDC_GAMEPAD = 1041;
inline constexpr int IDC_CAR_CONTROL = 1023;

// Gamepad Properties.
inline constexpr int IDC_AXES_TEXT = 1088;
inline constexpr int IDC_BUTTONS_TEXT = 1089;

// Joystick Properties.
inline constexpr int IDC_THROTTLE = 1046;
inline constexpr int IDC_POV_CONTROL = 1050;
inline constexpr int IDC_RUDDER = 1049;
inline constexpr int IDC_TOE_BRAKES = 1048;
// The three radio buttons run from 1042 to 1044 without a gap; functions that take a first and a
// last button, such as CheckRadioButton, need that.
inline constexpr int IDC_TWO_BUTTONS = 1042;
inline constexpr int IDC_FOUR_BUTTONS = 1043;
inline constexpr int IDC_OTHER_BUTTONS = 1044;
inline constexpr int IDC_BUTTON_COUNT = 1045;
inline constexpr int IDC_DEFAULT_SETTINGS = 1012;
inline constexpr int IDC_GENERATES_KEYSTROKES = 1051;

// The calibration wizard: template, controls and strings.
inline constexpr unsigned IDD_JOYSTICK_CALIBRATION = 1138;
inline constexpr int IDC_CAL_XY_LABEL = 1000;
inline constexpr int IDC_CAL_THROTTLE_LABEL = 1001;
inline constexpr int IDC_CAL_POV_LABEL = 1002;
inline constexpr int IDC_CAL_RUDDER_LABEL = 1006;
inline constexpr int IDC_CAL_LEFT_BRAKE_LABEL = 1007;
inline constexpr int IDC_CAL_RIGHT_BRAKE_LABEL = 1008;
// The icon and the product name have the same values as IDC_DEVICE_ICON and IDC_PRODUCT_NAME in
// the other dialogs.
inline constexpr int IDC_CAL_DEVICE_ICON = 1011;
inline constexpr int IDC_CAL_PRODUCT_NAME = 1025;
inline constexpr int IDC_CAL_POV = 1028;
inline constexpr int IDC_CAL_THROTTLE = 1046;
inline constexpr int IDC_CAL_RUDDER = 1049;
inline constexpr int IDC_CAL_LEFT_BRAKE = 1060;
inline constexpr int IDC_CAL_RIGHT_BRAKE = 1061;
inline constexpr int IDC_CAL_XY = 1062;
inline constexpr int IDC_CAL_INSTRUCTION = 1069;
inline constexpr int IDC_CAL_BACK = 1070;
// In Device Details 1071 and 1072 are the U and R axis boxes, so a handler for Next or Cancel must
// belong to the wizard alone.
inline constexpr int IDC_CAL_NEXT = 1071;
inline constexpr int IDC_CAL_CANCEL = 1072;
inline constexpr int IDC_CAL_GROUP = 1089;

inline constexpr unsigned IDS_CAL_CAPTION = 2001;
// The numbers jump from 4002 to 4010 and from 4014 to 4017, so do not step from one string to the
// next by adding 1.
inline constexpr unsigned IDS_CAL_STICK_CENTRE = 4000;
inline constexpr unsigned IDS_CAL_UPPER_LEFT = 4001;
inline constexpr unsigned IDS_CAL_LOWER_RIGHT = 4002;
inline constexpr unsigned IDS_CAL_CAR_CENTRE = 4010;
inline constexpr unsigned IDS_CAL_CAR_RANGE = 4011;
inline constexpr unsigned IDS_CAL_CAR_RECENTRE = 4012;
inline constexpr unsigned IDS_CAL_LEFT_BRAKE = 4013;
inline constexpr unsigned IDS_CAL_RIGHT_BRAKE = 4014;
inline constexpr unsigned IDS_CAL_THROTTLE = 4017;
inline constexpr unsigned IDS_CAL_RUDDER = 4018;
inline constexpr unsigned IDS_CAL_POV = 4019;
inline constexpr unsigned IDS_CAL_POSSESSIVE = 4201;
inline constexpr unsigned IDS_CAL_UP = 4217;
inline constexpr unsigned IDS_CAL_DOWN = 4218;
inline constexpr unsigned IDS_CAL_LEFT = 4219;
inline constexpr unsigned IDS_CAL_RIGHT = 4220;
inline constexpr unsigned IDS_CAL_DONE = 4403;
