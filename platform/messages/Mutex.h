#pragma once
// Named mutexes that span the processes of one user: a lock file in the per-user runtime
// folder, held from creation until the process ends. Enough for a single-instance rule;
// there is no waiting or releasing.

#include "platform/base/LastError.h"
#include "platform/base/WinTypes.h"

struct HANDLE__;
using HANDLE = HANDLE__*;

inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;

// A handle to the mutex `name` (never closed: it lives as long as the process). When another
// process, or an earlier call of this one, already holds it, the handle is still returned and
// GetLastError answers ERROR_ALREADY_EXISTS; otherwise 0. Null when the lock file cannot be
// made, or for an empty name or one with a slash.
HANDLE CreateMutexA(void* securityAttributes, BOOL initialOwner, LPCSTR name);
