#pragma once
// A fresh temporary folder for one test, removed afterwards. It also points the registry
// store and the runtime folder into itself, so no test sees the user's.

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
        ::setenv("BRINDLECRAFT_RUNTIME", File("runtime").c_str(), 1);
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    std::string File(const std::string& name) const { return (root / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((root / name).parent_path());
        std::ofstream(root / name) << text;
        return File(name);
    }

private:
    std::filesystem::path root;
};
