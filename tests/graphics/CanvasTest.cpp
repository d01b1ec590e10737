// The canvases' repaint decisions and where their pixels land, on their off-screen images and
// on the screen.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "platform/ui/DeviceContext.h"
#include "platform/ui/PaintedWindow.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/testing/UiTest.h"
#include "shared/graphics/BarCanvas.h"
#include "shared/graphics/CrosshairCanvas.h"
#include "shared/graphics/GraphicsSettings.h"
#include "tests/graphics/TestImages.h"

namespace {
// Pixel values as stored in the off-screen images, not colours. On the screen 4 appears as (192,
// 192, 192), 7 as white and 9 as (0, 160, 0), which the screen checks below rely on.
constexpr BYTE grey = 4;
constexpr BYTE darkRed = 6;
constexpr BYTE activeField = 9;
constexpr BYTE inactiveField = 10;
constexpr BYTE crosshairCentre = 7;

class CanvasTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetGraphicsDeliverable(Deliverable::Applet);
        images.AddCanvasBitmaps();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "canvas test", WS_POPUP | WS_VISIBLE,
                                    RECT{0, 0, 300, 200}, nullptr, 0));
    }

    // Grey rows from the top of column 5, where the overlay is transparent.
    static int GreyRows(const CBarCanvas& bar) {
        // Counts grey down to the first other pixel, then requires dark red in every row below. A
        // result of 40 therefore means 40 grey rows followed by 42 dark red ones, with no gaps.
        // The limit of 82 is the bar's height and keeps the reads inside the image.
        int rows = 0;
        while (rows < 82 && *bar.OffScreen().GetPixelAddress(5, rows) == grey) {
            ++rows;
        }
        for (int y = rows; y < 82; ++y) {
            EXPECT_EQ(*bar.OffScreen().GetPixelAddress(5, y), darkRed) << "row " << y;
        }
        return rows;
    }

    // The pixel on the screen at the canvas's client position.
    static QRgb ScreenPixel(CWnd& canvas, int x, int y) {
        // Reads the window's surface and not the off-screen image, so it shows what has really
        // been copied. After a change that is painted through the event loop, call ProcessEvents
        // first.
        return bcui::AsPaintedWindow(canvas.GetWidget())->Surface().pixel(x, y);
    }

    // Declared before the parent window, so it is destroyed after it.
    TestImageModule images;
    CWnd parent;
};

TEST_F(CanvasTest, BarShowsValueAsGreyRowsFromTheTop) {
    CBarCanvas bar;
    // The rectangle gives just the position; its right and bottom are 0. The size comes from the
    // 13 x 82 picture plus one border pixel on each side, 15 x 84 in all.
    ASSERT_TRUE(bar.Create("-", WS_CHILD | WS_VISIBLE, RECT{10, 10, 0, 0}, &parent, 1046, TRUE));
    RECT window;
    bar.GetWindowRect(&window);
    EXPECT_EQ(window.right - window.left, 13 + 2);
    EXPECT_EQ(window.bottom - window.top, 82 + 2);
    bar.SetRange(0, 65535);

    struct Step {
        DWORD value;
        int greyRows;
    };
    // The grey rows are 82 * value / 65535, rounded down: 32767 gives 40.999 and so 40. The last
    // step goes back to the maximum to show that dark red rows turn grey again.
    for (const Step step : {Step{65535, 82}, Step{0, 0}, Step{32767, 40}, Step{65535, 82}}) {
        bar.SetValue(step.value);
        EXPECT_EQ(GreyRows(bar), step.greyRows) << step.value;
    }
    EXPECT_EQ(*bar.OffScreen().GetPixelAddress(0, 40), 1) << "the overlay's frame on top";

    // Lets the pending paint reach the screen before its pixels are read.
    ProcessEvents();
    const QRgb expectedGrey = qRgb(192, 192, 192);
    EXPECT_EQ(ScreenPixel(bar, 5, 0), expectedGrey);
    EXPECT_EQ(ScreenPixel(bar, 5, 81), expectedGrey);
}

