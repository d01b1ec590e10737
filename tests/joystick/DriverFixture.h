#pragma once
// A private registry store and runtime folder per test, evdev off, and a freshly started driver.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/joystick/DeviceState.h"
#include "tests/support/TestFolder.h"

namespace joystick {

class DriverFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates a simulated device through the runtime folder, as joysim does.
    void AddDevice(UINT id, const DeviceState& state);
    // Runs joysim with the arguments; its exit status (-1 when it did not run).
    int Joysim(const std::vector<std::string>& arguments);

    std::optional<TestFolder> environment;
    std::string folder;
};

// X and Y over 0..1000 at rest in the middle, 4 buttons.
DeviceState TwoAxisDevice(const char* name);

}  // namespace joystick
