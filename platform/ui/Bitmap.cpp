#include "platform/ui/Bitmap.h"

#include "platform/ui/ResourceImages.h"

CBitmap::~CBitmap() {
    DeleteObject();
}

BOOL CBitmap::LoadBitmap(UINT id, const ResourceModule* module) {
    DeleteObject();
    handle = LoadBitmapA(module, id);
    return handle != nullptr;
}

BOOL CBitmap::DeleteObject() {
    if (handle == nullptr) {
        return FALSE;
    }
    ::DeleteObject(handle);
    handle = nullptr;
    return TRUE;
}
