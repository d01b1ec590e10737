#pragma once
// Numbers of the viewer's resources and controls.

inline constexpr unsigned IDR_MAINFRAME = 128;
inline constexpr unsigned IDB_TREE_IMAGES = 130;
inline constexpr unsigned IDD_FLAGS_BAR = 133;
inline constexpr unsigned IDD_CONFIG_BAR = 134;
inline constexpr unsigned IDB_LOGO = 135;
inline constexpr unsigned IDD_DEVICES_FORM = 136;
inline constexpr unsigned IDI_GAMEPAD = 140;
inline constexpr unsigned IDI_CAR_CONTROLLER = 144;
inline constexpr unsigned IDI_FLIGHT_YOKE = 145;
inline constexpr unsigned IDI_JOYSTICK = 146;

// The comma-separated row names of the record tables.
inline constexpr unsigned IDS_JOYSTICK_ROWS = 130;
inline constexpr unsigned IDS_CAPS_ROWS = 132;
inline constexpr unsigned IDS_POSITION_ROWS = 133;
inline constexpr unsigned IDS_CONFIG_ROWS = 134;

// The title panel.
inline constexpr int IDC_TITLE = 1047;
inline constexpr int IDC_LOGO = 1048;

// The flags bar: each request box's returned-flag box has the next id.
inline constexpr int IDC_POLL_ERROR = 1009;
inline constexpr int IDC_RETURNALL = 1003;

// The configuration bar.
inline constexpr int IDC_TYPE_TEXT = 1033;
