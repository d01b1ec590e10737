/*
 * Finds dialog and menu templates by id in a module's tables, with one linear search serving both
 * kinds through pointers to the table and count members.
 */
#include "platform/base/ResourceModule.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MenuTemplate.h"

namespace {
// The template with the id among a module's `count` templates (the current module when null).
template <typename Template>
const Template* FindTemplate(UINT id, const ResourceModule* module,
                             const Template* const* ResourceModule::*templates,
                             std::size_t ResourceModule::*count) {
    if (module == nullptr) {
        module = AfxGetResourceModule();
    }
    // There may be no current module either, so the fallback is tested as well.
    if (module == nullptr) {
        return nullptr;
    }
    // The first template with the id wins, should a table hold two.
    for (std::size_t i = 0; i < module->*count; ++i) {
        if ((module->*templates)[i]->id == id) {
            return (module->*templates)[i];
        }
    }
    return nullptr;
}
}  // namespace

const DialogTemplate* FindDialogTemplate(UINT id, const ResourceModule* module) {
    return FindTemplate(id, module, &ResourceModule::dialogs, &ResourceModule::dialogCount);
}

const MenuTemplate* FindMenuTemplate(UINT id, const ResourceModule* module) {
    return FindTemplate(id, module, &ResourceModule::menus, &ResourceModule::menuCount);
}
