/*
 * Wraps one registry handle and turns the registry calls into operations on strings and records.
 * Open must succeed before values are read or written, and Close releases the handle. Results are
 * the registry's own error codes, and the enumeration, string and DWORD reads change their output
 * on success alone.
 */
#include "shared/model/RegistryKey.h"

#include <cstring>

LONG CRegistryKey::Open(HKEY parent, const std::string& path, Mode mode) {
    HKEY opened = nullptr;
    LONG result = ERROR_SUCCESS;
    switch (mode) {
        case Mode::Existing:
            result = RegOpenKeyExA(parent, path.c_str(), 0, KEY_ALL_ACCESS, &opened);
            break;
        case Mode::Read:
            result = RegOpenKeyExA(parent, path.c_str(), 0, KEY_READ, &opened);
            break;
        case Mode::Create:
            // An existing key is opened as it is; a newly created one is volatile and does not
            // outlast a system restart.
            result = RegCreateKeyExA(parent, path.c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                                     KEY_ALL_ACCESS, nullptr, &opened, nullptr);
            break;
    }
    // The old handle is closed after the new one is open, so a failed Open keeps the former key
    // and the parent may be this object's own handle.
    if (result == ERROR_SUCCESS) {
        Close();
        hKey = opened;
    }
    return result;
}

void CRegistryKey::Close() {
    // Resetting to null makes a second Close do nothing.
    if (hKey != nullptr) {
        RegCloseKey(hKey);
        hKey = nullptr;
    }
}

LONG CRegistryKey::EnumKey(DWORD index, std::string& name) const {
    char buffer[kKeyNameCapacity] = {};
    // Goes in as the buffer's capacity and has to be set afresh for each call, since the call
    // overwrites it with the name's length.
    DWORD size = kKeyNameCapacity;
    const LONG result =
        RegEnumKeyExA(hKey, index, buffer, &size, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_SUCCESS) {
        name.assign(buffer, strnlen(buffer, kKeyNameCapacity));
    }
    return result;
}

LONG CRegistryKey::DeleteValue(const char* name) const {
    return RegDeleteValueA(hKey, name);
}

LONG CRegistryKey::SetString(const char* name, const std::string& text) const {
    // The size includes the terminating null, as REG_SZ data should: "abc" is stored as 4 bytes.
    return RegSetValueExA(hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
}

LONG CRegistryKey::SetBinary(const char* name, const void* data, DWORD size) const {
    return RegSetValueExA(hKey, name, 0, REG_BINARY, static_cast<const BYTE*>(data), size);
}

LONG CRegistryKey::QueryDword(const char* name, DWORD& value) const {
    DWORD buffer = 0;
    DWORD size = sizeof buffer;
    const LONG result =
        RegQueryValueExA(hKey, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&buffer), &size);
    if (result == ERROR_SUCCESS) {
        value = buffer;
    }
    return result;
}

LONG CRegistryKey::QueryString(const char* name, std::string& text) const {
    // Stored texts need not be terminated; the copy is bounded by what was read.
    char buffer[kStringCapacity] = {};
    DWORD size = kStringCapacity;
    // A text larger than the buffer fails with an error code and leaves the caller's string alone.
    const LONG result =
        RegQueryValueExA(hKey, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
    if (result == ERROR_SUCCESS) {
        // size now counts the bytes read; "abc" stored with its null gives 4, and strnlen cuts it
        // to 3.
        text.assign(buffer, strnlen(buffer, size));
    }
    return result;
}

// size enters as the capacity of data and returns as the stored length, which callers compare to
// detect short records.
LONG CRegistryKey::QueryBinary(const char* name, void* data, DWORD& size) const {
    return RegQueryValueExA(hKey, name, nullptr, nullptr, static_cast<BYTE*>(data), &size);
}
