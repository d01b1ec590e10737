/*
 * Answers queries straight from the window table, while requests that change a window are checked
 * against the table and then posted to the UI thread.
 */
#include "platform/ui/DirectoryBridge.h"

#include "platform/ui/UiThread.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/Wnd.h"

namespace bcui {

std::vector<TopLevelWindow> DirectoryBridge::TopLevelWindows() {
    return WindowTable::Instance().TopLevelWindows();
}

bool DirectoryBridge::IsIconic(HWND window) {
    return WindowTable::Instance().IsIconic(window);
}

bool DirectoryBridge::Restore(HWND window) {
    // True means the request was queued, not carried out: the window may be gone when the lambda
    // runs. The handle is captured by value because the lambda outlives this call.
    return WindowTable::Instance().Contains(window) &&
           PostToUiThread([window] { ::ShowWindow(window, SW_RESTORE); });
}

bool DirectoryBridge::Minimize(HWND window) {
    return WindowTable::Instance().Contains(window) &&
           PostToUiThread([window] { ::ShowWindow(window, SW_MINIMIZE); });
}

bool DirectoryBridge::SetForeground(HWND window) {
    return WindowTable::Instance().Contains(window) &&
           PostToUiThread([window] { ::SetForegroundWindow(window); });
}

HWND DirectoryBridge::LastActivePopup(HWND window) {
    return WindowTable::Instance().LastActivePopup(window);
}

HWND DirectoryBridge::ActiveWindow() {
    return WindowTable::Instance().ActiveWindow();
}

}  // namespace bcui
