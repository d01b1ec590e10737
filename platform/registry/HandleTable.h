#pragma once
// The process's open keys: each HKEY that is not a predefined root names one entry.
// Not thread-safe: the registry functions serialize every use.

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/registry/Registry.h"

struct OpenKey {
    std::int64_t id = 0;
    REGSAM access = 0;
    // Levels below its root: HKEY_LOCAL_MACHINE is 0, HKEY_CLASSES_ROOT 2.
    std::size_t depth = 0;
};

class CHandleTable {
public:
    HKEY Add(OpenKey key);
    // Null when the handle is not open.
    const OpenKey* Find(HKEY handle) const;
    bool Remove(HKEY handle);
    void Clear();

private:
    std::unordered_map<ULONG_PTR, OpenKey> keys;
    // Handles are never reused, so a stale one cannot reach another key.
    ULONG_PTR next = 0x1000;
};
