#pragma once
// Top-level windows of every process of the user's session: lookup by title, and the few
// operations a program asks of another program's window (restore, minimise, foreground, last
// active pop-up) or of the session (its active window). Each process that has windows
// installs a host describing them; other processes reach it through a socket in the per-user
// runtime folder.
//
// Window handles name their process: (pid << 32) | localId, where localId >= 1 is chosen by
// the UI framework of that process. Handles of the calling process are answered by the
// installed host directly, without IPC.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

HWND MakeWindowHandle(pid_t pid, std::uint32_t localId);
// A handle of the calling process.
HWND MakeWindowHandle(std::uint32_t localId);
pid_t WindowHandleProcess(HWND window);
std::uint32_t WindowHandleLocalId(HWND window);
bool IsLocalWindowHandle(HWND window);

struct TopLevelWindow {
    HWND window = nullptr;
    std::string className;
    std::string title;
};

// Implemented by the UI framework. Other processes' requests arrive on a background thread
// of the directory, this process's own on the calling thread; the host marshals them to its
// UI thread itself and must answer within a few hundred milliseconds (remote callers give up
// after 500 ms). Handles passed in always belong to this process.
class WindowDirectoryHost {
public:
    virtual ~WindowDirectoryHost() = default;
    virtual std::vector<TopLevelWindow> TopLevelWindows() = 0;
    virtual bool IsIconic(HWND window) = 0;
    // Shows a minimised or maximised window in its normal size and place (SW_RESTORE).
    virtual bool Restore(HWND window) = 0;
    // Shows the window minimised (SW_MINIMIZE).
    virtual bool Minimize(HWND window) = 0;
    virtual bool SetForeground(HWND window) = 0;
    // The window itself when it has no active pop-up; nullptr for an unknown window.
    virtual HWND LastActivePopup(HWND window) = 0;
    // The window of this process that has the keyboard focus of the session; nullptr if none.
    virtual HWND ActiveWindow() = 0;
};

// Publishes this process's windows through `host` (not owned; it must outlive its
// installation) and serves other processes' requests on a background thread. nullptr stops
// serving and returns only when no host call is running (so a host call waiting for the
// thread that removes the host must time out). Installing another host replaces the
// previous one.
void SetWindowDirectoryHost(WindowDirectoryHost* host);

// The first top-level window, of this or any other process, whose title is exactly `title`
// and, unless `className` is null, whose class name is exactly `className`; nullptr if none.
HWND FindWindowAcrossProcesses(LPCSTR className, LPCSTR title);
// FALSE also when the window's process does not answer.
BOOL RemoteIsIconic(HWND window);
BOOL RemoteShowWindowRestore(HWND window);
BOOL RemoteShowWindowMinimize(HWND window);
BOOL RemoteSetForegroundWindow(HWND window);
// nullptr when the window's process does not answer.
HWND RemoteGetLastActivePopup(HWND window);
// The active window of this or, when this process has none, any other process: the window
// the user works with; nullptr if no process has one.
HWND ForegroundWindowAcrossProcesses();
