#pragma once
// The one place where the system's single-byte texts meet Qt's strings. The system's texts
// are ANSI, Windows-1252 (vendor names carry ™, € and curly quotes), whatever the user's
// locale. The five byte values 1252 leaves undefined map to the C1 controls of the same
// number, as the platform does, so every byte round-trips; a character 1252 cannot write
// becomes '?'. Line breaks stay as the caller wrote them; multi-line edits convert "\r\n"
// themselves.

#include <string>
#include <string_view>

#include <QString>

QString ToQString(std::string_view text);
std::string FromQString(const QString& text);
