#include "platform/messages/SocketFiles.h"

#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/base/RuntimeFolder.h"

namespace {

// Fixed storage, so that the signal handler reads it without taking a lock or allocating.
enum SlotState { Free, Busy, Noted };
struct Slot {
    std::atomic<int> state{Free};
    char path[sizeof(sockaddr_un::sun_path)] = {};
};
constexpr int kSlots = 32;
Slot slots[kSlots];
// Between the threads that note and remove; the handler only reads noted slots.
std::mutex slotsMutex;

void RemoveNotedFiles(int signal) {
    for (Slot& slot : slots) {
        if (slot.state.load() == Noted) {
            ::unlink(slot.path);
        }
    }
    // SA_RESETHAND restored the default action; it ends the process once this returns.
    ::raise(signal);
}

void InstallHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int signal : {SIGTERM, SIGINT}) {
            struct sigaction current {};
            if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
                (current.sa_flags & SA_SIGINFO) != 0) {
                continue;  // the program handles it itself
            }
            struct sigaction action {};
            action.sa_handler = RemoveNotedFiles;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESETHAND;
            ::sigaction(signal, &action, nullptr);
        }
    });
}

}  // namespace

void NoteSocketFile(const std::string& path) {
    if (path.size() >= sizeof(Slot::path)) {
        return;
    }
    InstallHandlers();
    std::lock_guard lock(slotsMutex);
    for (Slot& slot : slots) {
        if (slot.state.load() == Free) {
            slot.state.store(Busy);
            std::memcpy(slot.path, path.c_str(), path.size() + 1);
            slot.state.store(Noted);
            return;
        }
    }
    // All taken: this file is left for a later sweep.
}

void RemoveSocketFile(const std::string& path) {
    {
        std::lock_guard lock(slotsMutex);
        for (Slot& slot : slots) {
            if (slot.state.load() == Noted && std::strcmp(slot.path, path.c_str()) == 0) {
                slot.state.store(Busy);
                slot.path[0] = '\0';
                slot.state.store(Free);
                break;
            }
        }
    }
    ::unlink(path.c_str());
}

void SweepDeadSocketFiles(const std::string& folder) {
    for (const std::string& name : FolderEntries(folder)) {
        char* end = nullptr;
        const long pid = std::strtol(name.c_str(), &end, 10);
        if (end == name.c_str() || (*end != '-' && *end != '.') || pid <= 0 || pid == ::getpid()) {
            continue;
        }
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            ::unlink(EntryPath(folder, name).c_str());
        }
    }
}
