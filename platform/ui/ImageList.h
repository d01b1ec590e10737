#pragma once
// CImageList: a list of same-sized images, shared by list views.

#include <vector>

#include <QIcon>

#include "platform/base/WinTypes.h"
#include "platform/ui/SystemMetrics.h"

inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILC_COLOR = 0x0000;
inline constexpr UINT ILC_COLOR4 = 0x0004;
inline constexpr UINT ILC_COLOR8 = 0x0008;
inline constexpr UINT ILC_COLOR24 = 0x0018;
inline constexpr UINT ILC_COLOR32 = 0x0020;

class CImageList {
public:
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // From a bitmap resource of the current module: a strip of images `cx` pixels wide, the
    // bitmap's height high; pixels of colour `mask` are transparent.
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
    BOOL DeleteImageList();
    // The new image's index, -1 on failure. The icon is copied.
    int Add(HICON icon);
    // Index -1 appends.
    int Replace(int index, HICON icon);
    // Index -1 removes every image.
    BOOL Remove(int index);
    int GetImageCount() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return background; }
    // Nonzero once created (the platform returns the list's handle).
    BOOL GetSafeHandle() const { return created; }

    // The image at the index at the list's size; a null icon outside the list.
    QIcon Image(int index) const;
    int Width() const { return width; }
    int Height() const { return height; }

private:
    std::vector<QIcon> images;
    int width = 0;
    int height = 0;
    COLORREF background = CLR_NONE;
    bool created = false;
};
