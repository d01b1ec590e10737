/*
 * Gives out ascending handle values for open keys and looks their entries up again; a value that
 * was removed is simply not found.
 */
#include "platform/registry/HandleTable.h"

namespace {
// The predefined roots live at 0x80000000 and above; skip that block.
constexpr ULONG_PTR RootsBegin = 0x80000000;
constexpr ULONG_PTR RootsEnd = 0x80000100;
}  // namespace

HKEY CHandleTable::Add(OpenKey key) {
    // The handle after 0x7FFFFFFF is 0x80000100.
    if (next >= RootsBegin && next < RootsEnd) {
        next = RootsEnd;
    }
    const ULONG_PTR value = next++;
    keys.emplace(value, key);
    return reinterpret_cast<HKEY>(value);
}

const OpenKey* CHandleTable::Find(HKEY handle) const {
    const auto it = keys.find(reinterpret_cast<ULONG_PTR>(handle));
    return it == keys.end() ? nullptr : &it->second;
}

bool CHandleTable::Remove(HKEY handle) {
    return keys.erase(reinterpret_cast<ULONG_PTR>(handle)) > 0;
}

void CHandleTable::Clear() {
    // `next` keeps its value, so handles from before stay unknown.
    keys.clear();
}
