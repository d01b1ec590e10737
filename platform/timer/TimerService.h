#pragma once
// The thread behind the time* functions: it keeps the live timers and runs their callbacks,
// one at a time, on its own thread, against the real clock or the manual test clock.

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/timer/Timer.h"

class TimerService {
public:
    static TimerService& Instance();

    ~TimerService();
    TimerService(const TimerService&) = delete;
    TimerService& operator=(const TimerService&) = delete;

    // The new timer's identifier, or 0 when the service cannot run.
    UINT Add(UINT delayMs, LPTIMECALLBACK callback, DWORD_PTR user, bool periodic);
    MMRESULT Kill(UINT timerId);

    // Switching keeps each timer's remaining time; the manual clock starts where it was left.
    void SetManualClock(bool manual);
    void AdvanceManualClock(DWORD ms);

private:
    TimerService();

    using Ticks = std::chrono::nanoseconds;

    struct Entry {
        Ticks period{};
        LPTIMECALLBACK callback = nullptr;
        DWORD_PTR user = 0;
        bool periodic = false;
        bool dead = false;
        Ticks due{};
    };

    void Run();
    Ticks NowLocked() const;
    std::map<UINT, Entry>::iterator EarliestLocked();
    void FireLocked(std::unique_lock<std::mutex>& lock, std::map<UINT, Entry>::iterator timer);
    UINT NextIdLocked();

    std::mutex mutex;
    std::condition_variable wake;      // the service thread: timers, clock or stop changed
    std::condition_variable finished;  // waiters: a callback or a manual advance finished
    std::map<UINT, Entry> timers;
    UINT lastId = 0;
    UINT runningId = 0;
    bool manual = false;
    Ticks manualNow{};
    Ticks manualTarget{};
    unsigned long advancesRequested = 0;
    unsigned long advancesDone = 0;
    bool stopping = false;
    std::thread thread;
};
