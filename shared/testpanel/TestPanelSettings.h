#pragma once
// What the test dialog needs to know of the deliverable it runs in. The applet's dialog is a
// modal pop-up with its vendor texts, keystroke display and a 50 ms poll; the viewer's is a
// child panel polling every 40 ms that sets the joystick's threshold.

#include "shared/model/ModelSettings.h"

struct ResourceModule;

struct TestPanelSettings {
    ModelSettings model;              // the deliverable and its vendor type list
    const ResourceModule* resources;  // template, caption string, bitmaps and icons
};
