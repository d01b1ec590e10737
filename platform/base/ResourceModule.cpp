/*
 * Keeps the registered resource modules and the current one in a single table, and reads strings
 * from them. Table functions hold the mutex while they run, but the string search runs after it is
 * released, so a module must stay alive until the lookup returns.
 */
#include "platform/base/ResourceModule.h"

#include <strings.h>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {
struct ModuleTable {
    std::mutex mutex;
    std::vector<const ResourceModule*> modules;
    const ResourceModule* current = nullptr;
};

// Built at first use, so modules can register during static initialisation in any order.
ModuleTable& Table() {
    static ModuleTable table;
    return table;
}
}  // namespace

void RegisterResourceModule(const ResourceModule* module) {
    ModuleTable& table = Table();
    std::lock_guard lock(table.mutex);
    table.modules.push_back(module);
    if (table.current == nullptr) {
        table.current = module;
    }
}

void UnregisterResourceModule(const ResourceModule* module) {
    ModuleTable& table = Table();
    std::lock_guard lock(table.mutex);
    // Removes every entry for the module, even if it was registered more than once.
    std::erase(table.modules, module);
    if (table.current == module) {
        table.current = table.modules.empty() ? nullptr : table.modules.front();
    }
}

bool IsResourceModuleRegistered(const ResourceModule* module) {
    ModuleTable& table = Table();
    std::lock_guard lock(table.mutex);
    // Compares addresses without reading through the pointer, so a module that is already gone can
    // still be asked about.
    return module != nullptr && std::ranges::find(table.modules, module) != table.modules.end();
}

const ResourceModule* FindResourceModule(const char* name) {
    ModuleTable& table = Table();
    std::lock_guard lock(table.mutex);
    for (const ResourceModule* module : table.modules) {
        if (name != nullptr && strcasecmp(module->name, name) == 0) {
            return module;
        }
    }
    return nullptr;
}

const ResourceModule* AfxGetResourceModule() {
    ModuleTable& table = Table();
    std::lock_guard lock(table.mutex);
    return table.current;
}

void AfxSetResourceModule(const ResourceModule* module) {
    ModuleTable& table = Table();
    std::lock_guard lock(table.mutex);
    table.current = module;
}

std::string LoadStringA(UINT id, const ResourceModule* module) {
    if (module == nullptr) {
        module = AfxGetResourceModule();
    }
    if (module == nullptr) {
        return {};
    }
    // With duplicate ids the first entry wins.
    for (std::size_t i = 0; i < module->stringCount; ++i) {
        if (module->strings[i].id == id) {
            return module->strings[i].text;
        }
    }
    return {};
}

int LoadStringA(const ResourceModule* module, UINT id, LPSTR buffer, int bufferSize) {
    if (buffer == nullptr || bufferSize <= 0) {
        return 0;
    }
    const std::string text = LoadStringA(id, module);
    // One place is kept for the terminator: a bufferSize of 5 turns "Joystick" into "Joys" and
    // returns 4.
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}
