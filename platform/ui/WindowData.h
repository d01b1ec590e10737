#pragma once
// What the framework keeps about a window of this process besides its widget: the values it
// was created with and those the widget has no place for. Held by the window table, one per
// window; UI thread only.

#include <string>

#include "platform/base/WinTypes.h"

struct HBITMAP__;
using HBITMAP = HBITMAP__*;

namespace bcui {

struct WindowData {
    int controlId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    // The text as created or last set, mnemonic markers kept (statics show it without them).
    std::string text;
    // Dialogs: the base units of the dialog font, in pixels.
    int baseUnitX = 0;
    int baseUnitY = 0;
    // Handlers of this window now running (DestroyWindow defers while one is).
    int dispatchDepth = 0;
    // EnableToolTips: the window's controls ask it for their tooltip texts.
    bool toolTips = false;
    // Statics: the icon or bitmap handle last set, as the caller gave it.
    HICON icon = nullptr;
    HBITMAP bitmap = nullptr;
    // Child windows: whether the window itself is shown (WM_SHOWWINDOW was last sent for it).
    bool shown = false;
};

}  // namespace bcui
