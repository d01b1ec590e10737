// Pixel layout, copies with and without a transparent index, sprites, and loading.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/ui/DibSection.h"
#include "platform/ui/testing/UiTest.h"
#include "shared/graphics/DIB.h"
#include "shared/graphics/GraphicsSettings.h"
#include "shared/graphics/Sprite.h"
#include "tests/graphics/TestImages.h"

namespace {
// Each pixel names its own position, so a copy shows where every byte came from.
BYTE Coded(int x, int y) {
    // Values stay distinct within a 16 by 16 area: (2, 1) gives 16 + 2 + 1 = 19. The cast wraps at
    // 256, so (15, 15) gives 0 and larger images repeat values.
    return static_cast<BYTE>(16 * y + x + 1);
}

// Goes through GetPixelAddress for each x, so the padding bytes at the end of a stored row stay
// out of the result and it can be compared with a vector of exactly the image's width.
std::vector<BYTE> Row(const CDIB& image, int y) {
    std::vector<BYTE> row;
    row.reserve(static_cast<std::size_t>(image.GetWidth()));
    for (int x = 0; x < image.GetWidth(); ++x) {
        row.push_back(*image.GetPixelAddress(x, y));
    }
    return row;
}

class DIBTest : public UiTest {};
}  // namespace

TEST_F(DIBTest, RowsArePaddedToFourBytesAndStoredBottomUp) {
    struct Case {
        int width;
        std::ptrdiff_t stride;
    };
    // The stride is the width rounded up to a multiple of four: 13 becomes 16, 82 becomes 84, 1
    // becomes 4, and 16 needs no padding.
    for (const Case c : {Case{13, 16}, Case{16, 16}, Case{82, 84}, Case{1, 4}}) {
        CDIB image;
        ASSERT_TRUE(MakeImage(image, c.width, 82, Coded));
        EXPECT_EQ(image.GetStride(), c.stride) << c.width;
        BITMAP record{};
        ASSERT_NE(image.GetBitmap(&record), 0);
        auto* bits = static_cast<BYTE*>(record.bmBits);
        // With 82 rows stored bottom first, the top row lies 81 strides into the bits; at width 13
        // that is 81 * 16 = 1296 bytes.
        EXPECT_EQ(image.GetPixelAddress(0, 0), bits + 81 * c.stride) << c.width;
        EXPECT_EQ(image.GetPixelAddress(0, 81), bits) << "the bottom row comes first";
        EXPECT_EQ(image.GetPixelAddress(c.width - 1, 0), bits + 81 * c.stride + c.width - 1);
        // One step past each edge must give null. At width 13 the address for x 13 would still
        // fall inside the padded row, so the check has to be against the width, not the stride.
        EXPECT_EQ(image.GetPixelAddress(-1, 0), nullptr);
        EXPECT_EQ(image.GetPixelAddress(0, -1), nullptr);
        EXPECT_EQ(image.GetPixelAddress(c.width, 0), nullptr);
        EXPECT_EQ(image.GetPixelAddress(0, 82), nullptr);
    }
}

