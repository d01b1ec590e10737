#pragma once
// Gives each test its own registry store, runtime folder and boot id, in a fresh temporary
// folder that is removed afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/registry/RegistryStore.h"

class TempStore : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bcreg-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        storePath = (folder / "state" / "brindlecraft" / "registry.db").string();
        setenv("BRINDLECRAFT_REGISTRY", storePath.c_str(), 1);
        setenv("BRINDLECRAFT_RUNTIME", (folder / "run").c_str(), 1);
        setenv("BRINDLECRAFT_BOOT_ID", "boot-1", 1);
        RegCloseStore();
        RegSetProcessReadOnly(FALSE);
    }

    void TearDown() override {
        RegCloseStore();
        RegSetProcessReadOnly(FALSE);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Points the process at another store file (in the same folder); the next call opens it.
    void SwitchStore(const std::string& name) {
        storePath = (folder / name).string();
        setenv("BRINDLECRAFT_REGISTRY", storePath.c_str(), 1);
        RegCloseStore();
    }

    std::filesystem::path folder;
    std::string storePath;
};
