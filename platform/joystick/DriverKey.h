#pragma once
// The driver's own registry key, MediaResources\Joystick\linuxjoy.drv, with "Active" = "1" and
// the sub-key "CurrentJoystickSettings" where the joysticks' configurations live.

namespace joystick {

inline constexpr char kCurrentSettingsPath[] =
    "System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\linuxjoy.drv\\"
    "CurrentJoystickSettings";

// True when "CurrentJoystickSettings" exists below the driver key.
bool DriverKeyInstalled();

// Creates the key, its "Active" value and "CurrentJoystickSettings" when missing, in one
// transaction. True when the key is installed afterwards (false, say, for a read-only store).
bool InstallDriverKey();

}  // namespace joystick
