#pragma once
// The display names of the predefined controller types (dwType 0..11). Both deliverables carry
// them in their string tables under the same ids; the texts are written once, here.

#include <algorithm>
#include <array>
#include <string>

#include "platform/base/ResourceModule.h"
#include "platform/base/WinTypes.h"
#include "platform/joystick/JoystickRecords.h"

inline constexpr UINT kPredefinedTypeStringBase = 4800;

inline constexpr std::array<StringResource, JOY_HW_LASTENTRY> predefinedTypeStrings = {{
    {4800, "None"},
    {4801, "Custom type"},
    {4802, "2-axis, 2-button joystick"},
    {4803, "2-axis, 4-button joystick"},
    {4804, "2-button gamepad"},
    {4805, "2-button flight yoke"},
    {4806, "2-button flight yoke w/throttle"},
    {4807, "3-axis, 2-button joystick"},
    {4808, "3-axis, 4-button joystick"},
    {4809, "4-button gamepad"},
    {4810, "4-button flight yoke"},
    {4811, "4-button flight yoke w/throttle"},
}};

// A deliverable's string table: its own strings followed by the predefined type names.
template <std::size_t N>
constexpr std::array<StringResource, N + JOY_HW_LASTENTRY> WithPredefinedTypeStrings(
    const std::array<StringResource, N>& own) {
    std::array<StringResource, N + JOY_HW_LASTENTRY> table{};
    std::copy(own.begin(), own.end(), table.begin());
    std::copy(predefinedTypeStrings.begin(), predefinedTypeStrings.end(), table.begin() + N);
    return table;
}

// The display name of a predefined type from the current resource module; empty for a type
// of 12 or more.
std::string PredefinedTypeName(DWORD type);

// The default hardware settings of a predefined type: what Device Selection assigns and
// "Use Default Settings" restores.
struct PredefinedTypeDefaults {
    DWORD flags;
    DWORD buttons;
};

inline constexpr std::array<PredefinedTypeDefaults, JOY_HW_LASTENTRY> predefinedTypeDefaults = {{
    {0, 0},
    {0, 0},
    {0, 2},
    {0, 4},
    {JOY_HWS_ISGAMEPAD, 2},
    {JOY_HWS_ISYOKE, 2},
    {JOY_HWS_ISYOKE | JOY_HWS_HASZ, 2},
    {JOY_HWS_HASZ, 2},
    {JOY_HWS_HASZ, 4},
    {JOY_HWS_ISGAMEPAD, 4},
    {JOY_HWS_ISYOKE, 4},
    {JOY_HWS_ISYOKE | JOY_HWS_HASZ, 4},
}};
