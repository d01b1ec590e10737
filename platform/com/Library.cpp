/*
 * Resolves Windows-style library names to files and loads them through dlopen. LoadLibraryA hands
 * its return address to LoadLibraryFrom, which turns it into the caller's folder with FolderOf,
 * has FindLibrary walk an ordered folder list with MatchIn, and opens the path that comes back.
 * Failures give null and set the last error. GetModuleHandleA stands apart: its handles point to
 * ResourceModule records, not to dlopen libraries, so they must not go to GetProcAddress or
 * FreeLibrary.
 */
#include "platform/com/Library.h"

#include <dlfcn.h>
#include <strings.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/base/LastError.h"
#include "platform/base/ResourceModule.h"

namespace {
namespace fs = std::filesystem;

// The folder of the file mapped at the address, as the kernel names it: absolute, whatever
// path the module was loaded by (a program's own name, a path relative to a current directory
// that has changed since).
std::string FolderOf(const void* address) {
    if (address == nullptr) {
        return {};
    }
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/maps");
    std::string line;
    // start-end perms offset device inode [path]; only the path holds a slash.
    while (std::getline(maps, line)) {
        // In "7f10a000-7f10c000 r-xp ..." the dash is at 8 and the first space at 17, so the two
        // hexadecimal numbers lie between them. The range is half-open: an address equal to the
        // end belongs to a later mapping.
        const std::size_t dash = line.find('-');
        const std::size_t space = line.find(' ');
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        if (dash == std::string::npos || space == std::string::npos || dash > space ||
            std::from_chars(line.data(), line.data() + dash, start, 16).ec != std::errc() ||
            std::from_chars(line.data() + dash + 1, line.data() + space, end, 16).ec !=
                std::errc() ||
            at < start || at >= end) {
            continue;
        }
        const std::size_t slash = line.find('/', space);
        // Mappings do not overlap, so once the address is found in memory without a file no later
        // line can name one.
        if (slash == std::string::npos) {
            return {};
        }
        std::string path = line.substr(slash);
        if (constexpr std::string_view deleted = " (deleted)"; path.ends_with(deleted)) {
            path.resize(path.size() - deleted.size());
        }
        return fs::path(path).parent_path().string();
    }
    return {};
}

void AddAbsoluteFolders(const char* list, std::vector<std::string>& folders) {
    if (list == nullptr) {
        return;
    }
    std::string rest = list;
    std::size_t start = 0;
    while (start <= rest.size()) {
        // For "/a:/b" the entries end at 2 and 5. The last search finds no colon and is cut to the
        // size, so the next start is 6 and the loop stops.
        const std::size_t end = std::min(rest.find(':', start), rest.size());
        const std::string folder = rest.substr(start, end - start);
        // Empty and relative entries would mean the current directory.
        if (!folder.empty() && folder.front() == '/') {
            folders.push_back(folder);
        }
        start = end + 1;
    }
}

bool EndsWithDll(const std::string& name) {
    // A name that is just ".dll" does not count, since it would leave an empty base name.
    return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".dll") == 0;
}

std::string MatchIn(const std::string& folder, const std::string& name) {
    // "Effects.DLL" also looks for "Effects.so"; an empty soName means there is no second spelling
    // to compare.
    const std::string soName = EndsWithDll(name) ? name.substr(0, name.size() - 4) + ".so" : "";
    std::error_code error;
    // With the error code a missing or unreadable folder gives an empty iteration, and the search
    // moves on to the next folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        if (strcasecmp(file.c_str(), name.c_str()) == 0 ||
            (!soName.empty() && strcasecmp(file.c_str(), soName.c_str()) == 0)) {
            // Symbolic links are followed, so a link to a library counts, while a folder with a
            // matching name is passed over.
            if (entry.is_regular_file(error)) {
                return entry.path().string();
            }
        }
    }
    return {};
}
}  // namespace

std::string FindLibrary(const std::string& name, const std::string& firstFolder) {
    if (name.empty()) {
        return {};
    }
    // The absolute path is not checked for existence here; dlopen decides when it is loaded.
    if (name.find('/') != std::string::npos) {
        return name.front() == '/' ? name : std::string();
    }
    // Position is priority: the first folder with a match wins.
    std::vector<std::string> folders;
    if (!firstFolder.empty()) {
        folders.push_back(firstFolder);
    }
    AddAbsoluteFolders(std::getenv("BRINDLECRAFT_PLUGIN_PATH"), folders);
    AddAbsoluteFolders(std::getenv("LD_LIBRARY_PATH"), folders);
    // An address inside the C library leads to the folder it was mapped from, which may be an
    // architecture subfolder that the fixed list below lacks.
    if (const std::string libc = FolderOf(reinterpret_cast<const void*>(&std::getenv));
        !libc.empty()) {
        folders.push_back(libc);
    }
    for (const char* system : {"/usr/local/lib", "/usr/lib", "/lib"}) {
        folders.emplace_back(system);
    }
    for (const std::string& folder : folders) {
        if (std::string found = MatchIn(folder, name); !found.empty()) {
            return found;
        }
    }
    return {};
}

HMODULE LoadLibraryFrom(LPCSTR name, const void* caller) {
    const std::string path = name != nullptr ? FindLibrary(name, FolderOf(caller)) : "";
    if (path.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // The path is absolute or comes from a listed folder, so dlopen does no search of its own.
    // RTLD_NOW makes unresolved functions fail here instead of at their first call, and RTLD_LOCAL
    // keeps the library's symbols from resolving those of libraries loaded later.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
    }
    return static_cast<HMODULE>(library);
}

HMODULE LoadLibraryA(LPCSTR name) {
    // The return address lies in the calling module. A wrapper around this function would make its
    // own folder the first one searched; such code should pass its caller's address to
    // LoadLibraryFrom.
    return LoadLibraryFrom(name, __builtin_return_address(0));
}

FARPROC GetProcAddress(HMODULE library, LPCSTR name) {
    if (library == nullptr || name == nullptr) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    void* symbol = dlsym(static_cast<void*>(library), name);
    if (symbol == nullptr) {
        SetLastError(ERROR_PROC_NOT_FOUND);
    }
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE library) {
    // dlclose drops one reference, so a library loaded twice needs two calls.
    return library != nullptr && dlclose(static_cast<void*>(library)) == 0 ? TRUE : FALSE;
}

HMODULE GetModuleHandleA(LPCSTR name) {
    const ResourceModule* module =
        name != nullptr ? FindResourceModule(name) : AfxGetResourceModule();
    if (module == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HMODULE>(const_cast<ResourceModule*>(module));
}
