/*
 * Keeps the registry's joystick calibration records in memory and rereads them only when the
 * store's files change. Find and DriverInstalled both go through Refresh, which loads on the first
 * call and later asks in order of cost: pending inotify events, then a comparison of file stamps,
 * then a full Load. Without a working watch the stamps are compared on each question.
 */
#include "platform/joystick/CalibrationCache.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/joystick/DriverKey.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"

namespace joystick {

const JOYREGHWCONFIG* CalibrationCache::Find(UINT id) {
    Refresh();
    // The pointer leads into the cache, and a later Find or DriverInstalled may reload the record
    // behind it; copy what must last.
    return id < MAX_JOYSTICKS && present[id] ? &records[id] : nullptr;
}

bool CalibrationCache::DriverInstalled() {
    Refresh();
    return installed;
}

CalibrationCache::StoreStamp CalibrationCache::CurrentStamp() const {
    // Commits land in the write-ahead log first and reach the main file at checkpoints.
    StoreStamp result;
    const std::string files[2] = {storePath, storePath + "-wal"};
    // The main file fills values 0 to 2 and the log 3 to 5: inode, size and modification time in
    // nanoseconds. The inode reveals a file replaced by another of equal size and time.
    for (std::size_t i = 0; i < 2; ++i) {
        struct stat info {};
        if (::stat(files[i].c_str(), &info) == 0) {
            result.values[3 * i] = static_cast<long long>(info.st_ino);
            result.values[3 * i + 1] = static_cast<long long>(info.st_size);
            result.values[3 * i + 2] =
                static_cast<long long>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        }
    }
    return result;
}

void CalibrationCache::WatchStore() {
    watch.Reset();
    struct stat link {};
    // Writes through a link happen in the target's folder, where a watch on the link's folder
    // would miss them. With no watch set, the stamps are compared instead.
    if (::lstat(storePath.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        return;
    }
    const std::size_t slash = storePath.rfind('/');
    // "s.db" gives ".", "/s.db" gives "/" and "/a/s.db" gives "/a". The folder is watched because
    // the log may be created or deleted and the store replaced.
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : storePath.substr(0, slash);
    // Non-blocking, so that StoreMayHaveChanged can read until nothing is left without waiting.
    UniqueFd fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    constexpr std::uint32_t changes = IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE |
                                      IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
    if (fd.Valid() && ::inotify_add_watch(fd.Get(), folder.c_str(), changes) >= 0) {
        watch = std::move(fd);
    }
}

bool CalibrationCache::StoreMayHaveChanged() {
    if (!watch.Valid()) {
        return true;
    }
    bool changed = false;
    bool folderGone = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(watch.Get(), buffer, sizeof buffer);
        if (length < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            changed = true;  // events may be waiting still: look at the files
        }
        if (length <= 0) {
            break;
        }
        // Events for unrelated files in the folder count too; the stamps in Refresh sort those
        // out.
        changed = true;
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
            inotify_event event{};
            std::memcpy(&event, buffer + at, sizeof event);
            if ((event.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) != 0) {
                folderGone = true;
            }
            // Events vary in length: a 16-byte header with a 16-byte name field moves on by 32.
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
    if (folderGone) {
        // The path names another folder now, or none: every question looks at the files
        // until they change, and the watch starts again then.
        watch.Reset();
    }
    return changed;
}

void CalibrationCache::Refresh() {
    if (!loaded) {
        storePath = RegStorePath();
        // Watching from before the stamp and the read, so that no later change goes unseen.
        WatchStore();
        stamp = CurrentStamp();
        Load();
        loaded = true;
        return;
    }
    if (!StoreMayHaveChanged()) {
        return;
    }
    if (const StoreStamp now = CurrentStamp(); !(now == stamp)) {
        // A watch lost with its folder is set again before Load, so that a change during the read
        // leaves an event behind.
        if (!watch.Valid()) {
            WatchStore();
        }
        // The stamp was taken before the read: a write that lands during Load makes the next
        // comparison differ and causes another load.
        stamp = now;
        Load();
    }
}

void CalibrationCache::Load() {
    // Cleared first, so that records deleted from the registry, or all of them when the key is
    // gone, stop being found.
    present.fill(false);
    HKEY key = nullptr;
    installed = RegOpenKeyExA(HKEY_LOCAL_MACHINE, kCurrentSettingsPath, 0, KEY_QUERY_VALUE, &key) ==
                ERROR_SUCCESS;
    if (!installed) {
        return;
    }
    for (UINT id = 0; id < MAX_JOYSTICKS; ++id) {
        char name[32];
        // Value names count from 1: id 0 reads "Joystick1Configuration".
        std::snprintf(name, sizeof name, "Joystick%uConfiguration", id + 1);
        DWORD type = 0;
        DWORD size = sizeof(JOYREGHWCONFIG);
        JOYREGHWCONFIG record{};
        // The size goes in as the capacity and comes back as the stored length. Reading into a
        // local record keeps a value of the wrong type or length out of the cache.
        if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&record), &size) ==
                ERROR_SUCCESS &&
            type == REG_BINARY && size == sizeof(JOYREGHWCONFIG)) {
            records[id] = record;
            present[id] = true;
        }
    }
    RegCloseKey(key);
}

}  // namespace joystick
