/*
 * Wraps non-blocking Unix-domain sockets and an eventfd for callers that work with deadlines.
 * BindSocket and ConnectStream build their address with MakeSocketAddress and return an empty
 * descriptor on failure. SendAll and ReceiveAll share TransferAll, which moves bytes until the
 * buffer is done and falls back on WaitFor when the socket would block.
 */
#include "platform/messages/LocalSocket.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {
// True means only that poll reported something, which may be an error or hang-up; the next
// transfer finds out which.
bool WaitFor(int fd, short events, Deadline deadline) {
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() < 0) {
            return false;
        }
        pollfd entry{fd, events, 0};
        // The cast drops fractions, so one is added: with 0.4 ms left, poll waits 1 ms instead of
        // spinning with a timeout of 0. The time left is computed again after each interruption.
        int ready = ::poll(&entry, 1, static_cast<int>(left.count()) + 1);
        if (ready > 0) {
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

// Repeats `transfer` (send or recv of what is left) until the whole buffer has gone through,
// waiting for `events` while the socket would block.
template <typename Byte, typename Transfer>
bool TransferAll(int fd, Byte* bytes, std::size_t size, short events, Deadline deadline,
                 Transfer&& transfer) {
    // The deadline is consulted only when the socket would block. A size of 0 succeeds without
    // touching the socket.
    while (size > 0) {
        const ssize_t n = transfer(fd, bytes, size);
        if (n > 0) {
            bytes += n;
            size -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno == EAGAIN && WaitFor(fd, events, deadline)) {
            continue;
        }
        // A recv of 0 is the end of the stream and fails here too; part of the buffer may already
        // be filled or sent.
        return false;
    }
    return true;
}
}  // namespace

bool MakeSocketAddress(const std::string& path, sockaddr_un& address, socklen_t& length) {
    address = {};
    address.sun_family = AF_UNIX;
    // The terminating null must fit as well: with Linux's 108-byte sun_path, the longest path has
    // 107 characters.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    return true;
}

UniqueFd BindSocket(int type, const std::string& path) {
    sockaddr_un address;
    socklen_t length = 0;
    if (!MakeSocketAddress(path, address, length)) {
        return {};
    }
    UniqueFd socket(::socket(AF_UNIX, type | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.Valid()) {
        return {};
    }
    // The name holds this process's id, so a file already there is a dead process's.
    ::unlink(path.c_str());
    if (::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        return {};
    }
    return socket;
}

UniqueFd ConnectStream(const std::string& path) {
    sockaddr_un address;
    socklen_t length = 0;
    if (!MakeSocketAddress(path, address, length)) {
        return {};
    }
    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.Valid()) {
        return {};
    }
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        if (errno == ECONNREFUSED) {
            ::unlink(path.c_str());
        }
        return {};
    }
    return socket;
}

bool SendAll(int fd, const void* data, std::size_t size, Deadline deadline) {
    return TransferAll(fd, static_cast<const char*>(data), size, POLLOUT, deadline,
                       [](int socket, const char* bytes, std::size_t left) {
                           // Without MSG_NOSIGNAL, writing to a peer that has closed would raise
                           // SIGPIPE and by default end the process.
                           return ::send(socket, bytes, left, MSG_NOSIGNAL);
                       });
}

bool ReceiveAll(int fd, void* data, std::size_t size, Deadline deadline) {
    return TransferAll(
        fd, static_cast<char*>(data), size, POLLIN, deadline,
        [](int socket, char* bytes, std::size_t left) { return ::recv(socket, bytes, left, 0); });
}

UniqueFd MakeWakeEvent() {
    return UniqueFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
}

void SignalWakeEvent(int fd) {
    // An eventfd takes exactly eight bytes. It stays readable until its counter is read, so a
    // signal sent before the poll begins is not lost.
    std::uint64_t one = 1;
    while (::write(fd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}
