/*
 * Creates COM objects from in-process servers that the registry names. CoCreateInstance finds the
 * library path under the class's key, loads the library, gets its class factory and lets that make
 * the object. Each thread keeps its own initialisation count and list of loaded servers, which
 * stay loaded until the thread's last CoUninitialize.
 */
#include "platform/com/Com.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/com/Library.h"
#include "platform/registry/Registry.h"

namespace {
struct ThreadState {
    int initialisations = 0;
    std::vector<HMODULE> servers;  // unloaded by the last CoUninitialize
};
// Per thread, so CoInitialize on one thread does not allow CoCreateInstance on another.
thread_local ThreadState thread;

int HexDigit(OLECHAR c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

// The value of `digits` hexadecimal digits at text[at]; false when one is not a digit.
template <typename T>
bool ReadHex(LPCOLESTR text, int at, int digits, T& value) {
    unsigned long long result = 0;
    for (int i = 0; i < digits; ++i) {
        const int digit = HexDigit(text[at + i]);
        if (digit < 0) {
            return false;
        }
        // Each digit shifts the earlier ones up by four bits: "1F" gives 1, then 16 + 15 = 31.
        result = (result << 4) | static_cast<unsigned>(digit);
    }
    value = static_cast<T>(result);
    return true;
}

std::string RegistryForm(REFCLSID clsid) {
    // The text takes 38 characters and a terminator. Its digits are upper case with leading zeros,
    // whatever the case of the parsed text.
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  clsid.Data1, clsid.Data2, clsid.Data3, clsid.Data4[0], clsid.Data4[1],
                  clsid.Data4[2], clsid.Data4[3], clsid.Data4[4], clsid.Data4[5], clsid.Data4[6],
                  clsid.Data4[7]);
    return text;
}

// The default value of a key below HKEY_CLASSES_ROOT; false when the key is missing.
bool ReadClassKey(const std::string& path, std::string* defaultValue) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    bool ok = true;
    // With a null defaultValue the call just tests that the key exists.
    if (defaultValue != nullptr) {
        char buffer[1024] = {};
        DWORD size = sizeof buffer - 1;
        DWORD type = 0;
        ok = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(buffer),
                              &size) == ERROR_SUCCESS &&
             type == REG_SZ;
        // A value too long for the buffer can report its full size, so the index is capped at
        // 1023, the last element.
        buffer[std::min<DWORD>(size, sizeof buffer - 1)] = '\0';
        *defaultValue = buffer;
    }
    RegCloseKey(key);
    return ok;
}
}  // namespace

HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid) {
    if (text == nullptr || clsid == nullptr) {
        return E_INVALIDARG;
    }
    // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}: 38 characters.
    int length = 0;
    // Stops at 39, enough to tell a text that is too long from one of exactly 38.
    while (length < 39 && text[length] != 0) {
        ++length;
    }
    if (length != 38 || text[0] != u'{' || text[37] != u'}' || text[9] != u'-' ||
        text[14] != u'-' || text[19] != u'-' || text[24] != u'-') {
        return CO_E_CLASSSTRING;
    }
    // Parsed into a local, so malformed text leaves the caller's clsid untouched; an unregistered
    // class still fills it.
    CLSID parsed{};
    bool ok = ReadHex(text, 1, 8, parsed.Data1) && ReadHex(text, 10, 4, parsed.Data2) &&
              ReadHex(text, 15, 4, parsed.Data3) && ReadHex(text, 20, 2, parsed.Data4[0]) &&
              ReadHex(text, 22, 2, parsed.Data4[1]);
    for (int i = 0; ok && i < 6; ++i) {
        // Pairs start at 25, and the last one takes 35 and 36, just before the closing brace.
        ok = ReadHex(text, 25 + 2 * i, 2, parsed.Data4[2 + i]);
    }
    if (!ok) {
        return CO_E_CLASSSTRING;
    }
    *clsid = parsed;
    return ReadClassKey("CLSID\\" + RegistryForm(parsed), nullptr) ? S_OK : REGDB_E_CLASSNOTREG;
}

HRESULT CoInitialize(LPVOID /*reserved*/) {
    return thread.initialisations++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    // An unmatched call stops at the first test, so the count never drops below zero.
    if (thread.initialisations == 0 || --thread.initialisations > 0) {
        return;
    }
    for (HMODULE server : thread.servers) {
        FreeLibrary(server);
    }
    thread.servers.clear();
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid,
                         LPVOID* object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (thread.initialisations == 0) {
        return CO_E_NOTINITIALIZED;
    }
    std::string path;
    if ((context & CLSCTX_INPROC_SERVER) == 0 ||
        !ReadClassKey("CLSID\\" + RegistryForm(clsid) + "\\InprocServer32", &path) ||
        path.empty()) {
        return REGDB_E_CLASSNOTREG;
    }
    // The return address has to be taken in this function to point into its caller.
    const HMODULE server = LoadLibraryFrom(path.c_str(), __builtin_return_address(0));
    if (server == nullptr) {
        return CO_E_DLLNOTFOUND;
    }
    const auto entry =
        reinterpret_cast<DllGetClassObjectFunction>(GetProcAddress(server, "DllGetClassObject"));
    if (entry == nullptr) {
        // The server is not in the list yet, so it is freed here.
        FreeLibrary(server);
        return CO_E_ERRORINDLL;
    }
    // The list now owns this load, even if a step below fails. A server used twice is listed
    // twice, which balances its two loads.
    thread.servers.push_back(server);
    void* factoryObject = nullptr;
    HRESULT result = entry(clsid, IID_IClassFactory, &factoryObject);
    if (FAILED(result) || factoryObject == nullptr) {
        // A success code without a factory still becomes a failure.
        return FAILED(result) ? result : CLASS_E_CLASSNOTAVAILABLE;
    }
    auto* factory = static_cast<IClassFactory*>(factoryObject);
    result = factory->CreateInstance(outer, iid, object);
    factory->Release();
    return result;
}

int MultiByteToWideChar(LPCSTR text, LPOLESTR wide, int capacity) {
    if (text == nullptr || wide == nullptr || capacity <= 0) {
        return 0;
    }
    int i = 0;
    for (; text[i] != '\0'; ++i) {
        if (i + 1 >= capacity) {
            return 0;
        }
        // Each byte becomes the unit of the same number; the unsigned cast keeps 0xE9 from turning
        // into 0xFFE9.
        wide[i] = static_cast<unsigned char>(text[i]);
    }
    wide[i] = 0;
    // The count includes the terminator: "ab" needs a capacity of 3 and returns 3, while "abc"
    // returns 0 there.
    return i + 1;
}
