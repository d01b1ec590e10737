#pragma once
// The file that gives each registered message name its number, shared by the processes of a
// session: one line "XXXX NAME" per name, appended under an exclusive file lock.

#include <string>

#include "platform/base/WinTypes.h"

inline constexpr UINT kFirstRegisteredMessage = 0xC000;
inline constexpr UINT kLastRegisteredMessage = 0xFFFF;

// The number the name first hashes to; the table moves it on only when another name holds it.
UINT PreferredMessageNumber(const std::string& foldedName);

// The number `foldedName` (already upper-cased) has in the table at `path`, assigned now if
// it has none; 0 when the table cannot be read or written, or is full.
UINT LookUpMessageNumber(const std::string& path, const std::string& foldedName);
