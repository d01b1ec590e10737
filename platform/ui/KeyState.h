#pragma once
// The state of the modifier keys as of the key or mouse event being handled.

#include "platform/base/WinTypes.h"

// VK_SHIFT, VK_CONTROL, VK_MENU: the high bit is set while the key is down; 0 for other keys.
short GetKeyState(int virtualKey);
