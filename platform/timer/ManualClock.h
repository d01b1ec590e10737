#pragma once
// The manual clock for tests. While a ManualClock lives, the timer service's time stands
// still: no callback runs until the test calls Advance, and Advance returns only after every
// callback that fell due within the advanced time has run on the timer thread, in the order
// they fell due (a periodic timer once for each period that ended). Timers keep their
// remaining time when the clock is switched, in either direction; destroying the
// ManualClock switches back to the real clock. One ManualClock at a time.
//
//     ManualClock clock;
//     UINT id = timeSetEvent(50, 1, Callback, 0, TIME_PERIODIC);
//     clock.Advance(150);  // Callback has run exactly three times

#include "platform/base/WinTypes.h"

class ManualClock {
public:
    ManualClock();
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    // Must not be called from a timer callback (it then does nothing).
    void Advance(DWORD ms);
};