TEST_F(CanvasTest, BarRepaintsOnlyBeyondTheThresholdAndEachBarDecidesAlone) {
    CBarCanvas throttle;
    CBarCanvas rudder;
    ASSERT_TRUE(
        throttle.Create("-", WS_CHILD | WS_VISIBLE, RECT{10, 10, 0, 0}, &parent, 1046, TRUE));
    ASSERT_TRUE(rudder.Create("-", WS_CHILD | WS_VISIBLE, RECT{40, 10, 0, 0}, &parent, 1049, TRUE));
    throttle.SetRange(0, 65535);
    rudder.SetRange(0, 65535);

    // SetValue returns the value held before the call, and a new bar holds 65535.
    EXPECT_EQ(throttle.SetValue(0), 65535u) << "the first value always paints";
    EXPECT_EQ(throttle.GetValue(), 0u);
    throttle.SetValue(511);
    EXPECT_EQ(throttle.GetValue(), 0u) << "511 is within the threshold";
    EXPECT_EQ(GreyRows(throttle), 0);
    // The distance is measured from the value last accepted, 0, and not from the refused 511;
    // otherwise this step of 1 would be ignored as well.
    throttle.SetValue(512);
    EXPECT_EQ(throttle.GetValue(), 512u);

    rudder.SetValue(65535);
    rudder.SetValue(65535 - 511);
    // The bar keeps 65535, since the drop of 511 is within the threshold. The throttle still holds
    // its own 512, so the bars share no value.
    EXPECT_EQ(rudder.GetValue(), 65535u);
    EXPECT_EQ(throttle.GetValue(), 512u);
}

TEST_F(CanvasTest, BarClampsToItsRangeAndSurvivesEmptyRanges) {
    CBarCanvas bar;
    ASSERT_TRUE(bar.Create("-", WS_CHILD | WS_VISIBLE, RECT{10, 10, 0, 0}, &parent, 1046, TRUE));
    bar.SetRange(100, 1000);
    // Returns 65535 although the range ends at 1000: the starting value is not clamped by
    // SetRange. The new value is, and 5000 becomes 1000.
    EXPECT_EQ(bar.SetValue(5000), 65535u);
    EXPECT_EQ(bar.GetValue(), 1000u);
    EXPECT_EQ(bar.SetValue(0), 1000u);
    EXPECT_EQ(bar.GetValue(), 100u);
    EXPECT_EQ(GreyRows(bar), 0);

    // Minimum and maximum are equal, so there is no span to divide by. Both values then give 82
    // grey rows, the same picture as a bar at its maximum.
    for (const DWORD limit : {0u, 500u}) {
        bar.SetRange(limit, limit);
        bar.SetValue(0);
        bar.SetValue(70000);
        EXPECT_EQ(GreyRows(bar), 82) << "an empty range draws the bar empty, max " << limit;
    }
}

