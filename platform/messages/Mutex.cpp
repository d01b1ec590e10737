#include "platform/messages/Mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/LastError.h"
#include "platform/base/RuntimeFolder.h"

namespace {
// The descriptors stay open until exit, so their locks do too.
std::mutex heldMutex;
std::vector<int> held;
}  // namespace

HANDLE CreateMutexA(void* /*securityAttributes*/, BOOL /*initialOwner*/, LPCSTR name) {
    SetLastError(0);
    if (name == nullptr || name[0] == '\0' || std::strchr(name, '/') != nullptr) {
        SetLastError(87);
        return nullptr;
    }
    const std::string folder = RuntimeFolder("mutex");
    if (folder.empty()) {
        SetLastError(5);
        return nullptr;
    }
    const std::string path = folder + "/" + name;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetLastError(5);
        return nullptr;
    }
    // flock belongs to the open file, so a second descriptor in this process conflicts too,
    // as a second CreateMutex of the same name reports the existing mutex.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        SetLastError(ERROR_ALREADY_EXISTS);
    }
    const std::lock_guard lock(heldMutex);
    held.push_back(fd);
    return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(fd) + 1);
}
