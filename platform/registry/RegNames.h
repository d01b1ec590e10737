#pragma once
// What a key or value name may be. The registry functions answer 87 for any other name, and
// the .reg parser refuses it with the reason below.

#include <cstddef>
#include <string_view>

inline constexpr std::size_t MaxKeyNameLength = 255;
inline constexpr std::size_t MaxKeyDepth = 512;
inline constexpr std::size_t MaxValueNameLength = 16383;

// Null when `name` is one valid key name (no backslash in it), else why not.
const char* KeyNameProblem(std::string_view name);
// Null when `name` is a valid value name ("" is the default value), else why not.
const char* ValueNameProblem(std::string_view name);
