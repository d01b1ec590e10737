#include "platform/joystick/CalibrationCache.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/joystick/DriverKey.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"

namespace joystick {

const JOYREGHWCONFIG* CalibrationCache::Find(UINT id) {
    Refresh();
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

void CalibrationCache::Refresh() {
    if (!loaded) {
        storePath = RegStorePath();
        stamp = CurrentStamp();
        Load();
        loaded = true;
        return;
    }
    if (const StoreStamp now = CurrentStamp(); !(now == stamp)) {
        stamp = now;
        Load();
    }
}

void CalibrationCache::Load() {
    present.fill(false);
    HKEY key = nullptr;
    installed = RegOpenKeyExA(HKEY_LOCAL_MACHINE, kCurrentSettingsPath, 0, KEY_QUERY_VALUE, &key) ==
                ERROR_SUCCESS;
    if (!installed) {
        return;
    }
    for (UINT id = 0; id < MAX_JOYSTICKS; ++id) {
        char name[32];
        std::snprintf(name, sizeof name, "Joystick%uConfiguration", id + 1);
        DWORD type = 0;
        DWORD size = sizeof(JOYREGHWCONFIG);
        JOYREGHWCONFIG record{};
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
