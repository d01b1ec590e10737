/*
 * Converts a list of top-level windows to the bytes of a List answer and reads them back from a
 * socket under a deadline, and builds the socket paths and handle bits that go with it. Numbers
 * travel in the machine's own byte order, since both ends of such a socket run on the same
 * machine. Writing and reading keep to the same bounds, so a list encoded here is not refused for
 * its sizes.
 */
#include "platform/messages/WindowDirectoryProtocol.h"

#include <utility>

// NOLINTNEXTLINE(bugprone-sizeof-expression): the handle's own size is what is checked
static_assert(sizeof(HWND) == sizeof(std::uint64_t), "handles carry a process id and a local id");

namespace {
// Bounds on what a peer may make us read.
constexpr std::uint32_t kMaxWindows = 4096;
constexpr std::uint32_t kMaxText = 65536;

void Append(std::string& out, const void* data, std::size_t size) {
    out.append(static_cast<const char*>(data), size);
}

bool ReceiveText(int fd, Deadline deadline, std::uint32_t size, std::string& text) {
    // Checked before the buffer grows, so a wrong length from a peer costs no more than 64 KiB per
    // text.
    if (size > kMaxText) {
        return false;
    }
    text.resize(size);
    return size == 0 || ReceiveAll(fd, text.data(), size, deadline);
}
}  // namespace

std::string WindowSocketPath(const std::string& folder, pid_t pid) {
    return folder + "/" + std::to_string(pid) + ".sock";
}

std::uint64_t HandleBits(HWND window) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(window));
}

HWND HandleFromBits(std::uint64_t bits) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(bits));
}

std::string EncodeWindowList(const std::vector<TopLevelWindow>& windows) {
    // Windows a peer would refuse to read are left out rather than spoiling the whole list.
    std::vector<const TopLevelWindow*> sent;
    for (const TopLevelWindow& window : windows) {
        if (sent.size() < kMaxWindows && window.className.size() <= kMaxText &&
            window.title.size() <= kMaxText) {
            sent.push_back(&window);
        }
    }
    std::string out;
    // Counts the windows kept, not those passed in: the reader takes exactly this many entries. An
    // empty list is four zero bytes.
    auto count = static_cast<std::uint32_t>(sent.size());
    Append(out, &count, sizeof count);
    for (const TopLevelWindow* window : sent) {
        std::uint64_t handle = HandleBits(window->window);
        // A window with class name "Edit" and an empty title takes 8 + 8 + 4 = 20 bytes.
        std::uint32_t sizes[2] = {static_cast<std::uint32_t>(window->className.size()),
                                  static_cast<std::uint32_t>(window->title.size())};
        Append(out, &handle, sizeof handle);
        Append(out, sizes, sizeof sizes);
        out += window->className;
        out += window->title;
    }
    return out;
}

bool ReceiveWindowList(int fd, Deadline deadline, std::vector<TopLevelWindow>& windows) {
    std::uint32_t count = 0;
    if (!ReceiveAll(fd, &count, sizeof count, deadline) || count > kMaxWindows) {
        return false;
    }
    // A bad count leaves the caller's list untouched; a failure further on leaves the windows read
    // so far in it.
    windows.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint64_t handle = 0;
        std::uint32_t sizes[2] = {0, 0};
        TopLevelWindow window;
        if (!ReceiveAll(fd, &handle, sizeof handle, deadline) ||
            !ReceiveAll(fd, sizes, sizeof sizes, deadline) ||
            !ReceiveText(fd, deadline, sizes[0], window.className) ||
            !ReceiveText(fd, deadline, sizes[1], window.title)) {
            return false;
        }
        window.window = HandleFromBits(handle);
        windows.push_back(std::move(window));
    }
    return true;
}
