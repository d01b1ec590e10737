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
