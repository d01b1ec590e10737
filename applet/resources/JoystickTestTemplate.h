/*
 * Gives the shared test panel's layout the applet's own icon, positions and OK button, and wraps
 * the resulting controls in a template.
 */
#pragma once
// Dialog template 135: the joystick test dialog as the applet shows it.

#include "applet/resources/ResourceIds.h"
#include "platform/ui/DialogTemplate.h"
#include "shared/testpanel/TestPanelTemplate.h"

// Designated initialisers must follow the order in which the members are declared. The button
// group ends at 154 + 60 = 214, within the dialog's height of 230.
inline constexpr TestPanelControlTable joystickTestControls = TestPanelControls({
    .deviceIcon = IDI_DEFAULT_DEVICE,
    .axisLabels = {{{15, 54}, {74, 37}, {124, 50}, {188, 30}, {222, 30}, {256, 30}}},
    .buttonGroupY = 154,
    .buttonGroupHeight = 60,
    .indicatorWidth = 10,
    .indicatorHeight = 9,
    .okButton = true,
});

inline constexpr DialogTemplate joystickTestTemplate =
    rc::Dialog(IDD_JOYSTICK_TEST, "Joystick Test", 300, 230, rc::modalFrameWithHelp,
               joystickTestControls.View());
