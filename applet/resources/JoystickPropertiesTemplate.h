/*
 * Lays out the form for a joystick's settings: check boxes for the optional controls and
 * keystrokes, and three radio buttons for the number of buttons. Boxes and radio buttons have
 * empty captions, and Label adds the text beside them. The order of the table matters, since a
 * group runs from one WS_GROUP to the next.
 */
#pragma once
// Dialog template 1137: Joystick Properties.

#include "applet/resources/ResourceIds.h"
#include "platform/ui/DialogTemplate.h"

namespace joystick_properties {
// The label to the right of a box or radio button. It starts no group, so the radio buttons
// it sits among stay one group.
constexpr DialogControl Label(const char* text, short x, short y, short cx) {
    // LTEXT in a resource script brings WS_GROUP with it, so the label is built through the
    // general call with SS_LEFT alone.
    return rc::Control("Static", text, IDC_STATIC, SS_LEFT, x, y, cx, 8);
}
}  // namespace joystick_properties

// The radio group opens at IDC_TWO_BUTTONS and is closed by WS_GROUP on the edit box. The third
// choice reads across three controls: the radio button at 151, the number at 167 to 187 and the
// word "Buttons" at 193.
inline constexpr DialogControl joystickPropertiesControls[] = {
    rc::LText("Product name", IDC_PRODUCT_NAME, 40, 7, 213, 12, SS_NOPREFIX),
    rc::Icon(IDI_DEFAULT_DEVICE, IDC_DEVICE_ICON, 7, 7, 18, 20),
    rc::GroupBox("Axes", IDC_STATIC, 7, 34, 120, 90),
    rc::AutoCheckBox("", IDC_THROTTLE, 20, 50, 8, 10),
    joystick_properties::Label("Throttle", 33, 50, 88),
    rc::AutoCheckBox("", IDC_POV_CONTROL, 20, 65, 8, 10),
    joystick_properties::Label("Point-of-view control", 33, 65, 88),
    rc::AutoCheckBox("", IDC_RUDDER, 20, 79, 8, 10),
    joystick_properties::Label("Rudder", 33, 80, 88),
    rc::AutoCheckBox("", IDC_TOE_BRAKES, 20, 95, 8, 10),
    joystick_properties::Label("Toe Brakes", 33, 95, 88),
    rc::GroupBox("Buttons", IDC_STATIC, 133, 34, 120, 65),
    rc::AutoRadioButton("", IDC_TWO_BUTTONS, 151, 50, 8, 8, WS_GROUP | WS_TABSTOP),
    rc::AutoRadioButton("", IDC_FOUR_BUTTONS, 151, 65, 8, 8),
    rc::AutoRadioButton("", IDC_OTHER_BUTTONS, 151, 80, 8, 8),
    joystick_properties::Label("2 Buttons", 165, 48, 80),
    joystick_properties::Label("4 Buttons", 165, 63, 80),
    rc::EditText(IDC_BUTTON_COUNT, 167, 77, 20, 12, ES_AUTOHSCROLL | WS_GROUP),
    joystick_properties::Label("Buttons", 193, 79, 50),
    rc::PushButton("Use Default Settings", IDC_DEFAULT_SETTINGS, 133, 110, 120, 14),
    rc::AutoCheckBox("", IDC_GENERATES_KEYSTROKES, 20, 135, 8, 8),
    joystick_properties::Label("Generates Keystrokes", 33, 135, 100),
    rc::PushButton("Cancel", IDCANCEL, 146, 140, 50, 14),
    rc::DefPushButton("OK", IDOK, 203, 140, 50, 14),
};

inline constexpr DialogTemplate joystickPropertiesTemplate =
    rc::Dialog(IDD_JOYSTICK_PROPERTIES, "Joystick Properties", 260, 161, rc::modalFrame,
               joystickPropertiesControls);
