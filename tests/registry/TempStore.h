#pragma once
// Gives each test its own registry store, runtime folder and boot id, in a fresh temporary
// folder that is removed afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/registry/RegistryStore.h"
#include "tests/support/TestFolder.h"

class TempStore : public ::testing::Test {
protected:
    void SetUp() override {
        environment.emplace();
        folder = environment->Root();
        // A store below folders that do not exist yet: opening it makes them.
        storePath = (folder / "state" / "brindlecraft" / "registry.db").string();
        setenv("BRINDLECRAFT_REGISTRY", storePath.c_str(), 1);
        RegCloseStore();
        RegSetProcessReadOnly(FALSE);
    }

    void TearDown() override {
        RegCloseStore();
        RegSetProcessReadOnly(FALSE);
        environment.reset();
    }

    // Points the process at another store file (in the same folder); the next call opens it.
    void SwitchStore(const std::string& name) {
        storePath = (folder / name).string();
        setenv("BRINDLECRAFT_REGISTRY", storePath.c_str(), 1);
        RegCloseStore();
    }

    std::optional<TestFolder> environment;
    std::filesystem::path folder;
    std::string storePath;
};