TEST_F(DIBTest, CopyToPlacesRowsAcrossDifferentStrides) {
    CDIB source;
    CDIB destination;
    ASSERT_TRUE(MakeImage(source, 13, 10, Coded));
    ASSERT_TRUE(MakeImage(destination, 82, 30, [](int, int) { return BYTE{0}; }));

    // Copies 3 by 2 pixels from (4, 5) in the source to (10, 20) in the destination; -1 means no
    // transparent index. The first pixel copied is Coded(4, 5) = 85.
    source.CopyTo(&destination, 10, 20, 3, 2, 4, 5, -1);

    // Walks the whole destination, not just the rectangle, so a row written at the wrong stride
    // shows up as a changed 0 somewhere else.
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 82; ++x) {
            const bool inside = x >= 10 && x < 13 && y >= 20 && y < 22;
            const BYTE expected = inside ? Coded(x - 10 + 4, y - 20 + 5) : 0;
            ASSERT_EQ(*destination.GetPixelAddress(x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(DIBTest, TransparentIndexAndEmptyCopiesLeaveDestinationPixels) {
    const auto pattern = [](int x, int y) { return BYTE((x + y) % 3 == 0 ? 5 : 2); };
    struct Case {
        const char* name;
        int width, height;
        int destX, destY, sourceX;
        LONG transparent;
    };
    // The last two cases push an 8 by 8 rectangle past an edge, from destination x 4 or source x
    // 1. The expected result is that nothing is copied, not that the rectangle is clipped.
    const Case cases[] = {
        {"transparent 5", 8, 8, 0, 0, 0, static_cast<LONG>(PALETTEINDEX(5))},
        {"opaque", 8, 8, 0, 0, 0, -1},
        {"zero width", 0, 8, 0, 0, 0, -1},
        {"zero height", 8, 0, 0, 0, 0, -1},
        {"leaves the destination", 8, 8, 4, 0, 0, -1},
        {"leaves the source", 8, 8, 0, 0, 1, -1},
    };
    for (const Case& c : cases) {
        CDIB source;
        CDIB destination;
        ASSERT_TRUE(MakeImage(source, 8, 8, pattern));
        ASSERT_TRUE(MakeImage(destination, 8, 8, [](int, int) { return BYTE{9}; }));
        source.CopyTo(&destination, c.destX, c.destY, c.width, c.height, c.sourceX, 0,
                      c.transparent);
        // Derived from the table above: a copy happens just for a positive size at offset 0 in
        // both images. A new case with a smaller rectangle that fits at another offset would need
        // a different condition here.
        const bool copies = c.width > 0 && c.height > 0 && c.destX == 0 && c.sourceX == 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                BYTE expected = 9;
                // In the transparent case (0, 0) has pattern 5 and keeps the 9 below it, while (1,
                // 0) has pattern 2 and is overwritten. In the opaque case both are copied.
                if (copies && !(c.transparent != -1 && pattern(x, y) == 5)) {
                    expected = pattern(x, y);
                }
                ASSERT_EQ(*destination.GetPixelAddress(x, y), expected)
                    << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(DIBTest, PaletteComesFromTheColourTableOrIsTheHalftone) {
    CDIB image;
    ASSERT_TRUE(MakeImage(image, 4, 4, Coded));
    EXPECT_EQ(image.GetPalette()->GetEntryCount(), TestPalette().size());
    // Table entries are stored blue first, so {255, 0, 0, 0} is pure blue and matches exactly at
    // index 0.
    EXPECT_EQ(image.GetPalette()->GetNearestPaletteIndex(RGB(0, 0, 255)), 0u);
    // No entry equals (130, 2, 0); dark red (128, 0, 0) at index 6 is off by just 2 in red and 2
    // in green.
    EXPECT_EQ(image.GetPalette()->GetNearestPaletteIndex(RGB(130, 2, 0)), 6u);

    // A section built by hand with no colour table set, which leaves the image no colours of its
    // own to make a palette from. The 16 bytes are 4 rows of stride 4.
    auto bare = std::make_shared<bcui::DibSection>();
    bare->width = 4;
    bare->height = 4;
    bare->stride = 4;
    bare->bits.assign(16, 0);
    CDIB noTable;
    ASSERT_TRUE(noTable.AttachBitmap(bcui::CreateDibSectionHandle(bare)));
    EXPECT_EQ(noTable.GetPalette()->GetEntryCount(), 256u) << "halftone";
}

TEST_F(DIBTest, SpriteTakesItsTransparentIndexFromTheCorner) {
    // Has to be registered before the sprite loads, because Load finds bitmap 300 through it.
    TestImageModule module;
    module.AddBitmap(300, 6, 6, [](int x, int y) { return BYTE((x + y) % 2 == 0 ? 7 : 3); });
    CSprite sprite;
    ASSERT_TRUE(sprite.Load(300));
    // The rule gives 7 wherever x + y is even, so the corner (0, 0) holds 7.
    EXPECT_EQ(sprite.GetTransparentIndex(), 7);

    CDIB target;
    ASSERT_TRUE(MakeImage(target, 10, 10, [](int, int) { return BYTE{1}; }));
    sprite.SetPosition(2, 3);
    sprite.DrawOnto(&target, nullptr);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool onSprite = x >= 2 && x < 8 && y >= 3 && y < 9;
            // The sprite covers x 2 to 7 and y 3 to 8. Odd offsets hold 3 and are drawn; even
            // offsets hold the transparent 7, so the target's 1 stays. At (3, 3) the offset is 1 +
            // 0, which gives 3.
            const BYTE expected = onSprite && (x - 2 + y - 3) % 2 != 0 ? 3 : 1;
            ASSERT_EQ(*target.GetPixelAddress(x, y), expected) << x << "," << y;
        }
    }

    // The target is not cleared between the draws. The second one puts 7 at (2, 3) and skips (3,
    // 3), which still shows the 3 left by the first.
    sprite.SetTransparentIndex(3);
    sprite.DrawOnto(&target, nullptr);
    EXPECT_EQ(*target.GetPixelAddress(2, 3), 7) << "the override draws the corner's index";
    EXPECT_EQ(*target.GetPixelAddress(3, 3), 3) << "and skips its own";
}

TEST_F(DIBTest, SpriteClipping) {
    CSprite sprite;
    ASSERT_TRUE(MakeImage(sprite, 20, 20, Coded));
    sprite.SetTransparentIndex(0);
    sprite.SetPosition(10, 20);
    CDIB target;
    ASSERT_TRUE(MakeImage(target, 100, 100, [](int, int) { return BYTE{0}; }));

    // Right and bottom edges are exclusive, so this rectangle ends just where the sprite's corner
    // (10, 20) begins and nothing may be drawn.
    const RECT missing{0, 0, 10, 20};
    sprite.DrawOnto(&target, &missing);
    for (int y = 0; y < 100; ++y) {
        ASSERT_EQ(Row(target, y), std::vector<BYTE>(100, 0)) << "row " << y;
    }

    // The sprite spans x 10 to 29 and y 20 to 39. The clip cuts its first 2 columns and 5 rows
    // without shifting the rest: (12, 25) shows sprite pixel (2, 5), value 83, and (29, 39) shows
    // its last pixel, 324 wrapped to 68.
    const RECT clip{12, 25, 100, 100};
    sprite.DrawOnto(&target, &clip);
    EXPECT_EQ(*target.GetPixelAddress(12, 25), Coded(2, 5));
    EXPECT_EQ(*target.GetPixelAddress(29, 39), Coded(19, 19));
    EXPECT_EQ(*target.GetPixelAddress(11, 25), 0);
    EXPECT_EQ(*target.GetPixelAddress(12, 24), 0);
}

TEST_F(DIBTest, AppletWithoutItsModuleTellsTheUserAndKeepsTheImage) {
    SetGraphicsDeliverable(Deliverable::Applet);
    CDIB image;
    ASSERT_TRUE(MakeImage(image, 4, 4, Coded));
    // No test module is registered yet, so the load fails before it touches the image that is
    // already attached.
    EXPECT_FALSE(image.Load(181));
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].text,
              "An error occurred while attempting to load graphics for this program. The file "
              "'Bc.cpl' was not found");
    // The mask keeps the icon bits of the message box type and drops the button and modality bits.
    EXPECT_EQ(MessageBoxes()[0].type & 0xF0, MB_ICONSTOP);
    EXPECT_EQ(image.GetWidth(), 4) << "unchanged";

    // From here the module is found and just the bitmap is absent. That failure comes after the
    // old image was freed, hence width 0 and no second message.
    TestImageModule module;
    EXPECT_FALSE(image.Load(999)) << "a missing resource";
    EXPECT_EQ(image.GetWidth(), 0) << "freed before the load";
    EXPECT_EQ(MessageBoxes().size(), 1u) << "no message for a missing resource";
}
