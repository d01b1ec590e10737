#pragma once
// The one place where the system's single-byte texts meet Qt's strings. The system's texts
// are ANSI (Windows-1252 in the original); they are read and written as Latin-1, which keeps
// every byte value and round-trips exactly, whatever the user's locale. Line breaks stay as
// the caller wrote them; multi-line edits convert "\r\n" themselves.

#include <string>
#include <string_view>

#include <QString>

QString ToQString(std::string_view text);
std::string FromQString(const QString& text);
