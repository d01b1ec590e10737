#pragma once
// CSamplingTimer: a periodic multimedia timer that asks a window's own thread for work. Each
// tick posts one private message to the window, never a second while the first is still on
// its way, so requests do not pile up behind a busy window. The owner begins the service's
// finest period before starting and ends it once; the destructor stops the timer and ends a
// period still begun, so no tick outlives the object.

#include <atomic>

#include "platform/base/WinTypes.h"

class CSamplingTimer {
public:
    explicit CSamplingTimer(UINT message) : requestMessage(message) {}
    ~CSamplingTimer();
    CSamplingTimer(const CSamplingTimer&) = delete;
    CSamplingTimer& operator=(const CSamplingTimer&) = delete;

    // Takes the finest resolution the service reports (1 ms when it cannot tell) and begins
    // that period, once.
    void BeginPeriod();
    // Ends the period BeginPeriod began; later calls do nothing.
    void EndPeriod();

    // UI thread. False when the service returned no timer; nothing is posted then.
    bool Start(HWND target, UINT periodMs);
    // UI thread. After it returns no tick posts any more.
    void Stop();
    // The window's handler of the message calls this first: the next tick may post again.
    void RequestDelivered() { requestPending = false; }

    UINT TimerId() const { return timerId; }
    UINT Resolution() const { return resolution; }

private:
    static void Tick(UINT timerId, UINT msg, DWORD_PTR user, DWORD_PTR dw1, DWORD_PTR dw2);

    const UINT requestMessage;
    UINT resolution = 0;
    bool periodBegun = false;
    UINT timerId = 0;
    // Only these cross to the timer thread.
    std::atomic<HWND> requestTarget{nullptr};
    std::atomic<bool> requestPending{false};
};