TEST_F(CanvasTest, CrosshairPixelPositions) {
    CCrosshairCanvas xy;
    ASSERT_TRUE(xy.Create("-", WS_CHILD | WS_VISIBLE, RECT{10, 10, 0, 0}, &parent, 1062, TRUE));
    xy.SetRange(0, 65535);
    struct Case {
        DWORD x, y;
        LONG pixelX, pixelY;
    };
    // The pixel is 69 * value / 65535, rounded down: 32768 gives 34.5 and so 34. A value beyond
    // the range, such as 70000, is clamped to the last pixel, 69.
    const Case cases[] = {
        {65535, 0, 69, 0},      {32768, 32768, 34, 34}, {0, 65535, 0, 69},
        {65535, 65535, 69, 69}, {70000, 0, 69, 0},      {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        xy.SetPosition(c.x, c.y);
        const POINT pixel = xy.GetCrosshairPixel();
        EXPECT_EQ(pixel.x, c.pixelX) << c.x << "," << c.y;
        EXPECT_EQ(pixel.y, c.pixelY) << c.x << "," << c.y;
        // The crosshair's centre lies 6 pixels right of and below the reported pixel, so at (69,
        // 69) it is at (75, 75), still inside the 82 x 82 field.
        EXPECT_EQ(*xy.OffScreen().GetPixelAddress(c.pixelX + 6, c.pixelY + 6), crosshairCentre);
    }
}

TEST_F(CanvasTest, CrosshairMovesOnlyTheCoordinateBeyondTheThreshold) {
    CCrosshairCanvas xy;
    ASSERT_TRUE(xy.Create("-", WS_CHILD | WS_VISIBLE, RECT{10, 10, 0, 0}, &parent, 1062, TRUE));
    xy.SetRange(0, 65535);
    xy.SetPosition(511, 511);
    EXPECT_EQ(xy.GetCrosshairPixel().x, 0) << "not moved";
    xy.SetPosition(65535, 300);
    EXPECT_EQ(xy.GetCrosshairPixel().x, 69);
    EXPECT_EQ(xy.GetCrosshairPixel().y, 0);
}

TEST_F(CanvasTest, InactiveCrosshairShowsNoCrosshairAndEmptyRangesStayAtTheOrigin) {
    CCrosshairCanvas xy;
    ASSERT_TRUE(xy.Create("-", WS_CHILD | WS_VISIBLE, RECT{10, 10, 0, 0}, &parent, 1062, TRUE));
    xy.SetRange(0, 65535);
    xy.SetPosition(32768, 32768);
    xy.SetInactive();
    for (int y = 0; y < 82; ++y) {
        for (int x = 0; x < 82; ++x) {
            // Fatal on purpose: the first wrong pixel ends the test instead of up to 6724 failures
            // being listed.
            ASSERT_EQ(*xy.OffScreen().GetPixelAddress(x, y), inactiveField) << x << "," << y;
        }
    }
    xy.SetActive();
    // The position outlives the inactive state. 32768 gave pixel 34, so the centre is back at 34 +
    // 6 = 40 without another SetPosition.
    EXPECT_EQ(*xy.OffScreen().GetPixelAddress(40, 40), crosshairCentre);
    EXPECT_EQ(*xy.OffScreen().GetPixelAddress(0, 0), activeField);

    for (const DWORD limit : {0u, 800u}) {
        CCrosshairCanvas empty;
        ASSERT_TRUE(
            empty.Create("-", WS_CHILD | WS_VISIBLE, RECT{120, 10, 0, 0}, &parent, 1063, TRUE));
        empty.SetRange(limit, limit);
        empty.SetPosition(60000, 60000);
        EXPECT_EQ(empty.GetCrosshairPixel().x, 0) << limit;
        EXPECT_EQ(empty.GetCrosshairPixel().y, 0) << limit;
    }
}

TEST_F(CanvasTest, DrawWithZeroSizeCopiesTheWholeImage) {
    CBarCanvas bar;
    ASSERT_TRUE(bar.Create("-", WS_CHILD | WS_VISIBLE, RECT{10, 10, 0, 0}, &parent, 1046, TRUE));
    // The bar's own first paint has to be over before the white image is drawn on top of it.
    ProcessEvents();
    CDIB white;
    ASSERT_TRUE(MakeImage(white, 13, 82, [](int, int) { return BYTE{7}; }));
    {
        // The block destroys the device context before the screen is read.
        CClientDC dc(&bar);
        // Zero width and height stand for the image's full size, so the far corner (12, 81) must
        // be white too.
        EXPECT_TRUE(white.Draw(&dc, 0, 0, 0, 0, 0, 0));
    }
    for (const QPoint corner : {QPoint(0, 0), QPoint(12, 0), QPoint(0, 81), QPoint(12, 81)}) {
        EXPECT_EQ(ScreenPixel(bar, corner.x(), corner.y()), qRgb(255, 255, 255)) << corner.x();
    }
}

TEST_F(CanvasTest, PresentCopiesExactlyTheAskedPartFromTheSamePlace) {
    CCrosshairCanvas xy;
    ASSERT_TRUE(xy.Create("-", WS_CHILD | WS_VISIBLE, RECT{10, 10, 0, 0}, &parent, 1062, TRUE));
    xy.SetRange(0, 65535);
    ProcessEvents();
    const QRgb field = ScreenPixel(xy, 50, 50);
    EXPECT_EQ(field, qRgb(0, 160, 0));
    EXPECT_EQ(ScreenPixel(xy, 6, 6), qRgb(255, 255, 255)) << "crosshair at the origin";

    // Moved while hidden: the picture is composed later, and only part of it is copied.
    xy.ShowWindow(SW_HIDE);
    xy.SetPosition(65535, 65535);
    xy.ShowWindow(SW_SHOW);
    // Render composes the new picture off-screen and Present copies it. ProcessEvents is not
    // called from here on, because a full repaint would wipe out the old crosshair at (6, 6) that
    // is checked below.
    xy.Render(nullptr);
    // Holds the new crosshair's centre at 69 + 6 = 75 and leaves out both (6, 6) and (50, 50).
    const RECT part{60, 60, 82, 82};
    xy.Present(&part);
    EXPECT_EQ(ScreenPixel(xy, 75, 75), qRgb(255, 255, 255)) << "inside the part: the new picture";
    EXPECT_EQ(ScreenPixel(xy, 6, 6), qRgb(255, 255, 255)) << "outside it: left as it was";
    EXPECT_EQ(ScreenPixel(xy, 50, 50), field);
}
}  // namespace
