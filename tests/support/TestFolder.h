#pragma once
// The environment every test of the system runs in, set up in one place: a fresh temporary
// folder (removed afterwards) holding the registry store and the runtime folder, so no test
// sees the user's; real input devices ignored; a fixed boot id; no settings inherited from
// the shell that started the tests; Qt's offscreen platform unless the run chose one (the
// window tests under Xvfb). Programs the test starts inherit all of it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TestFolder {
public:
    TestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bc-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a temporary folder";
        }
        root = pattern;
        ::setenv("BRINDLECRAFT_REGISTRY", File("registry.db").c_str(), 1);
        ::setenv("BRINDLECRAFT_RUNTIME", Runtime().c_str(), 1);
        ::setenv("BRINDLECRAFT_BOOT_ID", "boot-1", 1);
        ::setenv("BRINDLECRAFT_EVDEV", "0", 1);
        ::unsetenv("BRINDLECRAFT_INPUT_DIR");
        ::unsetenv("BRINDLECRAFT_NO_DRIVER_INSTALL");
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    std::string Root() const { return root.string(); }
    std::string File(const std::string& name) const { return (root / name).string(); }
    std::string Runtime() const { return File("runtime"); }
    std::string Write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((root / name).parent_path());
        std::ofstream(root / name) << text;
        return File(name);
    }

private:
    std::filesystem::path root;
};
