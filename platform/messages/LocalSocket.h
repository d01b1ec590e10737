#pragma once
// Unix-domain socket helpers shared by the broadcast and the window directory.

#include <sys/socket.h>
#include <sys/un.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "platform/base/UniqueFd.h"

using Deadline = std::chrono::steady_clock::time_point;

// False when the path does not fit a socket address.
bool MakeSocketAddress(const std::string& path, sockaddr_un& address, socklen_t& length);

// A socket of `type` bound to `path`; a file left there by a process that died is replaced.
UniqueFd BindSocket(int type, const std::string& path);

// A non-blocking stream connection to `path`; a socket file that nobody listens on any more
// is removed.
UniqueFd ConnectStream(const std::string& path);

// Whole-buffer transfers on a non-blocking socket; false on error, end of stream or deadline.
bool SendAll(int fd, const void* data, std::size_t size, Deadline deadline);
bool ReceiveAll(int fd, void* data, std::size_t size, Deadline deadline);

// An eventfd that wakes a thread's poll loop when signalled.
UniqueFd MakeWakeEvent();
void SignalWakeEvent(int fd);
