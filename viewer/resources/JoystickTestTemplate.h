#pragma once
// Dialog template 137: the test panel as the viewer embeds it, a child panel without caption,
// border or OK button, and without the applet's keystroke display (its placeholder stays
// hidden).

#include "platform/ui/DialogTemplate.h"
#include "shared/testpanel/TestPanelTemplate.h"
#include "viewer/resources/ResourceIds.h"

inline constexpr TestPanelControlTable joystickTestControls = TestPanelControls({
    .deviceIcon = IDI_JOYSTICK,
    .axisLabels = {{{19, 40}, {75, 29}, {125, 45}, {189, 29}, {223, 29}, {257, 29}}},
    .buttonGroupY = 155,
    .buttonGroupHeight = 62,
    .indicatorWidth = 15,
    .indicatorHeight = 13,
    .okButton = false,
});

inline constexpr DialogTemplate joystickTestTemplate =
    rc::Dialog(IDD_JOYSTICK_TEST_PANEL, "", 315, 231, rc::childPanel, joystickTestControls.View());
