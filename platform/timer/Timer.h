#pragma once
// Multimedia timers. Callbacks run on the timer service's own thread. After timeKillEvent
// returns, no callback of that timer starts, and one already running has finished (unless
// timeKillEvent was called from inside that callback).

#include "platform/base/WinTypes.h"

using MMRESULT = UINT;

struct TIMECAPS {
    UINT wPeriodMin;
    UINT wPeriodMax;
};

inline constexpr MMRESULT TIMERR_NOERROR = 0;
inline constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
inline constexpr MMRESULT TIMERR_BASE = 96;
inline constexpr MMRESULT TIMERR_NOCANDO = TIMERR_BASE + 1;
inline constexpr MMRESULT TIMERR_STRUCT = TIMERR_BASE + 33;

inline constexpr UINT TIME_ONESHOT = 0x0;
inline constexpr UINT TIME_PERIODIC = 0x1;

using LPTIMECALLBACK = void (*)(UINT timerId, UINT msg, DWORD_PTR user, DWORD_PTR dw1,
                                DWORD_PTR dw2);

MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT capsSize);
MMRESULT timeBeginPeriod(UINT period);
MMRESULT timeEndPeriod(UINT period);
// Returns the timer's identifier, or 0 when no timer could be made.
MMRESULT timeSetEvent(UINT delayMs, UINT resolutionMs, LPTIMECALLBACK callback, DWORD_PTR user,
                      UINT event);
// MMSYSERR_INVALPARAM for an identifier that names no live timer.
MMRESULT timeKillEvent(UINT timerId);
