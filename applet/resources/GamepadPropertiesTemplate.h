/*
 * Lays out a short report on a gamepad, its name and one line each for axes and buttons, with OK
 * as the only button.
 */
#pragma once
// Dialog template 1139: Gamepad Properties.

#include "applet/resources/ResourceIds.h"
#include "platform/ui/DialogTemplate.h"

// The two property lines have identifiers of their own, so code can set them; the sentence above
// them uses the shared IDC_STATIC.
inline constexpr DialogControl gamepadPropertiesControls[] = {
    rc::LText("The selected gamepad has the following properties:", IDC_STATIC, 7, 34, 191, 10),
    rc::DefPushButton("OK", IDOK, 193, 109, 50, 14),
    rc::Icon(IDI_GAMEPAD_DEVICE, IDC_DEVICE_ICON, 7, 7, 20, 20),
    rc::LText("Product name", IDC_PRODUCT_NAME, 36, 7, 207, 12, SS_NOPREFIX),
    rc::LText("4 Axes (X, Y, Z, R)", IDC_AXES_TEXT, 30, 55, 183, 10),
    rc::LText("n Buttons", IDC_BUTTONS_TEXT, 30, 72, 183, 10),
};

inline constexpr DialogTemplate gamepadPropertiesTemplate =
    rc::Dialog(IDD_GAMEPAD_PROPERTIES, "Gamepad Properties", 250, 130, rc::modalFrameWithHelp,
               gamepadPropertiesControls);
