#include "platform/ui/WindowClass.h"

#include <strings.h>
#include <mutex>
#include <vector>

namespace {
struct Registered {
    std::string name;
    WNDCLASSA record;
};

struct ClassTable {
    std::mutex mutex;
    std::vector<Registered> classes;
};

ClassTable& Table() {
    static ClassTable table;
    return table;
}

const Registered* FindLocked(const ClassTable& table, const char* name) {
    for (const Registered& entry : table.classes) {
        if (strcasecmp(entry.name.c_str(), name) == 0) {
            return &entry;
        }
    }
    return nullptr;
}
}  // namespace

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
        *windowClass->lpszClassName == '\0' || windowClass->hbrBackground != nullptr) {
        return 0;
    }
    ClassTable& table = Table();
    std::lock_guard lock(table.mutex);
    if (FindLocked(table, windowClass->lpszClassName) != nullptr) {
        return 0;
    }
    table.classes.push_back({windowClass->lpszClassName, *windowClass});
    table.classes.back().record.lpszClassName = nullptr;
    return static_cast<ATOM>(0xC000 + table.classes.size());
}

BOOL GetClassInfoA(HINSTANCE /*instance*/, LPCSTR className, WNDCLASSA* windowClass) {
    if (className == nullptr || windowClass == nullptr) {
        return FALSE;
    }
    ClassTable& table = Table();
    std::lock_guard lock(table.mutex);
    const Registered* found = FindLocked(table, className);
    if (found == nullptr) {
        return FALSE;
    }
    *windowClass = found->record;
    windowClass->lpszClassName = className;
    return TRUE;
}

namespace bcui {
bool IsRegisteredWindowClass(const std::string& className) {
    ClassTable& table = Table();
    std::lock_guard lock(table.mutex);
    return FindLocked(table, className.c_str()) != nullptr;
}
}  // namespace bcui
