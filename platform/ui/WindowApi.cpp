/*
 * Serves the platform's window calls by first asking, in most of them, whose handle it was given.
 * For a window of this process, messages run on the UI thread through the CWnd that the window
 * table supplies, while state is read from or set on its QWidget or the table. Handles of other
 * processes go to the Remote functions where a call supports them and otherwise give FALSE, 0 or
 * nullptr. The dialog-item calls make no such test and work on whatever widget WidgetFromHandle
 * yields, with null as failure.
 */
#include "platform/ui/WindowApi.h"

#include <QCursor>
#include <QWidget>

#include "platform/messages/WindowDirectory.h"
#include "platform/ui/ControlFactory.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/QtInterop.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiThread.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/Wnd.h"

namespace {
bool IsLocal(HWND window) {
    return window != nullptr && IsLocalWindowHandle(window);
}
}  // namespace

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLocal(window) || !bcui::WindowTable::Instance().Contains(window)) {
        return FALSE;
    }
    return bcui::PostToUiThread([window, message, wParam, lParam] {
        // The wrapper is looked up when the message runs, since the window may have been destroyed
        // while it was queued. The message is then dropped, although the caller was already told
        // it was posted.
        if (CWnd* wnd = bcui::WindowTable::Instance().Wrapper(window)) {
            bcui::DispatchGuarded(window, [&] { wnd->WindowProc(message, wParam, lParam); });
        }
    });
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLocal(window)) {
        return 0;
    }
    // Stays 0 when the window is unknown, so a caller cannot tell that from a handler that
    // returned 0.
    LRESULT result = 0;
    bcui::RunOnUiThread([&] {
        if (CWnd* wnd = bcui::WindowTable::Instance().Wrapper(window)) {
            bcui::DispatchGuarded(window,
                                  [&] { result = wnd->WindowProc(message, wParam, lParam); });
        }
    });
    return result;
}

BOOL IsWindow(HWND window) {
    return IsLocal(window) && bcui::WindowTable::Instance().Contains(window);
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
    // A null windowName finds nothing, even with a className; a null className accepts every
    // class.
    if (windowName == nullptr) {
        return nullptr;
    }
    for (const TopLevelWindow& window : bcui::WindowTable::Instance().TopLevelWindows()) {
        if (window.title == windowName && (className == nullptr || window.className == className)) {
            return window.window;
        }
    }
    return FindWindowAcrossProcesses(className, windowName);
}

BOOL IsIconic(HWND window) {
    if (!IsLocal(window)) {
        return window != nullptr && RemoteIsIconic(window);
    }
    QWidget* widget = WidgetFromHandle(window);
    return widget != nullptr && widget->isMinimized();
}

BOOL ShowWindow(HWND window, int command) {
    if (!IsLocal(window)) {
        // A null handle is turned into -1, which lands in the default case, so no Remote function
        // receives it.
        switch (window != nullptr ? command : -1) {
            case SW_RESTORE:
                return RemoteShowWindowRestore(window);
            case SW_MINIMIZE:
            case SW_SHOWMINIMIZED:
                return RemoteShowWindowMinimize(window);
            default:
                return FALSE;
        }
    }
    CWnd* wnd = CWnd::FromHandle(window);
    return wnd != nullptr && wnd->ShowWindow(command);
}

BOOL SetForegroundWindow(HWND window) {
    if (!IsLocal(window)) {
        return window != nullptr && RemoteSetForegroundWindow(window);
    }
    QWidget* widget = WidgetFromHandle(window);
    if (widget == nullptr) {
        return FALSE;
    }
    // window() is the top-level ancestor, so a child's handle brings forward the whole window it
    // sits in.
    widget->window()->raise();
    widget->window()->activateWindow();
    return TRUE;
}

HWND GetLastActivePopup(HWND window) {
    if (!IsLocal(window)) {
        return window != nullptr ? RemoteGetLastActivePopup(window) : nullptr;
    }
    return bcui::WindowTable::Instance().LastActivePopup(window);
}

HWND GetForegroundWindow() {
    return ForegroundWindowAcrossProcesses();
}

int GetDlgCtrlID(HWND window) {
    QWidget* widget = WidgetFromHandle(window);
    return widget != nullptr ? bcui::ControlId(widget) : 0;
}

HWND GetDlgItem(HWND dialog, int id) {
    QWidget* widget = WidgetFromHandle(dialog);
    if (widget == nullptr) {
        return nullptr;
    }
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Widgets without a window have id 0, so the id alone picks the candidates.
        if (bcui::ControlId(child) == id) {
            if (const HWND handle = HandleFromWidget(child)) {
                return handle;
            }
        }
    }
    return nullptr;
}

BOOL EnableWindow(HWND window, BOOL enable) {
    QWidget* widget = WidgetFromHandle(window);
    if (widget == nullptr) {
        return FALSE;
    }
    // Must be read before setEnabled, because the result reports the earlier state: disabling an
    // enabled window returns FALSE.
    const BOOL wasDisabled = !widget->isEnabled();
    widget->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL GetCursorPos(LPPOINT point) {
    if (point == nullptr) {
        return FALSE;
    }
    const QPoint position = QCursor::pos();
    *point = POINT{position.x(), position.y()};
    return TRUE;
}

DWORD GetMessagePos() {
    const QPoint position = bcui::LastMousePosition();
    // The WORD casts keep a negative coordinate from spilling into the other half. For x = 100, y
    // = 50 the result is 0x00320064; x = -1 becomes 0xFFFF and needs a signed 16-bit cast to read
    // back.
    return static_cast<DWORD>(static_cast<WORD>(position.x())) |
           (static_cast<DWORD>(static_cast<WORD>(position.y())) << 16);
}
