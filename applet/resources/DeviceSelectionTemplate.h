/*
 * Lays out, as constants, a choice of device ID among sixteen buttons and of controller in a list,
 * with IdButton taking each button's identifier from idButtonIds.
 */
#pragma once
// Dialog template 166: Device Selection.

#include "applet/resources/ResourceIds.h"
#include "platform/ui/DialogTemplate.h"

namespace device_selection {
// The index counts from 0 while the caption counts from 1: index 2 is "3" and gets identifier
// 1093. An index outside 0 to 15 fails to compile in the constexpr table below.
constexpr DialogControl IdButton(const char* text, int index, short x, short y) {
    DWORD style = BS_PUSHLIKE;
    // Only the first button opens a group, so the sixteen exclude one another; WS_GROUP on a later
    // one would split them into two sets.
    if (index == 0) {
        style |= WS_GROUP | WS_TABSTOP;
    }
    return rc::AutoRadioButton(text, idButtonIds[index], x, y, 14, 14, style);
}
}  // namespace device_selection

// The ID buttons form two rows of eight, 16 apart: index 15 is column 7 of the second row, so its
// x is 43 + 7 * 16 = 155.
inline constexpr DialogControl deviceSelectionControls[] = {
    rc::DefPushButton("OK", IDOK, 133, 179, 50, 14),
    rc::PushButton("Cancel", IDCANCEL, 65, 179, 50, 14),
    rc::LText("Select the controller you want to use.", IDC_STATIC, 7, 60, 146, 9),
    rc::LText("Select device ID: ", IDC_DEVICE_ID_LABEL, 43, 7, 76, 10),
    rc::ListBox(IDC_TYPE_LIST, 7, 73, 176, 100, LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP),
    rc::Icon(IDI_DEFAULT_DEVICE, IDC_DEVICE_ICON, 7, 7, 20, 20, SS_SUNKEN | SS_NOTIFY),
    device_selection::IdButton("1", 0, 43, 20),
    device_selection::IdButton("2", 1, 59, 20),
    device_selection::IdButton("3", 2, 75, 20),
    device_selection::IdButton("4", 3, 91, 20),
    device_selection::IdButton("5", 4, 107, 20),
    device_selection::IdButton("6", 5, 123, 20),
    device_selection::IdButton("7", 6, 139, 20),
    device_selection::IdButton("8", 7, 155, 20),
    device_selection::IdButton("9", 8, 43, 37),
    device_selection::IdButton("10", 9, 59, 37),
    device_selection::IdButton("11", 10, 75, 37),
    device_selection::IdButton("12", 11, 91, 37),
    device_selection::IdButton("13", 12, 107, 37),
    device_selection::IdButton("14", 13, 123, 37),
    device_selection::IdButton("15", 14, 139, 37),
    device_selection::IdButton("16", 15, 155, 37),
};

inline constexpr DialogTemplate deviceSelectionTemplate = rc::Dialog(
    IDD_DEVICE_SELECTION, "Device Selection", 190, 200, rc::modalFrame, deviceSelectionControls);
