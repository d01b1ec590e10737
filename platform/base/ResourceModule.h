#pragma once
// Each deliverable's resources, registered under its module name and found by number.
// Strings live here; the UI framework defines the dialog and menu template records and the
// icons and bitmaps come from Qt's resource system under `qtResourcePrefix`.

#include <cstddef>
#include <string>

#include "platform/base/WinTypes.h"

struct DialogTemplate;  // platform/ui
struct MenuTemplate;    // platform/ui

struct StringResource {
    UINT id;
    const char* text;
};

struct ResourceModule {
    const char* name;  // the module's file name, e.g. "bc.cpl"
    const StringResource* strings;
    std::size_t stringCount;
    const DialogTemplate* const* dialogs;
    std::size_t dialogCount;
    const MenuTemplate* const* menus;
    std::size_t menuCount;
    const char* qtResourcePrefix;  // e.g. ":/bc"; icons are "<prefix>/icon/<id>", bitmaps
                                   // "<prefix>/bitmap/<id>"
};

// Registers a module (not owned; it must outlive every lookup). The first registered module
// becomes the current one.
void RegisterResourceModule(const ResourceModule* module);
// Forgets a module before its memory goes away (a library being unloaded). When it was the
// current one, the first remaining module becomes current.
void UnregisterResourceModule(const ResourceModule* module);
// Whether the module is registered now (a module handle still names a loaded module).
bool IsResourceModuleRegistered(const ResourceModule* module);
// Case-insensitive lookup by file name; null when unknown.
const ResourceModule* FindResourceModule(const char* name);
// The module resources are loaded from (the deliverable's own); null when none is registered.
const ResourceModule* AfxGetResourceModule();
void AfxSetResourceModule(const ResourceModule* module);

// The string with the id from the module (the current one when null); empty when missing.
std::string LoadStringA(UINT id, const ResourceModule* module = nullptr);
// Like the platform's LoadString: copies at most bufferSize-1 characters; returns the count.
int LoadStringA(const ResourceModule* module, UINT id, LPSTR buffer, int bufferSize);
