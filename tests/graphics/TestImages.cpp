/*
 * Builds 8-bit BMP files in memory from a pixel rule and a colour table, and gives them to the
 * tests in two ways. MakeImage parses the bytes and attaches the result to an image directly,
 * while the module class writes the same kind of bytes to a folder registered as a resource
 * module, for code that loads bitmaps by id. Registration lasts from the constructor to the
 * destructor, which also deletes the folder.
 */
#include "tests/graphics/TestImages.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/ui/DibSection.h"
#include "shared/graphics/DIB.h"

namespace {
// Appends the bytes as they lie in memory, which matches the BMP format's little-endian fields on
// a little-endian machine.
void Put32(std::string& out, std::uint32_t value) {
    out.append(reinterpret_cast<const char*>(&value), 4);
}
void Put16(std::string& out, std::uint16_t value) {
    out.append(reinterpret_cast<const char*>(&value), 2);
}

std::string BmpFile(int width, int height, const PixelRule& index,
                    const std::vector<RGBQUAD>& colours) {
    // Rounds up to a multiple of four: 13 gives 16 & ~3 = 16, and 82 gives 85 & ~3 = 84.
    const int stride = (width + 3) & ~3;
    std::string pixels;
    // A positive height in the header means bottom row first, so y runs downwards while the rule
    // still sees top-down coordinates.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < stride; ++x) {
            // Padding bytes are 0, and the rule is not called for an x outside the image.
            pixels.push_back(static_cast<char>(x < width ? index(x, y) : 0));
        }
    }
    const auto tableBytes = static_cast<std::uint32_t>(colours.size() * 4);
    // File header, info header and colour table come before the pixels: 11 colours give 14 + 40 +
    // 44 = 98.
    const std::uint32_t offset = 14 + 40 + tableBytes;
    std::string file = "BM";
    Put32(file, offset + static_cast<std::uint32_t>(pixels.size()));
    Put32(file, 0);
    Put32(file, offset);
    Put32(file, 40);
    Put32(file, static_cast<std::uint32_t>(width));
    Put32(file, static_cast<std::uint32_t>(height));
    Put16(file, 1);
    Put16(file, 8);
    for (std::uint32_t value : {0u, static_cast<std::uint32_t>(pixels.size()), 2835u, 2835u,
                                static_cast<std::uint32_t>(colours.size()), 0u}) {
        Put32(file, value);
    }
    file.append(reinterpret_cast<const char*>(colours.data()), tableBytes);
    return file + pixels;
}
}  // namespace

std::vector<RGBQUAD> TestPalette() {
    // The members are in the order blue, green, red, reserved, so {0, 0, 128, 0} is dark red.
    std::vector<RGBQUAD> colours = {
        {255, 0, 0, 0},     {0, 0, 0, 0},   {64, 64, 64, 0}, {128, 128, 128, 0},
        {192, 192, 192, 0}, {0, 80, 0, 0},  {0, 0, 128, 0},  {255, 255, 255, 0},
        {0, 128, 0, 0},     {0, 160, 0, 0}, {0, 60, 30, 0},
    };
    return colours;
}

bool MakeImage(CDIB& image, int width, int height, const PixelRule& index,
               const std::vector<RGBQUAD>& colours) {
    const std::string file = BmpFile(width, height, index, colours);
    image.Free();
    return image.AttachBitmap(bcui::CreateDibSectionHandle(bcui::ParseIndexedBmp(
               QByteArray(file.data(), static_cast<qsizetype>(file.size()))))) != FALSE;
}

TestImageModule::TestImageModule() {
    // mkdtemp writes the unique name over the six X characters, so it needs this writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "images-XXXXXX").string();
    folder = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    std::filesystem::create_directories(folder + "/bitmap");
    prefix = folder;
    module.name = "bc.cpl";
    // The module keeps a pointer into prefix, so prefix must not change while the module is
    // registered.
    module.qtResourcePrefix = prefix.c_str();
    RegisterResourceModule(&module);
}

TestImageModule::~TestImageModule() {
    // Unregistered before its files go, so no lookup finds a module with an emptied folder. The
    // error_code overload keeps a failed removal from throwing out of the destructor.
    UnregisterResourceModule(&module);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void TestImageModule::AddBitmap(UINT id, int width, int height, const PixelRule& index) {
    // The file name is the plain decimal id without an extension, such as bitmap/300.
    std::ofstream out(folder + "/bitmap/" + std::to_string(id), std::ios::binary);
    out << BmpFile(width, height, index, TestPalette());
}

void TestImageModule::AddCanvasBitmaps() {
    AddBitmap(181, 13, 82, [](int, int) { return BYTE{4}; });
    AddBitmap(186, 13, 82, [](int x, int) { return BYTE(x == 0 ? 1 : 0); });
    AddBitmap(187, 13, 82, [](int, int) { return BYTE{3}; });
    AddBitmap(171, 82, 82, [](int, int) { return BYTE{9}; });
    AddBitmap(182, 82, 82, [](int, int) { return BYTE{10}; });
    AddBitmap(178, 13, 13, [](int x, int y) { return BYTE(x == 6 && y == 6 ? 7 : 0); });
}
