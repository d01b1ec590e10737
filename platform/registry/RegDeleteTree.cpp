/*
 * Deletes a key with everything below it by recursion: RegDeleteTreeA empties the opened key
 * through DeleteChildren, which calls RegDeleteTreeA for each child, and then deletes the key
 * itself.
 */
#include <string>

#include "platform/registry/RegistryStore.h"

namespace {
// Deletes the children of an open key, leaf first.
LONG DeleteChildren(HKEY key) {
    char name[256];
    while (true) {
        DWORD size = sizeof name;
        // Index 0 each time: the child found last has been deleted, so the next one has moved up
        // to the front.
        const LONG result = RegEnumKeyExA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_NO_MORE_ITEMS) {
            return ERROR_SUCCESS;
        }
        if (result != ERROR_SUCCESS) {
            return result;
        }
        if (const LONG deleted = RegDeleteTreeA(key, name); deleted != ERROR_SUCCESS) {
            return deleted;
        }
    }
}
}  // namespace

LONG RegDeleteTreeA(HKEY hKey, LPCSTR subKey) {
    // An empty name would mean `hKey` itself, which is not deleted here.
    if (subKey == nullptr || *subKey == '\0') {
        return ERROR_INVALID_PARAMETER;
    }
    return RegTransaction([&] {
        HKEY key = nullptr;
        LONG result = RegOpenKeyExA(hKey, subKey, 0, KEY_ALL_ACCESS, &key);
        if (result != ERROR_SUCCESS) {
            return result;
        }
        result = DeleteChildren(key);
        RegCloseKey(key);
        return result == ERROR_SUCCESS ? RegDeleteKeyA(hKey, subKey) : result;
    });
}
