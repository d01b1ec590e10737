/*
 * Finds and controls top-level windows across processes, each of which answers for its own. A
 * handle carries the owner's process id, so Ask either calls the local host directly or sends a
 * request to the owner's socket. At the other end WindowDirectoryServer is given AnswerRemote,
 * which serves requests from the same local functions. Searches look at this process first and
 * then at each published socket in turn. SetWindowDirectoryHost must have set a host before this
 * process has windows to offer.
 */
#include "platform/messages/WindowDirectory.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <shared_mutex>

#include "platform/base/RuntimeFolder.h"
#include "platform/messages/WindowDirectoryProtocol.h"
#include "platform/messages/WindowDirectoryServer.h"

namespace {
struct Directory {
    // Serialises SetWindowDirectoryHost calls and guards the server pointer. It is taken before
    // hostMutex.
    std::mutex installMutex;
    // Host calls hold it shared, so a local lookup never waits for a remote one; replacing the
    // host holds it exclusively and so waits for running calls.
    std::shared_mutex hostMutex;
    WindowDirectoryHost* host = nullptr;
    std::unique_ptr<WindowDirectoryServer> server;
};

// Every window call makes or checks a handle, so the process id is read once; a forked child
// reads its own again.
std::atomic<pid_t> ownProcessId{0};

// Runs in the child after a fork; 0 makes OwnProcessId ask again.
void ForgetProcessId() {
    ownProcessId.store(0, std::memory_order_relaxed);
}

pid_t OwnProcessId() {
    pid_t pid = ownProcessId.load(std::memory_order_relaxed);
    if (pid == 0) {
        // The fork handler is registered before the id is first stored, so no cached id can
        // survive into a child. Threads racing here store the same value, which is why relaxed
        // order is enough.
        static const int registered = pthread_atfork(nullptr, nullptr, ForgetProcessId);
        static_cast<void>(registered);
        pid = ::getpid();
        ownProcessId.store(pid, std::memory_order_relaxed);
    }
    return pid;
}

Directory& TheDirectory() {
    static Directory directory;
    return directory;
}

// Returns a list of its own, so callers compare windows after the lock is released. No host and a
// throwing host both give an empty list.
std::vector<TopLevelWindow> LocalWindows() {
    Directory& directory = TheDirectory();
    std::shared_lock lock(directory.hostMutex);
    if (directory.host == nullptr) {
        return {};
    }
    try {
        return directory.host->TopLevelWindows();
    } catch (...) {
        return {};
    }
}

// The host's answer to a request about one of this process's windows: a BOOL or a handle.
std::uint64_t AskLocalHost(WindowOperation operation, HWND window) {
    Directory& directory = TheDirectory();
    std::shared_lock lock(directory.hostMutex);
    WindowDirectoryHost* host = directory.host;
    // The handle may come from another process's request, so ownership is checked here as well as
    // in Ask.
    if (host == nullptr || !IsLocalWindowHandle(window)) {
        return 0;
    }
    try {
        switch (operation) {
            case WindowOperation::IsIconic:
                return host->IsIconic(window) ? 1 : 0;
            case WindowOperation::Restore:
                return host->Restore(window) ? 1 : 0;
            case WindowOperation::Minimize:
                return host->Minimize(window) ? 1 : 0;
            case WindowOperation::SetForeground:
                return host->SetForeground(window) ? 1 : 0;
            case WindowOperation::LastActivePopup: {
                HWND popup = host->LastActivePopup(window);
                // A popup owned by another process is reported as none, since this process answers
                // only for its own windows.
                return IsLocalWindowHandle(popup) ? HandleBits(popup) : 0;
            }
            // AnswerRemote handles these two before it gets here; they yield 0, as would a value
            // outside the enumeration.
            case WindowOperation::List:
            case WindowOperation::ActiveWindow:
                break;
        }
    } catch (...) {
        // A failing host answers as a window that is not there.
    }
    return 0;
}

// The host's active window, when it is one of this process's.
HWND LocalActiveWindow() {
    Directory& directory = TheDirectory();
    std::shared_lock lock(directory.hostMutex);
    if (directory.host == nullptr) {
        return nullptr;
    }
    try {
        HWND window = directory.host->ActiveWindow();
        return IsLocalWindowHandle(window) ? window : nullptr;
    } catch (...) {
        return nullptr;
    }
}

std::string AnswerRemote(const WindowRequest& request) {
    if (request.operation == WindowOperation::List) {
        return EncodeWindowList(LocalWindows());
    }
    std::uint64_t value = request.operation == WindowOperation::ActiveWindow
                              ? HandleBits(LocalActiveWindow())
                              : AskLocalHost(request.operation, HandleFromBits(request.window));
    // The value travels as eight raw bytes, which Ask and RemoteActiveWindow read back into an
    // integer of the same size.
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

UniqueFd SendRequest(pid_t pid, const WindowRequest& request, Deadline deadline) {
    std::string folder = RuntimeFolder(kWindowsFolder);
    if (folder.empty()) {
        return {};
    }
    UniqueFd connection = ConnectStream(WindowSocketPath(folder, pid));
    if (!connection.Valid() || !SendAll(connection.Get(), &request, sizeof request, deadline)) {
        return {};
    }
    return connection;
}

// Returns 0 both for a negative answer and when the owner cannot be reached or does not reply in
// time, so callers cannot tell these apart.
std::uint64_t Ask(WindowOperation operation, HWND window) {
    if (IsLocalWindowHandle(window)) {
        return AskLocalHost(operation, window);
    }
    pid_t pid = WindowHandleProcess(window);
    // Rejects null and handles without a window part before a socket path is built from the id.
    if (pid <= 0 || WindowHandleLocalId(window) == 0) {
        return 0;
    }
    // One deadline covers sending and receiving together, so a slow send leaves less time for the
    // answer.
    Deadline deadline = std::chrono::steady_clock::now() + kWindowRequestTimeout;
    WindowRequest request;
    request.operation = operation;
    request.window = HandleBits(window);
    UniqueFd connection = SendRequest(pid, request, deadline);
    std::uint64_t value = 0;
    if (!connection.Valid() || !ReceiveAll(connection.Get(), &value, sizeof value, deadline)) {
        return 0;
    }
    return value;
}

// The active window of the process `pid`, nullptr when it has none or does not answer.
HWND RemoteActiveWindow(pid_t pid) {
    Deadline deadline = std::chrono::steady_clock::now() + kWindowRequestTimeout;
    WindowRequest request;
    request.operation = WindowOperation::ActiveWindow;
    UniqueFd connection = SendRequest(pid, request, deadline);
    std::uint64_t value = 0;
    if (!connection.Valid() || !ReceiveAll(connection.Get(), &value, sizeof value, deadline)) {
        return nullptr;
    }
    // A process answers only for its own windows.
    HWND window = HandleFromBits(value);
    return WindowHandleProcess(window) == pid && WindowHandleLocalId(window) != 0 ? window
                                                                                  : nullptr;
}

// Each process gets a fresh deadline, so a search over several silent ones can take that many
// timeouts. A list that fails partway is dropped whole.
std::vector<TopLevelWindow> RemoteWindows(pid_t pid) {
    Deadline deadline = std::chrono::steady_clock::now() + kWindowRequestTimeout;
    UniqueFd connection = SendRequest(pid, WindowRequest{}, deadline);
    std::vector<TopLevelWindow> windows;
    if (!connection.Valid() || !ReceiveWindowList(connection.Get(), deadline, windows)) {
        return {};
    }
    return windows;
}

// The processes with a window socket, other than this one.
std::vector<pid_t> PublishingProcesses() {
    std::vector<pid_t> pids;
    std::string folder = RuntimeFolder(kWindowsFolder);
    if (folder.empty()) {
        return pids;
    }
    for (const std::string& name : FolderEntries(folder)) {
        char* end = nullptr;
        long pid = std::strtol(name.c_str(), &end, 10);
        // The rest of the name must be exactly the suffix: 4321.sock counts, 4321-1.sock does not.
        // This process is left out because callers ask its host directly.
        if (end != name.c_str() && std::string(end) == ".sock" && pid > 0 && pid != ::getpid()) {
            pids.push_back(static_cast<pid_t>(pid));
        }
    }
    return pids;
}
}  // namespace

HWND MakeWindowHandle(pid_t pid, std::uint32_t localId) {
    // The process id fills the upper 32 bits and the local id the lower: process 4321 (0x10E1)
    // with id 7 gives 0x000010E100000007. Going through an unsigned 32-bit type keeps a negative
    // id from spreading its sign.
    return HandleFromBits((static_cast<std::uint64_t>(static_cast<std::uint32_t>(pid)) << 32) |
                          localId);
}

HWND MakeWindowHandle(std::uint32_t localId) {
    return MakeWindowHandle(OwnProcessId(), localId);
}

pid_t WindowHandleProcess(HWND window) {
    return static_cast<pid_t>(HandleBits(window) >> 32);
}

std::uint32_t WindowHandleLocalId(HWND window) {
    return static_cast<std::uint32_t>(HandleBits(window));
}

// A local id of 0 is no window, even with this process's id above it.
bool IsLocalWindowHandle(HWND window) {
    return WindowHandleLocalId(window) != 0 && WindowHandleProcess(window) == OwnProcessId();
}

void SetWindowDirectoryHost(WindowDirectoryHost* host) {
    Directory& directory = TheDirectory();
    std::lock_guard install(directory.installMutex);
    if (host == nullptr) {
        // Done without holding hostMutex, because AnswerRemote needs it to finish a request
        // already under way.
        directory.server.reset();
    }
    {
        // Waits for host calls in progress, so the previous host is no longer in use once this
        // block ends. A host must not call SetWindowDirectoryHost from one of its own methods: its
        // thread would wait for its own shared lock.
        std::unique_lock lock(directory.hostMutex);
        directory.host = host;
    }
    // The server starts after the host is in place, so its first request already finds one.
    // Replacing one host with another keeps the running server.
    if (host != nullptr && !directory.server) {
        directory.server = std::make_unique<WindowDirectoryServer>(AnswerRemote);
    }
}

// A null className or title matches any window, so with both null the first window listed is
// returned. Text is compared exactly, including case.
HWND FindWindowAcrossProcesses(LPCSTR className, LPCSTR title) {
    auto matches = [&](const TopLevelWindow& window) {
        return (title == nullptr || window.title == title) &&
               (className == nullptr || window.className == className);
    };
    for (const TopLevelWindow& window : LocalWindows()) {
        if (IsLocalWindowHandle(window.window) && matches(window)) {
            return window.window;
        }
    }
    for (pid_t pid : PublishingProcesses()) {
        for (const TopLevelWindow& window : RemoteWindows(pid)) {
            // A process answers only for its own windows.
            if (WindowHandleProcess(window.window) == pid && WindowHandleLocalId(window.window) &&
                matches(window)) {
                return window.window;
            }
        }
    }
    return nullptr;
}

BOOL RemoteIsIconic(HWND window) {
    return Ask(WindowOperation::IsIconic, window) != 0 ? TRUE : FALSE;
}

BOOL RemoteShowWindowRestore(HWND window) {
    return Ask(WindowOperation::Restore, window) != 0 ? TRUE : FALSE;
}

BOOL RemoteShowWindowMinimize(HWND window) {
    return Ask(WindowOperation::Minimize, window) != 0 ? TRUE : FALSE;
}

BOOL RemoteSetForegroundWindow(HWND window) {
    return Ask(WindowOperation::SetForeground, window) != 0 ? TRUE : FALSE;
}

HWND RemoteGetLastActivePopup(HWND window) {
    HWND popup = HandleFromBits(Ask(WindowOperation::LastActivePopup, window));
    // A failed request gives a null popup, whose process id of 0 does not match a real owner.
    return WindowHandleProcess(popup) == WindowHandleProcess(window) ? popup : nullptr;
}

// This process's active window wins without asking the others; otherwise the first process to
// report one decides, in the order the folder lists them.
HWND ForegroundWindowAcrossProcesses() {
    if (HWND window = LocalActiveWindow()) {
        return window;
    }
    for (pid_t pid : PublishingProcesses()) {
        if (HWND window = RemoteActiveWindow(pid)) {
            return window;
        }
    }
    return nullptr;
}
