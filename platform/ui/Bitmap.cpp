/*
 * Manages bitmap handles and describes or loads what they stand for. CBitmap owns at most one
 * handle, which loading, attaching, detaching and deleting pass on or release. The free functions
 * tell two kinds of bitmap apart: DIB sections with readable pixel bytes, and ordinary pixmaps.
 */
#include "platform/ui/Bitmap.h"

#include <cstring>

#include <QFile>

#include "platform/ui/DibSection.h"
#include "platform/ui/ResourceImages.h"
#include "platform/ui/Text.h"
#include "platform/ui/WindowMessages.h"

IMPLEMENT_DYNAMIC(CBitmap, CObject)

CBitmap::~CBitmap() {
    DeleteObject();
}

BOOL CBitmap::LoadBitmap(UINT id, const ResourceModule* module) {
    // The old bitmap goes first, so a failed load leaves the object empty rather than with its
    // former picture.
    DeleteObject();
    handle = LoadBitmapA(module, id);
    return handle != nullptr;
}

BOOL CBitmap::Attach(HBITMAP bitmap) {
    // Refuses to replace a bitmap already held; the caller then still owns the one it passed.
    if (handle != nullptr || bitmap == nullptr) {
        return FALSE;
    }
    handle = bitmap;
    return TRUE;
}

HBITMAP CBitmap::Detach() {
    const HBITMAP detached = handle;
    // Forgetting the handle passes ownership to the caller, so the destructor will not release it.
    handle = nullptr;
    return detached;
}

BOOL CBitmap::DeleteObject() {
    if (handle == nullptr) {
        return FALSE;
    }
    ::DeleteObject(handle);
    handle = nullptr;
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* record) const {
    return GetObjectA(handle, sizeof(BITMAP), record);
}

int GetObjectA(HBITMAP bitmap, int size, LPVOID record) {
    // A larger buffer is fine, but only the size of one BITMAP is written.
    if (bitmap == nullptr || record == nullptr || size < static_cast<int>(sizeof(BITMAP))) {
        return 0;
    }
    BITMAP result{};
    if (const auto section = bcui::DibSectionFromHandle(bitmap)) {
        result = {0, section->width, section->height, section->stride, 1, 8, section->bits.data()};
    } else {
        const QPixmap pixmap = PixmapFromHandle(bitmap);
        if (pixmap.isNull()) {
            return 0;
        }
        // A pixmap is described as 32 bits per pixel, so a width of 100 gives rows of 400 bytes.
        // Its pixels have no address to offer.
        result = {0, pixmap.width(), pixmap.height(), pixmap.width() * 4, 1, 32, nullptr};
    }
    std::memcpy(record, &result, sizeof result);
    return sizeof result;
}

HANDLE LoadImageA(HINSTANCE module, LPCSTR name, UINT type, int /*width*/, int /*height*/,
                  UINT flags) {
    const auto* resources = reinterpret_cast<const ResourceModule*>(module);
    // The pointer carries a resource number, not text to be read.
    const auto id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(name));
    // The module must be known to be registered before its prefix is read below.
    if (type != IMAGE_BITMAP || id > 0xFFFF || !IsResourceModuleRegistered(resources)) {
        return nullptr;
    }
    if ((flags & LR_CREATEDIBSECTION) == 0) {
        return LoadBitmapA(resources, id);
    }
    // Prefix :/app and number 128 give :/app/bitmap/128.
    QFile file(
        ToQString(resources->qtResourcePrefix != nullptr ? resources->qtResourcePrefix : "") +
        QStringLiteral("/bitmap/%1").arg(id));
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    return bcui::CreateDibSectionHandle(bcui::ParseIndexedBmp(file.readAll()));
}
