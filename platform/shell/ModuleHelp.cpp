/*
 * Asks the dynamic loader which module holds an address, resolves links in that module's path and
 * swaps the extension, so /opt/x/bc.cpl gives /opt/x/bc.hlp.
 */
#include "platform/shell/ModuleHelp.h"

#include <dlfcn.h>

#include <filesystem>

std::string ModuleHelpFile(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr || *info.dli_fname == '\0') {
        return {};
    }
    std::error_code error;
    std::filesystem::path module = std::filesystem::canonical(info.dli_fname, error);
    if (error) {
        // A path that cannot be resolved is used as the loader reported it.
        module = info.dli_fname;
    }
    return module.replace_extension(".hlp").string();
}
