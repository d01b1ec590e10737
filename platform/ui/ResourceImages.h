#pragma once
// Icons and bitmaps of a module's Qt resources: "<prefix>/icon/<id>" and
// "<prefix>/bitmap/<id>" (any format Qt reads: .ico, .png, 8-bit indexed .bmp).

#include "platform/base/ResourceModule.h"
#include "platform/ui/QtInterop.h"

// A shared handle, the same for every call with the same module and id (never destroy it);
// null when the module has no such icon. The current module when `module` is null.
HICON LoadIconA(const ResourceModule* module, UINT id);
// A new bitmap handle owned by the caller; null when the module has no such bitmap.
HBITMAP LoadBitmapA(const ResourceModule* module, UINT id);
BOOL DeleteObject(HBITMAP bitmap);
