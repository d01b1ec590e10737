#pragma once
// CBitmap: a bitmap resource of a module or a pixmap made by code.

#include "platform/base/ResourceModule.h"
#include "platform/ui/QtInterop.h"

class CBitmap {
public:
    CBitmap() = default;
    ~CBitmap();
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // "<prefix>/bitmap/<id>" of the module (the current one when null).
    BOOL LoadBitmap(UINT id, const ResourceModule* module = nullptr);
    BOOL DeleteObject();
    HBITMAP GetSafeHandle() const { return handle; }
    operator HBITMAP() const { return handle; }

private:
    HBITMAP handle = nullptr;
};
