#pragma once
// One registry key at a time, opened by path below a parent key, with one call per value
// operation. Every call hands the platform's error code back unchanged; nothing is shown.

#include <string>

#include "platform/base/WinTypes.h"
#include "platform/registry/Registry.h"

class CRegistryKey {
public:
    enum class Mode {
        Existing,  // open an existing key for all access
        Create,    // create it volatile when missing, then open it for all access
        Read,      // open an existing key for reading and enumeration only
    };

    // Room the string reads give, terminator included.
    static constexpr DWORD kStringCapacity = 256;
    // Room for an enumerated sub-key name, terminator included.
    static constexpr DWORD kKeyNameCapacity = 250;

    CRegistryKey() = default;
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;
    ~CRegistryKey() { Close(); }

    // A key still open is closed once the new one is open.
    LONG Open(HKEY parent, const std::string& path, Mode mode);
    void Close();
    bool IsOpen() const { return hKey != nullptr; }
    HKEY Handle() const { return hKey; }

    // The name of the sub-key at index; a name that does not fit fails.
    LONG EnumKey(DWORD index, std::string& name) const;

    LONG DeleteValue(const char* name) const;
    // REG_SZ with the terminator stored.
    LONG SetString(const char* name, const std::string& text) const;
    LONG SetBinary(const char* name, const void* data, DWORD size) const;

    // Reads ignore the stored type. Each leaves the caller's variable untouched on failure.
    // A value of fewer than 4 bytes yields its bytes, zero-extended.
    LONG QueryDword(const char* name, DWORD& value) const;
    // At most kStringCapacity bytes; the text ends at the first NUL or at the stored size.
    LONG QueryString(const char* name, std::string& text) const;
    // Straight into data; size goes in as its capacity and comes back as the stored size.
    LONG QueryBinary(const char* name, void* data, DWORD& size) const;

private:
    HKEY hKey = nullptr;
};
