#pragma once
// The framework's profile settings: the recent-file list, newest first, kept in the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config) as brindlecraft/<program>.ini.

#include <cstddef>
#include <string>
#include <vector>

class CRecentFileList {
public:
    // Reads the list of `program`; at most `maximum` entries are kept.
    CRecentFileList(std::string program, std::size_t maximum);

    // Puts the path first (once) and writes the settings file; FALSE when it cannot be written.
    bool Add(const std::string& path);
    const std::vector<std::string>& Entries() const { return entries; }
    std::string SettingsPath() const;

private:
    std::string program;
    std::size_t maximum;
    std::vector<std::string> entries;
};
