#pragma once
// Each test's own registry store and runtime folder, with the joystick driver restarted on
// them, a recording stand-in for the user-interface calls and a string table with the
// predefined type names.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/UserServices.h"
#include "platform/joystick/DeviceState.h"
#include "platform/joystick/JoystickRecords.h"
#include "tests/support/TestFolder.h"

class RecordingUserServices final : public UserServices {
public:
    struct Message {
        std::string text;
        UINT type;
    };
    int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) override;
    void PostQuitMessage(int exitCode) override;

    std::vector<Message> messages;
    std::vector<int> quitCodes;
};

enum class Rudder { Without, With };

class ModelFixture : public ::testing::Test {
protected:
    static constexpr char kCurrentSettings[] =
        "System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\linuxjoy.drv\\"
        "CurrentJoystickSettings";
    static constexpr char kTypeSettings[] =
        "System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\linuxjoy.drv\\"
        "JoystickSettings";

    void SetUp() override;
    void TearDown() override;

    // Applies REGEDIT4 text below HKEY_LOCAL_MACHINE; the test fails on a bad fixture.
    void Import(const std::string& body);
    // The driver key "linuxjoy.drv" with "Active" = "1" and an empty CurrentJoystickSettings.
    void InstallDriverKey();
    // The exported text of the key below HKEY_LOCAL_MACHINE; empty when it does not exist.
    std::string Export(const std::string& key);
    bool KeyExists(const std::string& key);
    void SetBinary(const std::string& key, const char* name, const void* data, DWORD size);
    // The stored bytes of a value; empty when it is missing.
    std::vector<BYTE> ValueBytes(const std::string& key, const char* name);

    // A simulated X/Y stick at id, with an R axis when asked.
    void PlugDevice(UINT id, Rudder rudder, bool plugged = true);

    // Restarts the store as after a reboot: volatile keys are gone.
    void Reboot();

    RecordingUserServices userServices;

private:
    std::optional<TestFolder> environment;
    UserServices* previousServices = nullptr;
};

// Bytes of a record, for comparing with stored values.
std::vector<BYTE> BytesOf(const JOYREGHWCONFIG& config);
