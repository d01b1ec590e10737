/*
 * Lays out a view of one device's flags as a constant table. Two small constexpr helpers turn a
 * shared corner into a box and its label, so each flag is one pair of calls. The template at the
 * end takes the finished table.
 */
#pragma once
// Dialog template 1134: Device Details.

#include "applet/resources/ResourceIds.h"
#include "platform/ui/DialogTemplate.h"

namespace device_details {
// A disabled three-state box and the label to its right.
constexpr DialogControl FlagBox(int id, short x, short y) {
    // Disabled keeps the user from changing the box, and the third state leaves room for a value
    // that is neither on nor off.
    return rc::Auto3State("", id, x, y, 8, 10).Disabled();
}
// Takes the box's own corner, not the label's: for 21, 41 the text starts at 33, 42, which is 4
// past the box's right edge at 29.
constexpr DialogControl FlagLabel(const char* text, short x, short y, short cx) {
    // Adding an int to a short gives an int, so the casts state the way back to short.
    return rc::LText(text, IDC_STATIC, static_cast<short>(x + 12), static_cast<short>(y + 1), cx,
                     8);
}
}  // namespace device_details

// A flag's box and label must be given the same corner, or they drift apart. SS_NOPREFIX shows an
// ampersand in a product name as it is instead of underlining the next letter.
inline constexpr DialogControl deviceDetailsControls[] = {
    rc::DefPushButton("OK", IDOK, 193, 129, 50, 14),
    rc::LText("Product name", IDC_PRODUCT_NAME, 40, 7, 203, 12, SS_NOPREFIX),
    rc::Icon(IDI_DEFAULT_DEVICE, IDC_DEVICE_ICON, 7, 7, 18, 20),
    rc::GroupBox("POV Hat", IDC_STATIC, 7, 28, 109, 47),
    rc::GroupBox("Additional Axes", IDC_STATIC, 7, 82, 109, 61),
    rc::GroupBox("Additional Information", IDC_STATIC, 125, 28, 118, 43),
    rc::GroupBox("Special Types", IDC_STATIC, 125, 77, 118, 47),
    device_details::FlagBox(IDC_HAS_POV, 21, 41),
    device_details::FlagLabel("Has POV Hat", 21, 41, 83),
    device_details::FlagBox(IDC_POV_IS_BUTTON_COMBOS, 21, 51),
    device_details::FlagLabel("POV is button combos", 21, 51, 83),
    device_details::FlagBox(IDC_POV_IS_POLLED, 21, 61),
    device_details::FlagLabel("POV is polled", 21, 61, 83),
    device_details::FlagBox(IDC_HAS_Z, 21, 94),
    device_details::FlagLabel("Z Axis", 21, 94, 83),
    device_details::FlagBox(IDC_HAS_R, 21, 106),
    device_details::FlagLabel("R Axis", 21, 106, 83),
    device_details::FlagBox(IDC_HAS_U, 21, 117),
    device_details::FlagLabel("U Axis", 21, 117, 83),
    device_details::FlagBox(IDC_HAS_V, 21, 128),
    device_details::FlagLabel("V Axis", 21, 128, 83),
    device_details::FlagBox(IDC_HAS_RUDDER, 133, 38),
    device_details::FlagLabel("Has Rudder", 133, 38, 95),
    device_details::FlagBox(IDC_PRESENT, 133, 48),
    device_details::FlagLabel("Present", 133, 48, 95),
    device_details::FlagBox(IDC_OEM_TYPE, 133, 58),
    device_details::FlagLabel("OEM Type", 133, 58, 95),
    device_details::FlagBox(IDC_FLIGHT_YOKE, 132, 89),
    device_details::FlagLabel("Flight Yoke", 132, 89, 95),
    device_details::FlagBox(IDC_GAMEPAD, 132, 99),
    device_details::FlagLabel("Gamepad", 132, 99, 95),
    device_details::FlagBox(IDC_CAR_CONTROL, 132, 110),
    device_details::FlagLabel("Car control", 132, 110, 95),
};

inline constexpr DialogTemplate deviceDetailsTemplate = rc::Dialog(
    IDD_DEVICE_DETAILS, "Device Details", 250, 150, rc::modalFrameWithHelp, deviceDetailsControls);
