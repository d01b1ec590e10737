/*
 * Ties the timer service's manual mode to this object's lifetime and forwards each advance to the
 * service's one instance.
 */
#include "platform/timer/ManualClock.h"

#include "platform/timer/TimerService.h"

ManualClock::ManualClock() {
    TimerService::Instance().SetManualClock(true);
}

ManualClock::~ManualClock() {
    TimerService::Instance().SetManualClock(false);
}

void ManualClock::Advance(DWORD ms) {
    TimerService::Instance().AdvanceManualClock(ms);
}
