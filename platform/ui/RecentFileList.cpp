/*
 * Keeps a list of recent paths in memory and mirrors it in an INI-style file. The constructor
 * reads the file once; after that memory leads, and each accepted Add reorders the list and writes
 * the file again from it.
 */
#include "platform/ui/RecentFileList.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace {
constexpr const char* section = "[Recent File List]";

// A relative XDG_CONFIG_HOME is passed over, as its specification asks. Without HOME the folder is
// .config under the current directory.
std::filesystem::path ConfigFolder() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME");
        config != nullptr && config[0] == '/') {
        return config;
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".config";
}
}  // namespace

CRecentFileList::CRecentFileList(std::string programName, std::size_t maximumCount)
    : program(std::move(programName)), maximum(maximumCount) {
    std::ifstream file(SettingsPath());
    std::string line;
    bool inSection = false;
    while (std::getline(file, line) && entries.size() < maximum) {
        if (!line.empty() && line.front() == '[') {
            inSection = line == section;
            continue;
        }
        const std::size_t equals = line.find('=');
        // Only the first '=' divides the line: "File1=/tmp/a=b" gives "/tmp/a=b". The number after
        // "File" is not read; the order of the lines is the order of the list.
        if (inSection && line.rfind("File", 0) == 0 && equals != std::string::npos &&
            equals + 1 < line.size()) {
            entries.push_back(line.substr(equals + 1));
        }
    }
}

std::string CRecentFileList::SettingsPath() const {
    return (ConfigFolder() / "brindlecraft" / (program + ".ini")).string();
}

bool CRecentFileList::Add(const std::string& path) {
    // One entry per line: a name with a line break cannot be stored.
    if (path.empty() || maximum == 0 || path.find_first_of("\r\n") != std::string::npos) {
        return false;
    }
    // Erased before the insertion, so a known path moves instead of pushing another out. With a
    // maximum of 3 and a, b, c stored, adding c gives c, a, b; adding d gives d, a, b.
    std::erase(entries, path);
    entries.insert(entries.begin(), path);
    if (entries.size() > maximum) {
        entries.resize(maximum);
    }
    const std::filesystem::path target = SettingsPath();
    std::error_code error;
    // The error is not tested here: without the folder the stream below fails to open, and the
    // flush test reports it.
    std::filesystem::create_directories(target.parent_path(), error);
    // Written aside and renamed, so a crash leaves the old list or the new one.
    const std::filesystem::path temporary = target.string() + ".new";
    {
        std::ofstream file(temporary, std::ios::trunc);
        file << section << '\n';
        for (std::size_t i = 0; i < entries.size(); ++i) {
            file << "File" << (i + 1) << '=' << entries[i] << '\n';
        }
        if (!file.flush()) {
            return false;
        }
    }
    std::filesystem::rename(temporary, target, error);
    return !error;
}
