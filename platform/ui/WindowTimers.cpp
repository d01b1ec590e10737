/*
 * Turns periodic service timers into WM_TIMER messages on the UI thread. Tick sees only its Slot
 * and posts; Deliver then looks the timer up again by window and id and sends the message. The map
 * is for the UI thread alone, and the slot's queued flag is the state both sides write.
 */
#include "platform/ui/WindowTimers.h"

#include <atomic>
#include <map>
#include <memory>
#include <utility>

#include "platform/timer/Timer.h"
#include "platform/ui/UiThread.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/Wnd.h"

namespace bcui {
namespace {
// Held by pointer in the map because the timer service keeps its address.
struct Slot {
    HWND window = nullptr;
    UINT_PTR id = 0;
    UINT serviceId = 0;
    std::atomic<bool> queued{false};
};

using Key = std::pair<HWND, UINT_PTR>;

// UI thread only.
std::map<Key, std::unique_ptr<Slot>>& Slots() {
    static std::map<Key, std::unique_ptr<Slot>> slots;
    return slots;
}

void Deliver(HWND window, UINT_PTR id) {
    const auto found = Slots().find(Key(window, id));
    if (found == Slots().end()) {
        return;  // killed while the tick was queued
    }
    // Cleared before the handler runs, so a tick during a long handler can queue the next message.
    // The slot is not used afterwards, since the handler may stop its own timer.
    found->second->queued = false;
    if (CWnd* wnd = WindowTable::Instance().Wrapper(window)) {
        wnd->SendMessage(WM_TIMER, id, 0);
    }
}

void CALLBACK Tick(UINT /*timerId*/, UINT /*msg*/, DWORD_PTR user, DWORD_PTR /*dw1*/,
                   DWORD_PTR /*dw2*/) {
    Slot* slot = reinterpret_cast<Slot*>(user);
    if (slot->queued.exchange(true)) {
        return;
    }
    const HWND window = slot->window;
    const UINT_PTR id = slot->id;
    if (!PostToUiThread([window, id] { Deliver(window, id); })) {
        // Without this reset, one failed post would silence the timer for good.
        slot->queued = false;
    }
}

void Kill(std::map<Key, std::unique_ptr<Slot>>::iterator slot) {
    // After timeKillEvent no tick runs any more, so the slot can go.
    timeKillEvent(slot->second->serviceId);
    Slots().erase(slot);
}
}  // namespace

UINT_PTR StartWindowTimer(HWND window, UINT_PTR id, UINT elapseMs) {
    StopWindowTimer(window, id);
    auto slot = std::make_unique<Slot>();
    slot->window = window;
    slot->id = id;
    slot->serviceId = timeSetEvent(elapseMs == 0 ? 1 : elapseMs, 1, Tick,
                                   reinterpret_cast<DWORD_PTR>(slot.get()), TIME_PERIODIC);
    if (slot->serviceId == 0) {
        return 0;
    }
    // A tick may already have been posted by now, but Deliver cannot run until this UI-thread call
    // returns, so it finds the slot.
    Slots()[Key(window, id)] = std::move(slot);
    return id;
}

BOOL StopWindowTimer(HWND window, UINT_PTR id) {
    const auto found = Slots().find(Key(window, id));
    if (found == Slots().end()) {
        return FALSE;
    }
    Kill(found);
    return TRUE;
}

void StopWindowTimers(HWND window) {
    // Keys sort by window and then id, so a window's timers are adjacent, starting from id 0.
    for (auto it = Slots().lower_bound(Key(window, 0));
         it != Slots().end() && it->first.first == window;) {
        auto next = std::next(it);
        Kill(it);
        it = next;
    }
}

}  // namespace bcui
