/*
 * Describes the window as a constant table of controls, which the template joins to a caption, a
 * size and a frame.
 */
#pragma once
// Dialog template 146: the controller list, the applet's main window.

#include "applet/resources/ResourceIds.h"
#include "platform/ui/DialogTemplate.h"

// The list and the right-hand buttons share a right edge at 253 (7 + 246 and 203 + 50), which
// leaves a margin of 7 in a width of 260. "&Device\nSelection" needs BS_MULTILINE to show its line
// break.
inline constexpr DialogControl controllerListControls[] = {
    rc::DefPushButton("Close", IDOK, 203, 119, 50, 14),
    rc::ListView(IDC_CONTROLLER_LIST, 7, 7, 246, 60,
                 LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP),
    rc::PushButton("&Calibrate", IDC_CALIBRATE, 203, 95, 50, 14),
    rc::PushButton("&Test", IDC_TEST, 203, 75, 50, 14),
    rc::Bitmap(IDB_BANNER, IDC_ABOUT_BANNER, 7, 105, 68, 28, SS_SUNKEN | SS_NOTIFY),
    rc::Icon(IDI_DEFAULT_DEVICE, IDC_DEVICE_ICON, 67, 76, 21, 20, SS_SUNKEN | SS_NOTIFY),
    rc::PushButton("&Device\nSelection", IDC_DEVICE_SELECTION, 7, 75, 51, 23, BS_MULTILINE),
};

inline constexpr DialogTemplate controllerListTemplate =
    rc::Dialog(IDD_CONTROLLER_LIST, "Brindlecraft Stickbay", 260, 140, rc::modalFrameWithHelp,
               controllerListControls);
