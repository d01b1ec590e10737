/*
 * Drives periodic requests from a multimedia timer to a window. Tick runs on the timer's thread
 * and sets requestPending as it posts; the window's handler clears it through RequestDelivered,
 * which lets a later tick post again.
 */
#include "platform/ui/SamplingTimer.h"

#include <algorithm>

#include "platform/timer/Timer.h"
#include "platform/ui/WindowApi.h"

CSamplingTimer::~CSamplingTimer() {
    Stop();
    EndPeriod();
}

void CSamplingTimer::BeginPeriod() {
    if (periodBegun) {
        return;
    }
    TIMECAPS caps{};
    resolution = 1;
    if (timeGetDevCaps(&caps, sizeof caps) == TIMERR_NOERROR) {
        // The lower bound is raised to 1, so a reported minimum of 0 gives 1 ms and a minimum of 5
        // gives 5 ms.
        resolution = std::min(std::max(caps.wPeriodMin, 1u), caps.wPeriodMax);
    }
    timeBeginPeriod(resolution);
    periodBegun = true;
}

void CSamplingTimer::EndPeriod() {
    if (periodBegun) {
        periodBegun = false;
        timeEndPeriod(resolution);
    }
}

bool CSamplingTimer::Start(HWND target, UINT periodMs) {
    // Both fields are set before the timer exists, because the first tick may come before
    // timeSetEvent returns. A flag left from an earlier run would keep the new timer silent.
    requestPending = false;
    requestTarget = target;
    const MMRESULT id = timeSetEvent(periodMs, resolution, &CSamplingTimer::Tick,
                                     reinterpret_cast<DWORD_PTR>(this), TIME_PERIODIC);
    if (id == 0) {
        requestTarget = nullptr;
        return false;
    }
    timerId = id;
    return true;
}

void CSamplingTimer::Stop() {
    if (timerId != 0) {
        // Cleared first: a tick already running posts to no window.
        requestTarget = nullptr;
        timeKillEvent(timerId);
    }
    timerId = 0;
}

void CSamplingTimer::Tick(UINT /*timerId*/, UINT /*msg*/, DWORD_PTR user, DWORD_PTR /*dw1*/,
                          DWORD_PTR /*dw2*/) {
    auto* self = reinterpret_cast<CSamplingTimer*>(user);
    const HWND target = self->requestTarget.load();
    // The exchange tests and claims the flag in one step.
    if (target != nullptr && !self->requestPending.exchange(true)) {
        // A message that was not posted reaches no handler, so the flag has to be released here.
        if (!::PostMessage(target, self->requestMessage, 0, 0)) {
            self->requestPending = false;
        }
    }
}
