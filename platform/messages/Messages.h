#pragma once
// Registered window messages: the same number for the same name in every process.

#include "platform/base/WinTypes.h"

// 0xC000..0xFFFF for a name (case-insensitive, as on Windows); 0 for an empty or null name.
UINT RegisterWindowMessageA(LPCSTR name);
