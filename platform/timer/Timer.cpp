/*
 * Checks the arguments of the multimedia timer calls and passes accepted timers to TimerService,
 * which owns and runs them. The period calls are only counted here, under a lock of their own, so
 * that an end without a matching begin can be reported.
 */
#include "platform/timer/Timer.h"

#include <map>
#include <mutex>

#include "platform/timer/TimerService.h"

namespace {
constexpr UINT kPeriodMin = 1;
constexpr UINT kPeriodMax = 1000000;

bool InRange(UINT ms) {
    return ms >= kPeriodMin && ms <= kPeriodMax;
}

// timeBeginPeriod calls not yet ended, per period. The periods change nothing here: the
// service already runs at millisecond resolution.
struct PeriodCounts {
    // Guards begun, as the period calls may come from different threads.
    std::mutex mutex;
    // Holds no zero counts: timeEndPeriod erases a period when its last begin is ended.
    std::map<UINT, unsigned long> begun;
};

PeriodCounts& Periods() {
    // Built on first use, so calls made during static initialization find it ready.
    static PeriodCounts periods;
    return periods;
}
}  // namespace

MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT capsSize) {
    if (caps == nullptr) {
        return TIMERR_NOCANDO;
    }
    if (capsSize != sizeof(TIMECAPS)) {
        return TIMERR_STRUCT;
    }
    caps->wPeriodMin = kPeriodMin;
    caps->wPeriodMax = kPeriodMax;
    return TIMERR_NOERROR;
}

MMRESULT timeBeginPeriod(UINT period) {
    if (!InRange(period)) {
        return TIMERR_NOCANDO;
    }
    PeriodCounts& periods = Periods();
    std::lock_guard lock(periods.mutex);
    ++periods.begun[period];
    return TIMERR_NOERROR;
}

MMRESULT timeEndPeriod(UINT period) {
    PeriodCounts& periods = Periods();
    std::lock_guard lock(periods.mutex);
    auto count = periods.begun.find(period);
    // This also covers periods out of range, which timeBeginPeriod never stores.
    if (count == periods.begun.end()) {
        return TIMERR_NOCANDO;
    }
    if (--count->second == 0) {
        periods.begun.erase(count);
    }
    return TIMERR_NOERROR;
}

MMRESULT timeSetEvent(UINT delayMs, UINT /*resolutionMs*/, LPTIMECALLBACK callback, DWORD_PTR user,
                      UINT event) {
    // Flags other than TIME_PERIODIC are refused, not ignored. Refusing a delay of 0 also matters
    // to the service, which divides by a periodic timer's period when it skips missed calls.
    if (callback == nullptr || !InRange(delayMs) || (event & ~TIME_PERIODIC) != 0) {
        return 0;
    }
    return TimerService::Instance().Add(delayMs, callback, user, (event & TIME_PERIODIC) != 0);
}

MMRESULT timeKillEvent(UINT timerId) {
    return TimerService::Instance().Kill(timerId);
}
