#pragma once
// CBitmap: a bitmap resource of a module, a pixmap made by code, or a DIB section
// (DibSection.h) taken over with Attach. The object owns its handle.

#include "platform/base/Object.h"
#include "platform/base/ResourceModule.h"
#include "platform/ui/GdiTypes.h"
#include "platform/ui/QtInterop.h"

class CBitmap : public CObject {
    DECLARE_DYNAMIC(CBitmap)

public:
    CBitmap() = default;
    ~CBitmap() override;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // "<prefix>/bitmap/<id>" of the module (the current one when null).
    BOOL LoadBitmap(UINT id, const ResourceModule* module = nullptr);
    BOOL Attach(HBITMAP bitmap);
    HBITMAP Detach();
    BOOL DeleteObject();
    // The bitmap record; 0 when there is no bitmap.
    int GetBitmap(BITMAP* record) const;
    HBITMAP GetSafeHandle() const { return handle; }
    operator HBITMAP() const { return handle; }

private:
    HBITMAP handle = nullptr;
};

// The record of a bitmap handle (BITMAP); the bytes written, 0 for unknown handles. A DIB
// section gives the address of its pixel bytes, other bitmaps none.
int GetObjectA(HBITMAP bitmap, int size, LPVOID record);

using HANDLE = void*;
// IMAGE_BITMAP with LR_CREATEDIBSECTION: the module's bitmap `name` (MAKEINTRESOURCEA) as a
// DIB section when it is an 8-bit indexed BMP; other flags give a plain bitmap. Null when the
// module (a handle from GetModuleHandleA) or the bitmap is missing. Natural size only.
HANDLE LoadImageA(HINSTANCE module, LPCSTR name, UINT type, int width, int height, UINT flags);
