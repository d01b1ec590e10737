/*
 * Gives each model test a fresh environment and the helpers to fill and inspect its registry.
 * SetUp creates the environment, restarts the driver on it and redirects message boxes and quit
 * requests to a recorder; TearDown undoes this. The helpers work below HKEY_LOCAL_MACHINE and
 * close the keys they open, so the store can be closed or reopened between steps.
 */
#include "tests/model/ModelFixture.h"

#include <cstdlib>
#include <filesystem>

#include "platform/base/ResourceModule.h"
#include "platform/joystick/JoystickDriver.h"
#include "platform/joystick/SimulatedDeviceFile.h"
#include "platform/registry/RegFile.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "shared/model/PredefinedTypes.h"

namespace {
constexpr auto kStrings = WithPredefinedTypeStrings(std::to_array<StringResource>({
    {1, "Model tests"},
}));

// Registered by address, so the module and its strings need static storage that outlasts the
// single test.
const ResourceModule kModule = {
    "model-tests", kStrings.data(), kStrings.size(), nullptr, 0, nullptr, 0, ":/model-tests",
};
}  // namespace

// The text is copied, since the caller's buffer need not outlive the call. IDOK lets the caller go
// on as if the user had confirmed.
int RecordingUserServices::MessageBox(HWND /*owner*/, LPCSTR text, LPCSTR /*caption*/, UINT type) {
    messages.push_back({text, type});
    return IDOK;
}

void RecordingUserServices::PostQuitMessage(int exitCode) {
    quitCodes.push_back(exitCode);
}

// The environment comes first, so that the store and the driver start on it and not on the
// previous test's. The module is registered once per process and found by name in later tests.
void ModelFixture::SetUp() {
    environment.emplace();
    RegCloseStore();
    // The tests install the driver key themselves, so the not-found paths stay reachable.
    SetJoystickDriverInstall(JoystickDriverInstall::Off);
    RestartJoystickDriver();
    if (FindResourceModule(kModule.name) == nullptr) {
        RegisterResourceModule(&kModule);
    }
    AfxSetResourceModule(&kModule);
    previousServices = SetUserServices(&userServices);
}

// The previous services go back first because the recorder is a member of this fixture. The
// environment goes last, after the driver restart and the closing of the store.
void ModelFixture::TearDown() {
    SetUserServices(previousServices);
    RegSetProcessReadOnly(FALSE);
    RestartJoystickDriver();
    RegCloseStore();
    environment.reset();
}

// The REGEDIT4 header is added here, so the body starts with a key. A failed assertion leaves only
// this helper; the calling test goes on, marked as failed.
void ModelFixture::Import(const std::string& body) {
    std::vector<RegFileOperation> operations;
    RegFileError error;
    ASSERT_TRUE(ParseRegFile("REGEDIT4\n\n" + body, operations, error))
        << "line " << error.line << ": " << error.reason;
    ASSERT_EQ(ApplyRegFile(operations, error), ERROR_SUCCESS) << error.reason;
}

void ModelFixture::InstallDriverKey() {
    Import(
        "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\"
        "linuxjoy.drv]\n\"Active\"=\"1\"\n\n"
        "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\"
        "linuxjoy.drv\\CurrentJoystickSettings]\n");
}

std::string ModelFixture::Export(const std::string& key) {
    std::string text;
    return ExportRegFile(HKEY_LOCAL_MACHINE, key, text) == ERROR_SUCCESS ? text : std::string();
}

bool ModelFixture::KeyExists(const std::string& key) {
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(handle);
    return true;
}

// Missing keys along the path are created as non-volatile, so they survive Reboot.
void ModelFixture::SetBinary(const std::string& key, const char* name, const void* data,
                             DWORD size) {
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    // An EXPECT instead of an ASSERT, so that the key is still closed after a failure.
    EXPECT_EQ(RegSetValueExA(handle, name, 0, REG_BINARY, static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
    RegCloseKey(handle);
}

// A missing key, a missing value and an empty value all give an empty result. So does a value over
// 1024 bytes, as the query then fails; a 112-byte record fits easily.
std::vector<BYTE> ModelFixture::ValueBytes(const std::string& key, const char* name) {
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) {
        return {};
    }
    std::vector<BYTE> data(1024);
    auto size = static_cast<DWORD>(data.size());
    const LONG result = RegQueryValueExA(handle, name, nullptr, nullptr, data.data(), &size);
    RegCloseKey(handle);
    data.resize(result == ERROR_SUCCESS ? size : 0);
    return data;
}

// X and Y are present in any case, R only with a rudder. With plugged false the device file is
// still created, which differs from an id without a device.
void ModelFixture::PlugDevice(UINT id, Rudder rudder, bool plugged) {
    joystick::DeviceState state;
    joystick::SetDeviceName(state, "Model test stick");
    for (joystick::Axis axis : {joystick::Axis::X, joystick::Axis::Y, joystick::Axis::R}) {
        joystick::AxisState& a = state.Of(axis);
        a.present = axis != joystick::Axis::R || rudder == Rudder::With;
        a.maximum = 1023;
        a.value = 512;
    }
    state.buttonCount = 4;
    state.plugged = plugged;
    ASSERT_TRUE(joystick::SimulatedDeviceFile::Create(
        joystick::SimulatedDeviceFile::DefaultFolder(), id, state));
}

// The store is closed before the boot id changes, so the next access opens it under the new id and
// drops the volatile keys.
void ModelFixture::Reboot() {
    RegCloseStore();
    setenv("BRINDLECRAFT_BOOT_ID", "boot-2", 1);
}

std::vector<BYTE> BytesOf(const JOYREGHWCONFIG& config) {
    const auto* bytes = reinterpret_cast<const BYTE*>(&config);
    return {bytes, bytes + sizeof config};
}
