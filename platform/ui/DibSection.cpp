/*
 * Reads 8-bit indexed bitmap files into sections and copies parts of a section out as Qt images.
 * ParseIndexedBmp checks the headers and both data ranges before it copies the colour table and
 * the pixels. Sections hold the bottom row first whichever way the file ran, and ToImage relies on
 * that when it flips rows to Qt's top-down order.
 */
#include "platform/ui/DibSection.h"

#include <cstring>

#include <QByteArray>

namespace bcui {
namespace {
// Copies bytes because header fields may lie at unaligned offsets. The value takes the machine's
// byte order, and the caller must have checked that the offset is inside the file.
std::uint32_t Read32(const QByteArray& file, qsizetype at) {
    std::uint32_t value = 0;
    std::memcpy(&value, file.constData() + at, sizeof value);
    return value;
}
std::uint16_t Read16(const QByteArray& file, qsizetype at) {
    std::uint16_t value = 0;
    std::memcpy(&value, file.constData() + at, sizeof value);
    return value;
}

constexpr qsizetype fileHeaderSize = 14;
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::uint32_t uncompressed = 0;
}  // namespace

QImage DibSection::ToImage(const QRect& part) const {
    // Clipped to the section, so the row copies below stay inside the bits; a part wholly outside
    // gives a null image.
    const QRect inside = part & QRect(0, 0, width, height);
    QImage image(inside.size(), QImage::Format_Indexed8);
    QList<QRgb> table;
    table.reserve(static_cast<qsizetype>(colours.size()));
    for (const RGBQUAD& colour : colours) {
        table.append(qRgb(colour.rgbRed, colour.rgbGreen, colour.rgbBlue));
    }
    // A pixel byte can hold an index beyond a short colour table; padding to 256 entries makes
    // such pixels black.
    while (table.size() < 256) {
        table.append(qRgb(0, 0, 0));
    }
    image.setColorTable(table);
    for (int y = 0; y < inside.height(); ++y) {
        // Top-down row to stored row: with height 10 and top 2, the first image row comes from
        // stored row 10 - 1 - 2 = 7.
        const int row = height - 1 - (inside.top() + y);
        std::memcpy(image.scanLine(y),
                    bits.data() + static_cast<std::size_t>(row) * stride + inside.left(),
                    static_cast<std::size_t>(inside.width()));
    }
    return image;
}

std::shared_ptr<DibSection> ParseIndexedBmp(const QByteArray& file) {
    // The size test covers both fixed headers, 54 bytes, so the field reads below stay within the
    // file.
    if (file.size() < fileHeaderSize + infoHeaderSize || file[0] != 'B' || file[1] != 'M') {
        return nullptr;
    }
    const std::uint32_t pixelOffset = Read32(file, 10);
    const std::uint32_t headerSize = Read32(file, fileHeaderSize);
    const auto width = static_cast<std::int32_t>(Read32(file, fileHeaderSize + 4));
    const auto height = static_cast<std::int32_t>(Read32(file, fileHeaderSize + 8));
    const std::uint16_t bitsPerPixel = Read16(file, fileHeaderSize + 14);
    const std::uint32_t compression = Read32(file, fileHeaderSize + 16);
    std::uint32_t colourCount = Read32(file, fileHeaderSize + 32);
    if (headerSize < infoHeaderSize || bitsPerPixel != 8 || compression != uncompressed ||
        width <= 0 || height == 0 || width > 0x4000 || height > 0x4000 || height < -0x4000) {
        return nullptr;
    }
    // A count of 0 stands for the full table of 256; larger counts are cut to what a byte can
    // index.
    if (colourCount == 0 || colourCount > 256) {
        colourCount = 256;
    }
    auto section = std::make_shared<DibSection>();
    section->width = width;
    section->height = height < 0 ? -height : height;
    // Rounds up to a multiple of 4: width 5 gives (5 + 3) & ~3 = 8.
    section->stride = (width + 3) & ~3;
    const qsizetype tableAt = fileHeaderSize + headerSize;
    const qsizetype tableBytes = static_cast<qsizetype>(colourCount) * 4;
    const qsizetype pixelBytes = static_cast<qsizetype>(section->stride) * section->height;
    // A file too short for its colour table or its pixels is refused before anything is copied.
    if (tableAt + tableBytes > file.size() || pixelOffset + pixelBytes > file.size()) {
        return nullptr;
    }
    section->colours.resize(colourCount);
    std::memcpy(section->colours.data(), file.constData() + tableAt,
                static_cast<std::size_t>(tableBytes));
    section->bits.resize(static_cast<std::size_t>(pixelBytes));
    const char* pixels = file.constData() + pixelOffset;
    if (height > 0) {
        std::memcpy(section->bits.data(), pixels, static_cast<std::size_t>(pixelBytes));
    } else {
        // A top-down file: memory keeps the bottom row first all the same.
        for (int row = 0; row < section->height; ++row) {
            // With 3 rows, file row 0 goes to stored row 2 and file row 2 to stored row 0.
            std::memcpy(section->bits.data() +
                            static_cast<std::size_t>(section->height - 1 - row) * section->stride,
                        pixels + static_cast<qsizetype>(row) * section->stride,
                        static_cast<std::size_t>(section->stride));
        }
    }
    return section;
}

}  // namespace bcui
