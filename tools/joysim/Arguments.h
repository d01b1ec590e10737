#pragma once
// Command-line words of joysim: IDs, axes, flags, hat directions, and the exit statuses.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/joystick/DeviceState.h"
#include "platform/joystick/Joystick.h"

namespace joysim {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Prints "joysim: text" on stderr and returns status.
int Fail(int status, const std::string& text);

std::optional<long long> ParseInteger(std::string_view text);
// A joystick ID, 0..15.
std::optional<UINT> ParseId(std::string_view text);
// X Y Z R U V, in either case.
std::optional<joystick::Axis> ParseAxis(std::string_view text);
const char* AxisName(joystick::Axis axis);
// A number (decimal or 0x hexadecimal) or flag names joined by "|" or ",", with or without
// their JOY_ prefix: RETURNALL|RAWDATA, JOY_CAL_READRONLY.
std::optional<DWORD> ParseFlags(std::string_view text);
// centre (center), up, up-right, right, down-right, down, down-left, left, up-left, or degrees
// clockwise from up; hundredths of degrees or JOY_POVCENTERED.
std::optional<DWORD> ParseHat(std::string_view text);

// "JOYERR_UNPLUGGED" and the like; "unknown" for other codes.
const char* ResultName(MMRESULT result);

std::vector<std::string_view> Split(std::string_view text, std::string_view separators);

}  // namespace joysim
