/*
 * Works out where the registry database lives and which boot the system is in, asking environment
 * variables first and the system's own sources second. Env answers an empty string for an unset
 * variable, so one that is set but empty also falls through to the next source.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/registry/RegistryStore.h"

namespace {
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string{} : std::string{value};
}

std::string HomeFolder() {
    std::string home = Env("HOME");
    if (home.empty()) {
        // Without HOME the user database supplies the folder; if that fails too, the result stays
        // empty and RegStorePath builds a path under /.local/state.
        if (const passwd* entry = getpwuid(getuid());
            entry != nullptr && entry->pw_dir != nullptr) {
            home = entry->pw_dir;
        }
    }
    return home;
}
}  // namespace

std::string RegStorePath() {
    if (std::string path = Env("BRINDLECRAFT_REGISTRY"); !path.empty()) {
        return path;
    }
    std::string state = Env("XDG_STATE_HOME");
    // The XDG rules ignore relative folders.
    if (state.empty() || state.front() != '/') {
        state = HomeFolder() + "/.local/state";
    }
    // XDG_STATE_HOME=/data/st gives /data/st/brindlecraft/registry.db.
    return state + "/brindlecraft/registry.db";
}

std::string RegBootId() {
    if (std::string id = Env("BRINDLECRAFT_BOOT_ID"); !id.empty()) {
        return id;
    }
    std::ifstream file("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(file, id);
    // Without a boot id volatile keys simply last; nothing else depends on it.
    return id.empty() ? std::string{"unknown"} : id;
}
