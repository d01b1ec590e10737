#pragma once
// Window classes that system code registers for windows it paints itself (UI thread). A window of
// such a class keeps its own pixels: what device contexts draw stays on the screen, and WM_PAINT
// asks for the parts the platform needs drawn again. No class brush is supported: nothing is
// ever erased behind the window's own painting.

#include "platform/ui/GdiTypes.h"

struct WNDCLASSA {
    UINT style;  // CS_HREDRAW, CS_VREDRAW: the whole window is repainted when its size changes
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;  // null: the parent's cursor
    HBRUSH hbrBackground;
    LPCSTR lpszClassName;
};

// A nonzero atom; 0 when the name is empty or taken, or a background brush is asked for.
ATOM RegisterClassA(const WNDCLASSA* windowClass);
// TRUE and the class's record when the name is registered (case-insensitively).
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* windowClass);
