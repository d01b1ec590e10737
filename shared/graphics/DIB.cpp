/*
 * Loads a bitmap resource as a DIB section, so that its pixels can be reached in memory as well as
 * drawn by GDI. Load passes the handle to AttachBitmap, which fills the record that the size and
 * address methods read and then builds the palette. CopyTo moves raw palette indexes without
 * translating colours, so both images need the same colour order; the indexes become colours in
 * Draw.
 */
#include "shared/graphics/DIB.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/base/LastError.h"
#include "platform/base/UserServices.h"
#include "platform/com/Library.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowMessages.h"
#include "shared/graphics/GraphicsSettings.h"

IMPLEMENT_DYNCREATE(CDIB, CBitmap)

namespace {
constexpr const char* appletModuleName = "bc.cpl";
constexpr const char* loadFailure =
    "An error occurred while attempting to load graphics for this program. ";

// The module the images come from; null after telling the applet's user that it is missing.
HMODULE ImageModule() {
    if (GraphicsDeliverable() == Deliverable::Viewer) {
        return GetModuleHandleA(nullptr);
    }
    const HMODULE module = GetModuleHandleA(appletModuleName);
    if (module != nullptr) {
        return module;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_MOD_NOT_FOUND) {
        AfxMessageBox((std::string(loadFailure) + "The file 'Bc.cpl' was not found").c_str(),
                      MB_ICONSTOP);
    } else {
        char code[32];
        std::snprintf(code, sizeof code, "Error code: %ld", static_cast<long>(error));
        AfxMessageBox((std::string(loadFailure) + code).c_str(), MB_ICONSTOP);
    }
    return nullptr;
}
}  // namespace

CDIB::CDIB() = default;

CDIB::~CDIB() {
    Free();
}

BOOL CDIB::Load(UINT id) {
    const HMODULE module = ImageModule();
    if (module == nullptr) {
        return FALSE;
    }
    // The module is checked first, so a missing module leaves the old image in place; a load that
    // fails after this point leaves the image empty.
    Free();
    auto* const bitmap = static_cast<HBITMAP>(
        LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    return AttachBitmap(bitmap);
}

BOOL CDIB::Draw(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY) {
    if (dc == nullptr || GetSafeHandle() == nullptr) {
        return FALSE;
    }
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* oldBitmap = memory.SelectObject(this);
    CPalette* oldPalette = dc->SelectPalette(&palette, FALSE);
    dc->RealizePalette();
    const BOOL done =
        dc->BitBlt(x, y, width == 0 ? GetWidth() : width, height == 0 ? GetHeight() : height,
                   &memory, sourceX, sourceY, SRCCOPY);
    dc->SelectPalette(oldPalette, FALSE);
    // A bitmap can be selected into only one context at a time, so it is taken out again before
    // the next Draw or BuildPalette.
    memory.SelectObject(oldBitmap);
    return done;
}

int CDIB::GetWidth() const {
    return record.bmWidth;
}

int CDIB::GetHeight() const {
    return record.bmHeight;
}

void CDIB::GetRect(RECT* rect) const {
    *rect = RECT{0, 0, GetWidth(), GetHeight()};
}

void CDIB::CopyTo(CDIB* destination, int destX, int destY, int width, int height, int sourceX,
                  int sourceY, LONG transparent) const {
    // A rectangle that leaves either image copies nothing rather than write past it.
    const auto inside = [](const CDIB& image, int x, int y, int w, int h) {
        return w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= image.GetWidth() &&
               y + h <= image.GetHeight();
    };
    if (destination == nullptr || !inside(*this, sourceX, sourceY, width, height) ||
        !inside(*destination, destX, destY, width, height)) {
        return;
    }
    // The bottom row of the rectangle has the lowest address, so adding the stride moves one row
    // up the picture.
    const BYTE* from = GetPixelAddress(sourceX, sourceY + height - 1);
    BYTE* to = destination->GetPixelAddress(destX, destY + height - 1);
    if (from == nullptr || to == nullptr) {
        return;
    }
    const int fromStride = GetStride();
    const int toStride = destination->GetStride();
    // PALETTEINDEX(5) is 0x01000005, and its low byte is the index 5.
    const auto skipped = static_cast<BYTE>(transparent & 0xFF);
    for (int row = 0; row < height; ++row) {
        if (transparent == -1) {
            std::memcpy(to, from, static_cast<std::size_t>(width));
        } else {
            for (int i = 0; i < width; ++i) {
                if (from[i] != skipped) {
                    to[i] = from[i];
                }
            }
        }
        from += fromStride;
        to += toStride;
    }
}

BYTE* CDIB::GetPixelAddress(int x, int y) const {
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight() || record.bmBits == nullptr) {
        return nullptr;
    }
    // In an image 10 wide and 4 high the stride is 12, so (2, 3) is at offset 2 and (2, 0) at 3 *
    // 12 + 2 = 38.
    return static_cast<BYTE*>(record.bmBits) +
           static_cast<std::ptrdiff_t>(GetHeight() - y - 1) * GetStride() + x;
}

int CDIB::GetStride() const {
    // Rounds up to a multiple of 4: 10 becomes 12 and 12 stays 12. A pixel counts as one byte, so
    // this holds only for 8-bit images.
    return (GetWidth() + 3) & ~3;
}

void CDIB::Free() {
    palette.DeleteObject();
    // bmBits points into the bitmap about to be deleted; a cleared record makes GetPixelAddress
    // return null.
    record = BITMAP{};
    DeleteObject();
}

BOOL CDIB::AttachBitmap(HBITMAP bitmap) {
    if (!Attach(bitmap) || GetBitmap(&record) == 0) {
        return FALSE;
    }
    palette.DeleteObject();
    return BuildPalette(&palette);
}

// Keeps the order of the colour table: entry i is the colour of pixel value i, so an index found
// in the palette can be written as a pixel, as CBarCanvas::Render does.
BOOL CDIB::BuildPalette(CPalette* out) {
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap* old = memory.SelectObject(this);
    std::vector<RGBQUAD> table(256);
    const UINT count = GetDIBColorTable(memory.GetSafeHdc(), 0, 256, table.data());
    memory.SelectObject(old);
    // There is no colour table, as in images of more than 8 bits per pixel.
    if (count == 0) {
        return out->CreateHalftonePalette(nullptr);
    }
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(count);
    PALETTEENTRY* entries = logical->palPalEntry;
    for (UINT i = 0; i < count; ++i) {
        // RGBQUAD stores blue first and PALETTEENTRY red first, so the channels are named one by
        // one.
        entries[i] = {table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
    }
    return out->CreatePalette(logical);
}
