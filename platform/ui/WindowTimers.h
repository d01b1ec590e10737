#pragma once
// Window timers over the multimedia timer service: each tick posts WM_TIMER to the window's
// thread unless the previous tick of the same timer is still queued.

#include "platform/base/WinTypes.h"

namespace bcui {

// UI thread. Replaces a timer with the same window and id. 0 when no timer could be made.
UINT_PTR StartWindowTimer(HWND window, UINT_PTR id, UINT elapseMs);
BOOL StopWindowTimer(HWND window, UINT_PTR id);
void StopWindowTimers(HWND window);

}  // namespace bcui
