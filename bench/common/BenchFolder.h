#pragma once
// A bench program's private temporary folder for the registry store and the runtime folder.

#include <string>

class BenchFolder {
public:
    enum class Runtime {
        InFolder,   // BRINDLECRAFT_RUNTIME is run/ in the folder
        Unchanged,  // BRINDLECRAFT_RUNTIME stays as the caller set it
    };

    // Makes <temp>/bc-bench-NAME-XXXXXX (private to the user), points BRINDLECRAFT_REGISTRY
    // at registry.db in it and BRINDLECRAFT_RUNTIME at run/ in it, and sets
    // BRINDLECRAFT_EVDEV=0. When the folder cannot be made the program ends there, with a
    // message on stderr and a non-zero status.
    explicit BenchFolder(const std::string& name, Runtime runtime = Runtime::InFolder);
    // Removes the folder with everything in it. The variables keep pointing into it, never
    // at the user's own store or runtime folder.
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    BenchFolder(BenchFolder&&) = delete;
    BenchFolder& operator=(BenchFolder&&) = delete;

    const std::string& Path() const { return path; }

private:
    std::string path;
};
