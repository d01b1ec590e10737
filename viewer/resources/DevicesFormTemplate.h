/*
 * Lays out a child panel with a title, a subtitle, the logo and a short guide, all fixed at
 * compile time.
 */
#pragma once
// Dialog template 136: the title panel.

#include "platform/ui/DialogTemplate.h"
#include "viewer/resources/ResourceIds.h"

// The title and logo have ids of their own, so code can reach them; the other two texts share
// IDC_STATIC.
inline constexpr DialogControl devicesFormControls[] = {
    rc::LText("Brindlecraft Game Device Viewer", IDC_TITLE, 7, 7, 220, 14, SS_NOPREFIX),
    rc::LText("Joysticks as the driver sees them.", IDC_STATIC, 7, 25, 220, 9),
    rc::Bitmap(IDB_LOGO, IDC_LOGO, 7, 64, 68, 28, SS_SUNKEN),
    rc::LText("Pick a joystick in the tree to see its capabilities, live position and "
              "stored settings. Brindlecraft Stickbay changes them; this viewer only reads.",
              IDC_STATIC, 7, 104, 134, 44),
};

inline constexpr DialogTemplate devicesFormTemplate =
    rc::Dialog(IDD_DEVICES_FORM, "", 234, 169, rc::childPanel, devicesFormControls);
