#include "platform/ui/ImageList.h"

#include <QImage>
#include <QPixmap>

#include "platform/base/ResourceModule.h"
#include "platform/ui/QtInterop.h"
#include "platform/ui/ResourceImages.h"

BOOL CImageList::Create(int cx, int cy, UINT /*flags*/, int initial, int /*grow*/) {
    if (cx <= 0 || cy <= 0) {
        return FALSE;
    }
    width = cx;
    height = cy;
    images.clear();
    images.reserve(static_cast<std::size_t>(initial > 0 ? initial : 0));
    created = true;
    return TRUE;
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
    const HBITMAP bitmap = LoadBitmapA(AfxGetResourceModule(), bitmapId);
    QImage strip = PixmapFromHandle(bitmap).toImage().convertToFormat(QImage::Format_ARGB32);
    DeleteObject(bitmap);
    if (strip.isNull() || cx <= 0 ||
        !Create(cx, strip.height(), ILC_MASK, strip.width() / cx, grow)) {
        return FALSE;
    }
    const QRgb transparent =
        qRgb(static_cast<int>(mask & 0xFF), static_cast<int>((mask >> 8) & 0xFF),
             static_cast<int>((mask >> 16) & 0xFF));
    for (int y = 0; y < strip.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == (transparent & 0xFFFFFF)) {
                line[x] = 0;
            }
        }
    }
    for (int left = 0; left + cx <= strip.width(); left += cx) {
        images.emplace_back(QPixmap::fromImage(strip.copy(left, 0, cx, strip.height())));
    }
    return TRUE;
}

BOOL CImageList::DeleteImageList() {
    const BOOL was = created;
    images.clear();
    created = false;
    return was;
}

int CImageList::Add(HICON icon) {
    const QIcon image = IconFromHandle(icon);
    if (!created || image.isNull()) {
        return -1;
    }
    images.push_back(image);
    return static_cast<int>(images.size()) - 1;
}

int CImageList::Replace(int index, HICON icon) {
    if (index == -1) {
        return Add(icon);
    }
    const QIcon image = IconFromHandle(icon);
    if (index < 0 || index >= GetImageCount() || image.isNull()) {
        return -1;
    }
    images[static_cast<std::size_t>(index)] = image;
    return index;
}

BOOL CImageList::Remove(int index) {
    if (index == -1) {
        images.clear();
    } else if (index >= 0 && index < GetImageCount()) {
        images.erase(images.begin() + index);
    } else {
        return FALSE;
    }
    return TRUE;
}

int CImageList::GetImageCount() const {
    return static_cast<int>(images.size());
}

COLORREF CImageList::SetBkColor(COLORREF color) {
    const COLORREF previous = background;
    background = color;
    return previous;
}

QIcon CImageList::Image(int index) const {
    if (index < 0 || index >= GetImageCount()) {
        return {};
    }
    return {images[static_cast<std::size_t>(index)].pixmap(width, height)};
}
