/*
 * Sets up and takes down the surroundings of the driver tests, and can run the joysim program
 * against them. Order matters: the new environment exists before the store is closed and the
 * driver restarted, so both start afresh inside it, and both are let go again before the
 * environment is destroyed.
 */
#include "tests/joystick/DriverFixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/joystick/JoystickDriver.h"
#include "platform/joystick/SimulatedDeviceFile.h"
#include "platform/registry/RegistryStore.h"

namespace joystick {

void DriverFixture::SetUp() {
    environment.emplace();
    folder = environment->Root();
    RegCloseStore();
    SetJoystickDriverInstall(JoystickDriverInstall::OnFirstUse);
    RestartJoystickDriver();
}

void DriverFixture::TearDown() {
    RestartJoystickDriver();
    RegCloseStore();
    environment.reset();
}

void DriverFixture::AddDevice(UINT id, const DeviceState& state) {
    ASSERT_TRUE(SimulatedDeviceFile::Create(SimulatedDeviceFile::DefaultFolder(), id, state));
}

int DriverFixture::Joysim(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string program = JOYSIM_PATH;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    // argv holds pointers into these strings, so copies must not grow or go away before the spawn;
    // copying also gives the writable characters that argv needs.
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // A failed spawn, a failed wait and an end by signal all give -1, which no exit status from 0
    // to 255 can equal.
    if (rc != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

DeviceState TwoAxisDevice(const char* name) {
    DeviceState state;
    SetDeviceName(state, name);
    state.Of(Axis::X) = {true, 0, 1000, 500};
    state.Of(Axis::Y) = {true, 0, 1000, 500};
    state.buttonCount = 4;
    return state;
}

}  // namespace joystick
