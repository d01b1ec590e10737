#pragma once
// Where the joystick configuration lives in the registry (all below HKEY_LOCAL_MACHINE) and
// how its names are formed. Joystick IDs are 0..15; names use the ID plus one.

#include <string>

#include "platform/base/WinTypes.h"

namespace layout {

inline constexpr char kMediaResourcesKey[] =
    R"(System\CurrentControlSet\Control\MediaResources\Joystick)";
inline constexpr char kCurrentSettingsKey[] = "CurrentJoystickSettings";
inline constexpr char kTypeSettingsKey[] = "JoystickSettings";
inline constexpr char kActiveValue[] = "Active";
inline constexpr char kOEMKey[] =
    R"(System\CurrentControlSet\Control\MediaProperties\PrivateProperties\Joystick\OEM)";
inline constexpr char kDevicesKey[] = R"(SOFTWARE\Brindlecraft\Stickbay\CurrentVersion\Devices)";

// "Joystick<n>Configuration", "Joystick<n>OEMName", "Joystick<n>OEMCallout".
std::string ConfigurationValue(int joystickId);
std::string OEMNameValue(int joystickId);
std::string OEMCalloutValue(int joystickId);

// "predef<t>": the type key of a predefined type.
std::string PredefinedTypeKey(DWORD type);

// MediaResources\Joystick\<driver>\CurrentJoystickSettings.
std::string CurrentSettingsPath(const std::string& driverKey);
// MediaResources\Joystick\<driver>\JoystickSettings\<type key>.
std::string TypeSettingsPath(const std::string& driverKey, const std::string& typeKey);
// OEM\<key name> and Devices\<key name>.
std::string OEMTypePath(const std::string& keyName);
std::string DevicePath(const std::string& keyName);

// The status word of a joyGetPosEx result: "OK", "Unplugged" or "Error".
const char* StatusText(UINT positionResult);

}  // namespace layout
