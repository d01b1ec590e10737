#include "platform/base/ResourceModule.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MenuTemplate.h"

const DialogTemplate* FindDialogTemplate(UINT id, const ResourceModule* module) {
    if (module == nullptr) {
        module = AfxGetResourceModule();
    }
    if (module == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < module->dialogCount; ++i) {
        if (module->dialogs[i]->id == id) {
            return module->dialogs[i];
        }
    }
    return nullptr;
}

const MenuTemplate* FindMenuTemplate(UINT id, const ResourceModule* module) {
    if (module == nullptr) {
        module = AfxGetResourceModule();
    }
    if (module == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < module->menuCount; ++i) {
        if (module->menus[i]->id == id) {
            return module->menus[i];
        }
    }
    return nullptr;
}
