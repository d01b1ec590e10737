/*
 * Checks the multimedia timer calls: the range they report, the counting of begun periods, the
 * refusal of bad requests, and when and on which thread callbacks run. A callback finds its
 * recorder through the user argument, which carries the recorder's address, and the test waits on
 * or reads that recorder. Tests without a ManualClock run in real time; those that create one move
 * time with Advance and can expect exact counts. Recorders live on the test's stack, so a periodic
 * timer has to be killed before its test returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/timer/ManualClock.h"
#include "platform/timer/Timer.h"

using namespace std::chrono_literals;

namespace {
// Records the calls of one or more timers, with the threads they ran on.
class CallLog {
public:
    static void Callback(UINT timerId, UINT /*msg*/, DWORD_PTR user, DWORD_PTR /*dw1*/,
                         DWORD_PTR /*dw2*/) {
        reinterpret_cast<CallLog*>(user)->Add(timerId);
    }

    DWORD_PTR User() { return reinterpret_cast<DWORD_PTR>(this); }

    // Runs on the thread that calls back while the test reads from its own, hence the lock around
    // both containers.
    void Add(UINT timerId) {
        std::lock_guard lock(mutex);
        calls.push_back(timerId);
        threads.insert(std::this_thread::get_id());
        changed.notify_all();
    }

    // Asks for at least `count` calls, not exactly that many, since a periodic timer may add more
    // before the waiter wakes. Returns false after ten seconds, so a timer that does not run fails
    // the test instead of hanging it.
    bool WaitFor(std::size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 10s, [&] { return calls.size() >= count; });
    }

    // Returns a copy made under the lock, so the test can compare it while a timer goes on adding
    // calls.
    std::vector<UINT> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }

    // Being a set, its size is the number of different threads that called back.
    std::set<std::thread::id> Threads() {
        std::lock_guard lock(mutex);
        return threads;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<UINT> calls;
    std::set<std::thread::id> threads;
};

// A one-time signal between the test and a callback.
class Latch {
public:
    // The flag stays set, so a Wait that starts after Open returns at once, and opening again
    // changes nothing.
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        opened.notify_all();
    }
    bool Wait() {
        std::unique_lock lock(mutex);
        return opened.wait_for(lock, 10s, [&] { return open; });
    }

private:
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
};
}  // namespace

TEST(TimerCaps, AnswersRangeAndChecksTheRecord) {
    TIMECAPS caps{};
    ASSERT_EQ(timeGetDevCaps(&caps, sizeof caps), TIMERR_NOERROR);
    EXPECT_GE(caps.wPeriodMin, 1u);
    EXPECT_GE(caps.wPeriodMax, 1000u);
    // One byte less than the record is refused for its size; the null pointer below comes with the
    // right size, so the pointer alone is the cause there.
    EXPECT_EQ(timeGetDevCaps(&caps, sizeof caps - 1), TIMERR_STRUCT);
    EXPECT_EQ(timeGetDevCaps(nullptr, sizeof caps), TIMERR_NOCANDO);
}

// Period 7 is begun twice and so can be ended twice, whatever happens to period 9 in between. The
// upper bound is part of the range: wPeriodMax can be begun, wPeriodMax + 1 and 0 cannot.
TEST(TimerPeriod, BeginsAndEndsAreCountedPerPeriod) {
    TIMECAPS caps{};
    ASSERT_EQ(timeGetDevCaps(&caps, sizeof caps), TIMERR_NOERROR);
    EXPECT_EQ(timeEndPeriod(7), TIMERR_NOCANDO);  // never begun
    EXPECT_EQ(timeBeginPeriod(7), TIMERR_NOERROR);
    EXPECT_EQ(timeBeginPeriod(7), TIMERR_NOERROR);
    EXPECT_EQ(timeBeginPeriod(9), TIMERR_NOERROR);
    EXPECT_EQ(timeEndPeriod(7), TIMERR_NOERROR);
    EXPECT_EQ(timeEndPeriod(7), TIMERR_NOERROR);
    EXPECT_EQ(timeEndPeriod(7), TIMERR_NOCANDO);  // the 9 does not cover a third end of 7
    EXPECT_EQ(timeEndPeriod(9), TIMERR_NOERROR);
    EXPECT_EQ(timeBeginPeriod(0), TIMERR_NOCANDO);
    EXPECT_EQ(timeBeginPeriod(caps.wPeriodMax + 1), TIMERR_NOCANDO);
    EXPECT_EQ(timeBeginPeriod(caps.wPeriodMax), TIMERR_NOERROR);
    EXPECT_EQ(timeEndPeriod(caps.wPeriodMax), TIMERR_NOERROR);
}

