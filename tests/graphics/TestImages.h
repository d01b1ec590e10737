#pragma once
// Small 8-bit images for the graphics tests: made in memory, or written as bitmap resources
// of a test module registered under the applet's file name.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/ResourceModule.h"
#include "platform/ui/GdiTypes.h"

class CDIB;

// The panel palette of the tests: 0 pure blue, 1 black, 4 light grey, 6 dark red, 7 white,
// the rest shades of green.
std::vector<RGBQUAD> TestPalette();

// index(x, y) gives each pixel, top-down.
using PixelRule = std::function<BYTE(int x, int y)>;

// Gives the image a fresh DIB section of that size and content.
bool MakeImage(CDIB& image, int width, int height, const PixelRule& index,
               const std::vector<RGBQUAD>& colours = TestPalette());

// A resource module named "bc.cpl" whose bitmaps are files in a temporary folder; registered
// while it lives.
class TestImageModule {
public:
    TestImageModule();
    ~TestImageModule();
    TestImageModule(const TestImageModule&) = delete;
    TestImageModule& operator=(const TestImageModule&) = delete;

    void AddBitmap(UINT id, int width, int height, const PixelRule& index);
    // The canvases' bitmaps in their sizes: bar 181 light grey, overlay 186 blue but for a
    // black frame column at x 0, overlay 187 all grey, field 171 index 9, field 182 index 10,
    // crosshair 178 blue with a white centre pixel.
    void AddCanvasBitmaps();

private:
    std::string folder;
    std::string prefix;
    ResourceModule module{};
};
