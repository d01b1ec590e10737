/*
 * Turns the text of a registry path into a root handle plus the key path below it, and a root
 * handle back into its long name.
 */
#include <strings.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/registry/RegFile.h"

namespace {
struct RootName {
    const char* name;
    HKEY root;
};
const std::array<RootName, 4> Roots = {{
    {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {"HKLM", HKEY_LOCAL_MACHINE},
    {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {"HKCR", HKEY_CLASSES_ROOT},
}};
}  // namespace

bool SplitRegPath(std::string_view path, HKEY& root, std::string& key) {
    const std::size_t slash = path.find('\\');
    const std::string rootName(path.substr(0, slash));
    const auto* found = std::find_if(Roots.begin(), Roots.end(), [&](const RootName& entry) {
        // Equal lengths are required first, since strncasecmp over rootName's length alone would
        // let "HK" match "HKLM". Case is ignored.
        return rootName.size() == std::strlen(entry.name) &&
               strncasecmp(entry.name, rootName.data(), rootName.size()) == 0;
    });
    if (found == Roots.end()) {
        return false;
    }
    root = found->root;
    key = slash == std::string_view::npos ? std::string{} : std::string(path.substr(slash + 1));
    // "HKLM" alone passes with an empty key, but "HKLM\" promises a name and is refused.
    if (slash != std::string_view::npos && key.empty()) {
        return false;
    }
    // Every name between backslashes must be there.
    return key.find("\\\\") == std::string::npos &&
           (key.empty() || (key.front() != '\\' && key.back() != '\\'));
}

const char* RegRootName(HKEY root) {
    return root == HKEY_CLASSES_ROOT ? "HKEY_CLASSES_ROOT" : "HKEY_LOCAL_MACHINE";
}
