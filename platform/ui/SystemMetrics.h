#pragma once
// System metrics and colours the system asks for.

#include "platform/base/WinTypes.h"

using COLORREF = DWORD;
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;

inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;
inline constexpr int SM_SLOWMACHINE = 73;

inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_BTNFACE = 15;

// SM_CXEDGE and SM_CYEDGE: 2 (the 3-D border); SM_SLOWMACHINE: 1 when the environment
// variable BRINDLECRAFT_SLOW_MACHINE is 1, else 0; 0 for other indexes.
int GetSystemMetrics(int index);
// From the application's palette; UI thread.
COLORREF GetSysColor(int index);
