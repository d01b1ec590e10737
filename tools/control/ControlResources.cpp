/*
 * Lays out the host window as constant data, an icon list above one line of text, and wraps it in
 * the resource module that the window's constructor passes on.
 */
#include "tools/control/ControlResources.h"

#include "platform/ui/DialogTemplate.h"

namespace {
// SS_NOPREFIX shows an '&' in an applet's description as it is.
inline constexpr DialogControl controlPanelControls[] = {
    rc::ListView(
        IDC_APPLET_LIST, 7, 7, 246, 128,
        LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_AUTOARRANGE | WS_BORDER | WS_TABSTOP),
    rc::LText("", IDC_APPLET_INFO, 7, 141, 246, 10, SS_NOPREFIX),
};
inline constexpr DialogTemplate controlPanel =
    rc::Dialog(IDD_CONTROL_PANEL, "Control Panel", 260, 157,
               WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, controlPanelControls);

const DialogTemplate* const dialogs[] = {&controlPanel};

const ResourceModule module = {
    "control", nullptr, 0, dialogs, 1, nullptr, 0, nullptr,
};
}  // namespace

const ResourceModule& ControlResources() {
    return module;
}
