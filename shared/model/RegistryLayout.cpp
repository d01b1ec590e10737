/*
 * Forms registry paths and value names by joining strings; nothing here opens a key or checks that
 * one exists. The per-joystick names share one helper and the driver paths another, so each
 * pattern is decided in a single place.
 */
#include "shared/model/RegistryLayout.h"

#include "platform/joystick/JoystickRecords.h"

namespace layout {
namespace {
// Callers pass the zero-based ID and leave the plus one to this helper: ID 0 with "OEMName" gives
// "Joystick1OEMName".
std::string JoystickValue(int joystickId, const char* suffix) {
    return "Joystick" + std::to_string(joystickId + 1) + suffix;
}

std::string DriverPath(const std::string& driverKey) {
    return std::string(kMediaResourcesKey) + "\\" + driverKey;
}
}  // namespace

std::string ConfigurationValue(int joystickId) {
    return JoystickValue(joystickId, "Configuration");
}
std::string OEMNameValue(int joystickId) {
    return JoystickValue(joystickId, "OEMName");
}
std::string OEMCalloutValue(int joystickId) {
    return JoystickValue(joystickId, "OEMCallout");
}

std::string PredefinedTypeKey(DWORD type) {
    return "predef" + std::to_string(type);
}

std::string CurrentSettingsPath(const std::string& driverKey) {
    return DriverPath(driverKey) + "\\" + kCurrentSettingsKey;
}

std::string TypeSettingsPath(const std::string& driverKey, const std::string& typeKey) {
    return DriverPath(driverKey) + "\\" + kTypeSettingsKey + "\\" + typeKey;
}

std::string OEMTypePath(const std::string& keyName) {
    return std::string(kOEMKey) + "\\" + keyName;
}

std::string DevicePath(const std::string& keyName) {
    return std::string(kDevicesKey) + "\\" + keyName;
}

// The result points to a string literal, so the caller has nothing to free. Codes without a case
// of their own read as "Error".
const char* StatusText(UINT positionResult) {
    switch (positionResult) {
        case JOYERR_NOERROR:
            return "OK";
        case JOYERR_UNPLUGGED:
            return "Unplugged";
        default:
            return "Error";
    }
}

}  // namespace layout
