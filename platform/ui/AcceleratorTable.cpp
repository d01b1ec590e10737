/*
 * Keeps a process-wide list of accelerator tables, each paired with the module that registered it.
 * Lookup needs both module and number to match, so modules may reuse numbers. The list stores bare
 * pointers and takes no lock.
 */
#include "platform/ui/AcceleratorTable.h"

#include <algorithm>
#include <vector>

#include "platform/base/ResourceModule.h"

namespace {
struct Entry {
    const ResourceModule* module;
    const AcceleratorTable* table;
};

std::vector<Entry>& Tables() {
    static std::vector<Entry> tables;
    return tables;
}
}  // namespace

void RegisterAcceleratorTable(const ResourceModule* module, const AcceleratorTable* table) {
    // Duplicates are not rejected; FindAcceleratorTable returns the one registered first.
    Tables().push_back({module, table});
}

void UnregisterAcceleratorTables(const ResourceModule* module) {
    // Removes all of the module's entries, and succeeds quietly if it has none.
    std::erase_if(Tables(), [module](const Entry& entry) { return entry.module == module; });
}

const AcceleratorTable* FindAcceleratorTable(UINT id, const ResourceModule* module) {
    if (module == nullptr) {
        module = AfxGetResourceModule();
    }
    const auto found = std::find_if(Tables().begin(), Tables().end(), [&](const Entry& entry) {
        return entry.module == module && entry.table->id == id;
    });
    return found != Tables().end() ? found->table : nullptr;
}
