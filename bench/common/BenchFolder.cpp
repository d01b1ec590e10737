/*
 * Makes a private temporary folder for one benchmark, points the program at it through environment
 * variables, which must happen before they are read, and deletes the folder on destruction.
 */
#include "bench/common/BenchFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {
[[noreturn]] void Fail(const std::string& name, const std::string& folder,
                       const std::string& reason) {
    std::fprintf(stderr, "bench %s: cannot make its private temporary folder %s: %s\n",
                 name.c_str(), folder.c_str(), reason.c_str());
    // Ends the program rather than returning, so no benchmark runs without its own folder.
    std::exit(EXIT_FAILURE);
}
}  // namespace

BenchFolder::BenchFolder(const std::string& name, Runtime runtime) {
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error) {
        Fail(name, "(no temporary directory)", error.message());
    }
    const std::string pattern = (temp / ("bc-bench-" + name + "-XXXXXX")).string();
    // mkdtemp writes over the six X characters in place, so it works on a copy and pattern stays
    // unchanged for the message.
    path = pattern;
    if (::mkdtemp(path.data()) == nullptr) {
        Fail(name, pattern, std::strerror(errno));
    }
    ::setenv("BRINDLECRAFT_REGISTRY", (path + "/registry.db").c_str(), 1);
    // Otherwise BRINDLECRAFT_RUNTIME keeps the value it had.
    if (runtime == Runtime::InFolder) {
        ::setenv("BRINDLECRAFT_RUNTIME", (path + "/run").c_str(), 1);
    }
    ::setenv("BRINDLECRAFT_EVDEV", "0", 1);
}

BenchFolder::~BenchFolder() {
    std::error_code error;
    // The error_code form reports a failed removal through error instead of throwing, since an
    // exception leaving a destructor would end the program.
    std::filesystem::remove_all(path, error);
    if (error) {
        std::fprintf(stderr, "bench: cannot remove %s: %s\n", path.c_str(),
                     error.message().c_str());
    }
}
