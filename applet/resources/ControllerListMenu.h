/*
 * Builds the menu from constants in three layers: the items, a bar whose one entry "Controller"
 * opens them, and the template that joins that bar to its resource number.
 */
#pragma once
// Menu 135: the controller list's pop-up menu.

#include "applet/resources/ResourceIds.h"
#include "platform/ui/MenuTemplate.h"

inline constexpr MenuItem controllerListItems[] = {
    rc::MenuCommand("&More Info", ID_MORE_INFO),
    rc::MenuSeparator(),
    rc::MenuCommand("&Device Selection", ID_DEVICE_SELECTION),
    rc::MenuSeparator(),
    rc::MenuCommand("&Test", ID_TEST),
    rc::MenuCommand("&Calibrate", ID_CALIBRATE),
    rc::MenuCommand("&Properties", ID_PROPERTIES),
    rc::MenuSeparator(),
    rc::MenuCommand("Connection &Help", ID_CONNECTION_HELP),
};
// The pop-up itself is entry 0 of this bar.
inline constexpr MenuItem controllerListBar[] = {rc::MenuPopup("Controller", controllerListItems)};
inline constexpr MenuTemplate controllerListMenu = rc::Menu(IDR_CONTROLLER_MENU, controllerListBar);
