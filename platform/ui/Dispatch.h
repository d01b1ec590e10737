#pragma once
// How the framework runs a window's code when Qt calls in (messages, notifications, a view's
// drawing, the frame's idle update): behind the exception barrier, with the window marked as
// inside its own handler meanwhile, so that DestroyWindow called from there defers deleting
// the widget until the handler and the toolkit code around it are done. A control that
// notifies its parent (or itself, by reflection) is the window marked: its own Qt code is on
// the stack until the notification returns. UI thread only.

#include <utility>

#include "platform/base/Fault.h"
#include "platform/ui/WindowTable.h"

namespace bcui {

template <typename Call>
void DispatchGuarded(HWND window, Call&& call) {
    WindowTable& table = WindowTable::Instance();
    if (WindowData* data = table.Data(window)) {
        ++data->dispatchDepth;
    }
    CallGuarded("a window's message handler", std::forward<Call>(call));
    // The record is gone when the handler destroyed the window at once.
    if (WindowData* data = table.Data(window)) {
        --data->dispatchDepth;
    }
}

}  // namespace bcui
