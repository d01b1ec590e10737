#pragma once
// The calling thread's last error code, as the platform's functions leave it.

#include "platform/base/WinTypes.h"

inline constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
inline constexpr DWORD ERROR_PROC_NOT_FOUND = 127;

DWORD GetLastError();
void SetLastError(DWORD code);
