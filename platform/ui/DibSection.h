#pragma once
// Device-independent sections: 8-bit indexed images whose pixel bytes the program writes
// directly, laid out as the platform lays them out (one byte per pixel, rows padded to 4
// bytes, the bottom row first), with their colour table. Their bitmap handles work wherever
// a bitmap handle does. UI thread.

#include <memory>
#include <vector>

#include <QImage>
#include <QRect>

#include "platform/ui/GdiTypes.h"

namespace bcui {

struct DibSection {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<BYTE> bits;
    std::vector<RGBQUAD> colours;

    // The part of the image (top-down coordinates) as a Qt image with the colour table.
    QImage ToImage(const QRect& part) const;
};

// Parses a Windows bitmap file of 8 bits per pixel, uncompressed; null for anything else.
std::shared_ptr<DibSection> ParseIndexedBmp(const QByteArray& file);
// Kept in the bitmap handle table (QtInterop.cpp). A new handle that shares the section
// (DeleteObject releases the handle).
HBITMAP CreateDibSectionHandle(std::shared_ptr<DibSection> section);
// The section behind a handle; null for other bitmaps and unknown handles.
std::shared_ptr<DibSection> DibSectionFromHandle(HBITMAP bitmap);

}  // namespace bcui
