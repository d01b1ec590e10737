#pragma once
// Announcements to every process of the user's session, the sender included, through the
// per-user runtime folder. The UI framework turns them into registered messages on top-level
// windows; GUI-free tools (joysim watch) subscribe directly.

#include <functional>
#include <memory>

#include "platform/base/WinTypes.h"

// Delivers (message, wParam, lParam) to every live subscription of every process.
// FALSE when the announcement could not be sent at all.
BOOL BroadcastRegisteredMessage(UINT message, WPARAM wParam, LPARAM lParam);

// While it lives, the handler receives each broadcast, on a background thread of its own.
// The destructor returns only when no handler call is running; it must not be destroyed
// from its own handler.
class BroadcastSubscription {
public:
    using Handler = std::function<void(UINT message, WPARAM wParam, LPARAM lParam)>;
    explicit BroadcastSubscription(Handler handler);
    ~BroadcastSubscription();
    BroadcastSubscription(const BroadcastSubscription&) = delete;
    BroadcastSubscription& operator=(const BroadcastSubscription&) = delete;

    // False when the runtime folder or the subscription's socket could not be made: nothing
    // will be received.
    bool Listening() const;

    class Impl;

private:
    std::unique_ptr<Impl> impl;
};
