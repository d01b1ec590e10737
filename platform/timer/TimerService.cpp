/*
 * Runs timers on one thread that sleeps until the earliest is due, calls it with the mutex
 * released, and looks again. The other methods change the shared state under that mutex and wake
 * the thread through wake; Kill and AdvanceManualClock wait on finished for its answer. Methods
 * ending in Locked expect the mutex to be held. In manual mode time moves only as far as
 * manualTarget, and the same loop steps through the due timers up to it.
 */
#include "platform/timer/TimerService.h"

#include <algorithm>
#include <system_error>

#include "platform/base/Fault.h"

TimerService& TimerService::Instance() {
    static TimerService service;
    return service;
}

TimerService::TimerService() {
    try {
        thread = std::thread(&TimerService::Run, this);
    } catch (const std::system_error&) {
        // Without its thread the service makes no timers; timeSetEvent answers 0.
    }
}

TimerService::~TimerService() {
    {
        // Set under the lock so that the thread cannot miss it between testing stopping and
        // starting to wait.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    if (thread.joinable()) {
        thread.join();
    }
}

UINT TimerService::Add(UINT delayMs, LPTIMECALLBACK callback, DWORD_PTR user, bool periodic) {
    std::lock_guard lock(mutex);
    if (!thread.joinable()) {
        return 0;
    }
    Entry entry;
    entry.period = std::chrono::milliseconds(delayMs);
    entry.callback = callback;
    entry.user = user;
    entry.periodic = periodic;
    // Counted on whichever clock is in use; SetManualClock shifts it when the clock changes.
    entry.due = NowLocked() + entry.period;
    UINT id = NextIdLocked();
    timers.emplace(id, entry);
    // The new timer may be due before the one the thread is sleeping for.
    wake.notify_one();
    return id;
}

MMRESULT TimerService::Kill(UINT timerId) {
    std::unique_lock lock(mutex);
    auto timer = timers.find(timerId);
    if (timer == timers.end()) {
        return MMSYSERR_INVALPARAM;
    }
    // A timer already killed from its own callback stays in the map until that callback returns,
    // but no longer counts as live.
    MMRESULT result = timer->second.dead ? MMSYSERR_INVALPARAM : TIMERR_NOERROR;
    if (runningId != timerId) {
        timers.erase(timer);
        return result;
    }
    // Its callback is running: the service thread drops it when the callback returns. From
    // inside that callback there is nothing to wait for.
    timer->second.dead = true;
    if (std::this_thread::get_id() != thread.get_id()) {
        finished.wait(lock, [&] { return runningId != timerId; });
    }
    return result;
}

void TimerService::SetManualClock(bool useManual) {
    std::lock_guard lock(mutex);
    if (manual == useManual) {
        return;
    }
    // Both readings are needed because the clocks have unrelated origins. A timer due at 1000 ms,
    // with before at 940 and after at 0, becomes due at 60: still 60 ms away.
    Ticks before = NowLocked();
    manual = useManual;
    Ticks after = NowLocked();
    for (auto& [id, entry] : timers) {
        entry.due = entry.due - before + after;
    }
    manualTarget = manualNow;  // an advance cut short by the switch is not resumed later
    // Releases threads waiting in AdvanceManualClock, whose advances will not be completed now.
    advancesDone = advancesRequested;
    finished.notify_all();
    wake.notify_one();
}

void TimerService::AdvanceManualClock(DWORD ms) {
    std::unique_lock lock(mutex);
    // From a callback the advance would wait for itself.
    if (!manual || !thread.joinable() || std::this_thread::get_id() == thread.get_id()) {
        return;
    }
    manualTarget += std::chrono::milliseconds(ms);
    // Each advance takes a number, so with several callers each waits until the thread has reached
    // its own request or a later one.
    unsigned long ticket = ++advancesRequested;
    wake.notify_one();
    finished.wait(lock, [&] { return advancesDone >= ticket || !manual; });
}

void TimerService::Run() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        auto next = EarliestLocked();
        if (manual) {
            // Timers up to the target fire one by one, in order of due time. After each the loop
            // searches again, since a callback may have added or killed timers.
            if (next != timers.end() && next->second.due <= manualTarget) {
                // The clock stands at the timer's due time during its callback, so a timer added
                // there counts from that moment. It never moves backwards.
                manualNow = std::max(manualNow, next->second.due);
                FireLocked(lock, next);
                continue;
            }
            manualNow = manualTarget;
            if (advancesDone != advancesRequested) {
                advancesDone = advancesRequested;
                finished.notify_all();
            }
            // No condition is needed with the waits in this loop: after any wake-up, even a
            // spurious one, the state is examined afresh.
            wake.wait(lock);
            continue;
        }
        if (next == timers.end()) {
            wake.wait(lock);
            continue;
        }
        if (next->second.due > NowLocked()) {
            using Clock = std::chrono::steady_clock;
            wake.wait_until(
                lock,
                Clock::time_point(std::chrono::duration_cast<Clock::duration>(next->second.due)));
            continue;
        }
        FireLocked(lock, next);
    }
}

TimerService::Ticks TimerService::NowLocked() const {
    if (manual) {
        return manualNow;
    }
    return std::chrono::steady_clock::now().time_since_epoch();
}

std::map<UINT, TimerService::Entry>::iterator TimerService::EarliestLocked() {
    // Gives end() for an empty map, which Run tests before using the result.
    return std::min_element(timers.begin(), timers.end(), [](const auto& a, const auto& b) {
        return a.second.due < b.second.due;
    });
}

void TimerService::FireLocked(std::unique_lock<std::mutex>& lock,
                              std::map<UINT, Entry>::iterator timer) {
    UINT id = timer->first;
    Entry& entry = timer->second;
    LPTIMECALLBACK callback = entry.callback;
    DWORD_PTR user = entry.user;
    if (entry.periodic) {
        // The next call is due one period after this one was due, so the rate does not drift
        // with the callback's run time; periods already missed are skipped, not made up.
        entry.due += entry.period;
        Ticks now = NowLocked();
        if (entry.due <= now) {
            // With a period of 50, a call due at 100 but started at 230 first moves to 150. As 80
            // / 50 + 1 is 2, it then moves by 100 to 250, the first multiple after now.
            entry.due += ((now - entry.due) / entry.period + 1) * entry.period;
        }
    }
    bool periodic = entry.periodic;
    // Tells Kill that this entry may only be marked dead, not erased, while the callback runs.
    runningId = id;
    // The callback may itself set or kill timers, which would deadlock if the mutex were still
    // held.
    lock.unlock();
    CallGuarded("a timer callback", [&] { callback(id, 0, user, 0, 0); });
    lock.lock();
    runningId = 0;
    auto after = timers.find(id);
    // One-shot timers stay in the map during their callback and are dropped here, as are timers
    // killed meanwhile.
    if (after != timers.end() && (after->second.dead || !periodic)) {
        timers.erase(after);
    }
    finished.notify_all();
}

UINT TimerService::NextIdLocked() {
    do {
        ++lastId;
    } while (lastId == 0 || timers.contains(lastId));
    return lastId;
}
