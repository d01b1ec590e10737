#pragma once
// The platform's window functions on handles, for code that holds an HWND (another
// thread's timer callback, another process's window).

#include "platform/base/WinTypes.h"
#include "platform/ui/Geometry.h"

// Any thread. Post queues the message for the window's thread; Send runs it there and
// waits. FALSE/0 for windows of other processes and unknown handles.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsWindow(HWND window);

// Top-level windows of any process. Another process's window is only restored or
// minimised (SW_RESTORE, SW_MINIMIZE, SW_SHOWMINIMIZED).
HWND FindWindowA(LPCSTR className, LPCSTR windowName);
BOOL IsIconic(HWND window);
BOOL ShowWindow(HWND window, int command);
BOOL SetForegroundWindow(HWND window);
HWND GetLastActivePopup(HWND window);
// The active top-level window of this or another process; nullptr if none.
HWND GetForegroundWindow();

// UI thread, windows of this process.
int GetDlgCtrlID(HWND window);
HWND GetDlgItem(HWND dialog, int id);
BOOL EnableWindow(HWND window, BOOL enable);
// The screen position of the pointer, and of the pointer at the last mouse message.
BOOL GetCursorPos(LPPOINT point);
DWORD GetMessagePos();
