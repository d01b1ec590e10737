#include "platform/ui/ImageList.h"

#include "platform/ui/QtInterop.h"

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
    return QIcon(images[static_cast<std::size_t>(index)].pixmap(width, height));
}