TEST(TimerEvent, RefusesBadRequestsAndUnknownIds) {
    TIMECAPS caps{};
    ASSERT_EQ(timeGetDevCaps(&caps, sizeof caps), TIMERR_NOERROR);
    CallLog log;
    struct Case {
        UINT delay;
        LPTIMECALLBACK callback;
        UINT event;
    };
    // Each row has one thing wrong: no callback, a delay of 0, a delay one above the maximum, or
    // the event value 0x10. The rest of the row is valid, so the refusal can only come from that
    // one thing. An id of 0 means that no timer was set.
    const Case cases[] = {
        {10, nullptr, TIME_PERIODIC},
        {0, CallLog::Callback, TIME_PERIODIC},
        {caps.wPeriodMax + 1, CallLog::Callback, TIME_ONESHOT},
        {10, CallLog::Callback, 0x10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(timeSetEvent(c.delay, 1, c.callback, log.User(), c.event), 0u)
            << "delay " << c.delay << " event " << c.event;
    }
    EXPECT_EQ(timeKillEvent(0), MMSYSERR_INVALPARAM);
    EXPECT_EQ(timeKillEvent(123456), MMSYSERR_INVALPARAM);
}

TEST(TimerEvent, PeriodicRunsRepeatedlyOnTheServiceThreadUntilKilled) {
    CallLog log;
    UINT id = timeSetEvent(2, 1, CallLog::Callback, log.User(), TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    // Three calls, where one would also fit a one-shot timer.
    ASSERT_TRUE(log.WaitFor(3));
    ASSERT_EQ(timeKillEvent(id), TIMERR_NOERROR);
    // Copied after the kill has returned, so calls that ran between the wait and the kill are
    // included. The sleep that follows is ten periods of 2 ms, time enough for a timer still alive
    // to add to the list.
    std::vector<UINT> atKill = log.Calls();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(log.Calls(), atKill);  // nothing starts after the kill
    // Builds a list of the same length filled with the id, so every call must have been given the
    // id that timeSetEvent returned.
    EXPECT_EQ(atKill, std::vector<UINT>(atKill.size(), id));
    std::set<std::thread::id> threads = log.Threads();
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
    EXPECT_EQ(timeKillEvent(id), MMSYSERR_INVALPARAM);
}

namespace {
// Holds a callback at a known point: it opens `entered` on arrival and then waits until the test
// opens `release`. `finished` is set as the last step, which lets the test tell a callback that
// has ended from one merely let go.
struct BlockingCallback {
    Latch entered;
    Latch release;
    std::atomic<int> calls{0};
    std::atomic<bool> finished{false};

    static void Callback(UINT /*timerId*/, UINT /*msg*/, DWORD_PTR user, DWORD_PTR /*dw1*/,
                         DWORD_PTR /*dw2*/) {
        auto* self = reinterpret_cast<BlockingCallback*>(user);
        ++self->calls;
        self->entered.Open();
        self->release.Wait();
        // Leaves a gap between the release and the end, so a kill that returned as soon as the
        // callback was let go would still find `finished` false.
        std::this_thread::sleep_for(5ms);
        self->finished = true;
    }
};
}  // namespace

// The kill has to block until the callback ends, so the test's own thread cannot release it and a
// second thread does. Its 30 ms pause lets the kill begin while the callback is still held.
TEST(TimerEvent, KillWaitsForTheRunningCallback) {
    BlockingCallback callback;
    UINT id = timeSetEvent(1, 1, BlockingCallback::Callback, reinterpret_cast<DWORD_PTR>(&callback),
                           TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(callback.entered.Wait());
    std::thread releaser([&] {
        std::this_thread::sleep_for(30ms);
        callback.release.Open();
    });
    EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
    EXPECT_TRUE(callback.finished);
    releaser.join();
    std::this_thread::sleep_for(10ms);
    // Still one call, although the 10 ms sleep covers ten periods of 1 ms.
    EXPECT_EQ(callback.calls, 1);
}

namespace {
struct SelfKillingCallback {
    std::atomic<UINT> id{0};
    std::atomic<int> calls{0};
    // Starts with all bits set, so a kill that was not reached cannot pass for TIMERR_NOERROR,
    // which is 0.
    std::atomic<MMRESULT> killResult{~0u};

    static void Callback(UINT timerId, UINT /*msg*/, DWORD_PTR user, DWORD_PTR /*dw1*/,
                         DWORD_PTR /*dw2*/) {
        auto* self = reinterpret_cast<SelfKillingCallback*>(user);
        ++self->calls;
        self->killResult = timeKillEvent(timerId);
    }
};
}  // namespace

// Advancing 100 ms covers ten periods of 10 ms, yet only the first may call back, as it kills the
// timer. A kill that waited here for the running callback would wait for itself and not return.
TEST(TimerEvent, KillFromInsideItsCallbackStopsIt) {
    ManualClock clock;
    SelfKillingCallback callback;
    UINT id = timeSetEvent(10, 1, SelfKillingCallback::Callback,
                           reinterpret_cast<DWORD_PTR>(&callback), TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    clock.Advance(100);
    EXPECT_EQ(callback.calls, 1);
    EXPECT_EQ(callback.killResult, TIMERR_NOERROR);
    EXPECT_EQ(timeKillEvent(id), MMSYSERR_INVALPARAM);
}

TEST(TimerEvent, CallbackThatThrowsIsReportedAndTheTimerRunsOn) {
    ManualClock clock;
    // Static because a lambda that captures nothing is needed to become a plain function pointer.
    // The assignment below resets it in case the test is repeated in one process.
    static int calls = 0;
    calls = 0;
    const MMRESULT id = timeSetEvent(
        10, 1,
        [](UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
            ++calls;
            throw std::runtime_error("stick unplugged");
        },
        0, TIME_PERIODIC);
    ASSERT_NE(id, 0u);
    ::testing::internal::CaptureStderr();
    clock.Advance(10);
    // The second period shows that the timer outlived the exception of the first.
    clock.Advance(10);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(calls, 2);
    EXPECT_NE(errors.find("a timer callback: stick unplugged"), std::string::npos) << errors;
    EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
}

// Up to 140 ms, fast is due at 30, 60, 90 and 120, slow at 50 and 100, and once at 70, which gives
// the order expected below. At 150 ms fast and slow fall due together, so from there on only the
// counts are checked: 1140 / 30 is 38 and 1140 / 50, rounded down, is 22.
TEST(ManualClockTest, RunsDueCallbacksInOrderBeforeAdvanceReturns) {
    ManualClock clock;
    CallLog log;
    UINT fast = timeSetEvent(30, 1, CallLog::Callback, log.User(), TIME_PERIODIC);
    UINT slow = timeSetEvent(50, 1, CallLog::Callback, log.User(), TIME_PERIODIC);
    UINT once = timeSetEvent(70, 1, CallLog::Callback, log.User(), TIME_ONESHOT);
    ASSERT_NE(fast, 0u);
    ASSERT_NE(slow, 0u);
    ASSERT_NE(once, 0u);

    clock.Advance(0);
    // One millisecond short of the first due time, so the next Advance(1) has to bring exactly one
    // call.
    clock.Advance(29);
    EXPECT_TRUE(log.Calls().empty());
    clock.Advance(1);
    EXPECT_EQ(log.Calls(), (std::vector<UINT>{fast}));
    clock.Advance(110);  // to 140 ms
    EXPECT_EQ(log.Calls(), (std::vector<UINT>{fast, slow, fast, once, fast, slow, fast}));
    clock.Advance(1000);  // to 1140 ms: 38 calls of fast in all, 22 of slow, one of once
    std::vector<UINT> calls = log.Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), fast), 38);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), slow), 22);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), once), 1);
    EXPECT_EQ(timeKillEvent(once), MMSYSERR_INVALPARAM);  // a one-shot is gone once it ran
    EXPECT_EQ(timeKillEvent(fast), TIMERR_NOERROR);
    EXPECT_EQ(timeKillEvent(slow), TIMERR_NOERROR);
    clock.Advance(1000);
    EXPECT_EQ(log.Calls().size(), calls.size());
    ASSERT_EQ(log.Threads().size(), 1u);
    // The callbacks ran on another thread, so Advance has to wait for them there before it
    // returns.
    EXPECT_NE(*log.Threads().begin(), std::this_thread::get_id());
}

// Of the 20 ms, 19 pass by Advance. When the inner scope ends and the manual clock goes, the
// remaining millisecond runs in real time and the one-shot calls back.
TEST(ManualClockTest, TimersKeepTheirRemainingTimeWhenTheRealClockReturns) {
    CallLog log;
    UINT id = 0;
    {
        ManualClock clock;
        id = timeSetEvent(20, 1, CallLog::Callback, log.User(), TIME_ONESHOT);
        ASSERT_NE(id, 0u);
        clock.Advance(19);
        // Twice the timer's whole delay, so a timer that followed real time would have run by now.
        std::this_thread::sleep_for(40ms);
        EXPECT_TRUE(log.Calls().empty());  // real time does not count
    }
    ASSERT_TRUE(log.WaitFor(1));
    EXPECT_EQ(log.Calls(), std::vector<UINT>{id});
}
