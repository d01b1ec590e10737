/*
 * Checks for the driver's registry key and creates it when missing. The check opens the innermost
 * sub-key, whose presence stands for the whole path, so an installation that already has it writes
 * nothing. Otherwise the keys are created from the outside in, each through the handle of its
 * parent, and the first error code ends the work and becomes the transaction's result.
 */
#include "platform/joystick/DriverKey.h"

#include "platform/joystick/Capabilities.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"

namespace joystick {
namespace {

constexpr char kJoystickMediaPath[] = R"(System\CurrentControlSet\Control\MediaResources\Joystick)";
constexpr char kCurrentSettings[] = "CurrentJoystickSettings";

LONG CreateKey(HKEY parent, const char* name, HKEY* key, DWORD* disposition) {
    return RegCreateKeyExA(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                           nullptr, key, disposition);
}

}  // namespace

bool DriverKeyInstalled() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kCurrentSettingsPath, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
        return false;
    }
    // Only existence matters here, so the handle is given back at once.
    RegCloseKey(key);
    return true;
}

bool InstallDriverKey() {
    if (DriverKeyInstalled()) {
        return true;
    }
    const LONG result = RegTransaction([] {
        HKEY media = nullptr;
        DWORD disposition = 0;
        LONG rc = CreateKey(HKEY_LOCAL_MACHINE, kJoystickMediaPath, &media, &disposition);
        if (rc != ERROR_SUCCESS) {
            return rc;
        }
        HKEY driver = nullptr;
        rc = CreateKey(media, kDriverKeyName, &driver, &disposition);
        // Closed before rc is looked at, so success and failure both release it; the driver handle
        // stays usable without its parent.
        RegCloseKey(media);
        if (rc != ERROR_SUCCESS) {
            return rc;
        }
        // An existing driver key keeps whatever "Active" says.
        if (disposition == REG_CREATED_NEW_KEY) {
            static constexpr char kActive[] = "1";
            // The size passed is 2 bytes, the digit and its NUL, since REG_SZ data counts its
            // terminator.
            rc = RegSetValueExA(driver, "Active", 0, REG_SZ, reinterpret_cast<const BYTE*>(kActive),
                                sizeof kActive);
        }
        if (rc == ERROR_SUCCESS) {
            HKEY settings = nullptr;
            rc = CreateKey(driver, kCurrentSettings, &settings, &disposition);
            if (rc == ERROR_SUCCESS) {
                RegCloseKey(settings);
            }
        }
        // Reached with or without an error in the steps above, so the driver handle is released on
        // both paths.
        RegCloseKey(driver);
        return rc;
    });
    return result == ERROR_SUCCESS;
}

}  // namespace joystick
