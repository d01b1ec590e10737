/*
 * Chooses the user's runtime folder from the environment, makes sure that it is private, and lists
 * or names its entries. RuntimeFolder checks the base before the sub-folder, and failures come
 * back as an empty string or list.
 */
#include "platform/base/RuntimeFolder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

namespace {
struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

std::string BaseFolder() {
    // A variable set to nothing counts as unset.
    if (const char* explicitFolder = std::getenv("BRINDLECRAFT_RUNTIME");
        explicitFolder != nullptr && *explicitFolder != '\0') {
        return explicitFolder;
    }
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/brindlecraft";
    }
    std::error_code error;
    std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error) {
        return {};
    }
    return (temp / ("brindlecraft-" + std::to_string(::getuid()))).string();
}

// A folder others could write to would let them plant sockets and tables, so it must be ours
// and private.
bool EnsurePrivateFolder(const std::string& path) {
    // mkdir makes one level, so the parent must exist. An existing entry is accepted here because
    // the checks below decide on it.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat info {};
    // lstat does not follow a symbolic link, so a link at this path is refused even if it leads to
    // a folder.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
        return false;
    }
    // 077 covers the group and other bits: 0755 leaves 055 and is reduced to 0700, while 0700
    // leaves 0 and stays.
    return (info.st_mode & 077) == 0 || ::chmod(path.c_str(), 0700) == 0;
}
}  // namespace

std::string RuntimeFolder(const std::string& sub) {
    std::string folder = BaseFolder();
    if (folder.empty() || !EnsurePrivateFolder(folder)) {
        return {};
    }
    if (sub.empty()) {
        return folder;
    }
    folder += "/" + sub;
    return EnsurePrivateFolder(folder) ? folder : std::string();
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        std::string name = entry->d_name;
        // readdir promises no order, so the names are unsorted.
        if (name != "." && name != "..") {
            names.push_back(std::move(name));
        }
    }
    return names;
}

std::string EntryPath(const std::string& folder, const std::string& name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path += folder;
    path += '/';
    path += name;
    return path;
}
