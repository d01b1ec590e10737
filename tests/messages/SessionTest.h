#pragma once
// A fixture giving each test a session of its own: a fresh runtime folder and registry path,
// inherited by the peer processes it starts.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "bc-msg-XXXXXX");
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        ::setenv("BRINDLECRAFT_RUNTIME", (folder / "run").c_str(), 1);
        ::setenv("BRINDLECRAFT_REGISTRY", (folder / "registry.db").c_str(), 1);
    }

    void TearDown() override {
        ::unsetenv("BRINDLECRAFT_RUNTIME");
        ::unsetenv("BRINDLECRAFT_REGISTRY");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path Runtime() const { return folder / "run"; }

private:
    std::filesystem::path folder;
};
