#pragma once
// The request and answer that travel over a process's window socket
// ("windows/<pid>.sock" in the runtime folder): one request per connection.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/messages/LocalSocket.h"
#include "platform/messages/WindowDirectory.h"

inline constexpr std::uint32_t kWindowRequestMagic = 0x42435731;  // "BCW1"
inline constexpr const char* kWindowsFolder = "windows";
inline constexpr auto kWindowRequestTimeout = std::chrono::milliseconds(500);

enum class WindowOperation : std::uint32_t {
    List = 1,
    IsIconic,
    Restore,
    SetForeground,
    LastActivePopup,
    Minimize,
    // The process's active window; the request's window is ignored.
    ActiveWindow,
};

struct WindowRequest {
    std::uint32_t magic = kWindowRequestMagic;
    WindowOperation operation = WindowOperation::List;
    std::uint64_t window = 0;
};
static_assert(sizeof(WindowRequest) == 16);

// The socket path of the process `pid`, in `folder`.
std::string WindowSocketPath(const std::string& folder, pid_t pid);

std::uint64_t HandleBits(HWND window);
HWND HandleFromBits(std::uint64_t bits);

// List answers: a count, then per window its handle, the two text lengths and the texts.
std::string EncodeWindowList(const std::vector<TopLevelWindow>& windows);
bool ReceiveWindowList(int fd, Deadline deadline, std::vector<TopLevelWindow>& windows);
