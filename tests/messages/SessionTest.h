#pragma once
// A fixture giving each test a session of its own: a fresh runtime folder and registry path,
// inherited by the peer processes it starts.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/TestFolder.h"

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override { environment.emplace(); }

    void TearDown() override {
        ::unsetenv("BRINDLECRAFT_RUNTIME");
        ::unsetenv("BRINDLECRAFT_REGISTRY");
        environment.reset();
    }

    std::filesystem::path Runtime() const { return environment->Runtime(); }

private:
    std::optional<TestFolder> environment;
};
