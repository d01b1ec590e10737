#pragma once
// The Control Panel host's own resources. They are handed to its window directly and never
// registered, so that the applets' modules are the ones found by name and as current.

#include "platform/base/ResourceModule.h"

inline constexpr UINT IDD_CONTROL_PANEL = 100;
inline constexpr int IDC_APPLET_LIST = 1000;
inline constexpr int IDC_APPLET_INFO = 1001;

const ResourceModule& ControlResources();
