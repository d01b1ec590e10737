#pragma once
// REGEDIT4 text: parsing a .reg file into operations, applying them in one transaction, and
// writing a key tree back as text that imports into an identical tree.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/Registry.h"

enum class RegFileAction { CreateKey, DeleteKey, SetValue, DeleteValue };

struct RegFileOperation {
    RegFileAction action = RegFileAction::CreateKey;
    int line = 0;
    HKEY root = HKEY_LOCAL_MACHINE;
    std::string key;  // below the root; empty for the root itself
    std::string valueName;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

struct RegFileError {
    int line = 0;
    std::string reason;
};

// Accepts the "REGEDIT4" and "Windows Registry Editor Version 5.00" headers, UTF-8 text and
// UTF-16LE text with its byte-order mark. Stops at the first bad line.
bool ParseRegFile(std::string_view text, std::vector<RegFileOperation>& operations,
                  RegFileError& error);

// All or nothing: on failure the store is unchanged and the error names the line.
LONG ApplyRegFile(const std::vector<RegFileOperation>& operations, RegFileError& error);

// The key (with its stored spelling) and everything below it, keys and values sorted.
LONG ExportRegFile(HKEY root, std::string_view key, std::string& text);

// One value as a .reg line without its line end: "name"=... or @=...
std::string FormatRegValue(std::string_view name, DWORD type, std::span<const BYTE> data);
// Every value of an open key, one FormatRegValue line each, in enumeration order.
LONG AppendRegValues(HKEY key, std::string& text);

// "HKEY_LOCAL_MACHINE\A\B" (or HKLM, HKEY_CLASSES_ROOT, HKCR) into its root and "A\B".
// False for an unknown root or an empty key name.
bool SplitRegPath(std::string_view path, HKEY& root, std::string& key);
const char* RegRootName(HKEY root);
