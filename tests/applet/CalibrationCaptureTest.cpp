// What samples become: tracked ranges, captured centres and POV readings, the press latch and
// the symmetric cut that Finish stores.

#include <gtest/gtest.h>

#include <cstring>

#include "applet/CalibrationCapture.h"

namespace {
using S = CalibrationStep;

// Fields without a parameter, such as the R, U and V positions, stay zero.
JOYINFOEX Sample(DWORD x, DWORD y, DWORD z, DWORD buttons = 0) {
    JOYINFOEX sample{};
    sample.dwXpos = x;
    sample.dwYpos = y;
    sample.dwZpos = z;
    sample.dwButtons = buttons;
    return sample;
}
}  // namespace

TEST(CalibrationCapture, FinishCutsTheLongerSideOfXAndYToTheShorter) {
    // Row one: the centre 500 is 400 above the minimum and 500 below the maximum, so the maximum
    // is cut to 500 + 400 = 900. Row two: the sides are 550 and 300, so the minimum rises to 600 -
    // 300 = 300. Equal sides stay as they are. In the last row 500 - 600 wraps to 4294966896,
    // which counts as the longer side, and the minimum becomes 500 - 500 = 0.
    const struct {
        DWORD min, centre, max;
        DWORD storedMin, storedMax;
    } cases[] = {
        {100, 500, 1000, 100, 900},
        {50, 600, 900, 300, 900},
        {0, 500, 1000, 0, 1000},
        // A centre below the minimum: the low side wraps to a huge number and is cut.
        {600, 500, 1000, 0, 1000},
    };
    for (const auto& c : cases) {
        JOYREGHWCONFIG config{};
        JOYRANGE& range = config.hwv.jrvHardware;
        // X and Y get the same input, since both are cut; the other axes get values of their own,
        // so a change or a mix-up would show.
        range.jpMin = {c.min, c.min, 7, 8, 9, 10};
        range.jpCenter = {c.centre, c.centre, 70, 80, 90, 100};
        range.jpMax = {c.max, c.max, 700, 800, 900, 1000};
        CCalibrationCapture::MakeSymmetric(config);
        EXPECT_EQ(range.jpMin.dwX, c.storedMin) << c.min << "/" << c.centre << "/" << c.max;
        EXPECT_EQ(range.jpMax.dwX, c.storedMax) << c.min << "/" << c.centre << "/" << c.max;
        EXPECT_EQ(range.jpMin.dwY, c.storedMin);
        EXPECT_EQ(range.jpMax.dwY, c.storedMax);
        EXPECT_EQ(range.jpCenter.dwX, c.centre);
        // The other axes are stored as captured.
        EXPECT_EQ(range.jpMin.dwZ, 7u);
        EXPECT_EQ(range.jpMax.dwV, 1000u);
    }
}

TEST(CalibrationCapture, RangesOnlyWidenAndEachStepTracksItsOwnSide) {
    JOYREGHWCONFIG config{};
    // A reset range is inside out, minimum 65535 and maximum 0, so the first tracked sample
    // replaces either bound.
    CCalibrationCapture::ResetRanges(config);
    CCalibrationCapture capture;
    // The lowest X comes second and the lowest Y third, so each axis has to keep its own minimum
    // across samples: 200 and 100.
    for (const JOYINFOEX& sample :
         {Sample(400, 300, 0), Sample(200, 350, 0), Sample(250, 100, 0)}) {
        capture.sample = sample;
        capture.Track(S::StickUpperLeft, config);
    }
    const JOYRANGE& range = config.hwv.jrvHardware;
    EXPECT_EQ(range.jpMin.dwX, 200u);
    EXPECT_EQ(range.jpMin.dwY, 100u);
    EXPECT_EQ(range.jpMax.dwX, 0u) << "the upper left corner tracks minima only";

    capture.sample = Sample(900, 950, 0);
    capture.Track(S::StickLowerRight, config);
    // X falls back from 900 to 800 and leaves the maximum alone, while Y rises from 950 to 990 and
    // moves it.
    capture.sample = Sample(800, 990, 0);
    capture.Track(S::StickLowerRight, config);
    EXPECT_EQ(range.jpMax.dwX, 900u);
    EXPECT_EQ(range.jpMax.dwY, 990u);
    EXPECT_EQ(range.jpMin.dwX, 200u);

    // An axis range step tracks both ends at once. 20 and 1023 become the bounds, and the closing
    // 600 lies between them and changes nothing.
    for (DWORD z : {500u, 20u, 1023u, 600u}) {
        capture.sample = Sample(0, 0, z);
        capture.Track(S::ThrottleRange, config);
    }
    EXPECT_EQ(range.jpMin.dwZ, 20u);
    EXPECT_EQ(range.jpMax.dwZ, 1023u);
    EXPECT_EQ(range.jpMin.dwR, 65535u) << "axes without a step keep the reset values";
    EXPECT_EQ(range.jpMax.dwR, 0u);
}

TEST(CalibrationCapture, APressCapturesCentresAndPovReadingsNextAlsoTheAxisCentre) {
    JOYREGHWCONFIG config{};
    // A starting centre other than the sample's 777 shows whether a capture took place.
    config.hwv.jrvHardware.jpCenter.dwZ = 123;
    CCalibrationCapture capture;
    capture.sample = Sample(510, 490, 777);

    capture.CaptureOnPress(S::ThrottleRange, config);
    EXPECT_EQ(config.hwv.jrvHardware.jpCenter.dwZ, 123u) << "a button keeps the Z centre";
    capture.CaptureOnNext(S::ThrottleRange, config);
    EXPECT_EQ(config.hwv.jrvHardware.jpCenter.dwZ, 777u) << "Next takes the current Z";

    capture.CaptureOnPress(S::StickRecentre, config);
    EXPECT_EQ(config.hwv.jrvHardware.jpCenter.dwX, 510u);
    EXPECT_EQ(config.hwv.jrvHardware.jpCenter.dwY, 490u);

    // The slots run up, down, left, right, the order of the driver's POV values, while the wizard
    // asks for up, right, down, left.
    const struct {
        S step;
        int slot;
    } povs[] = {{S::PovUp, 0}, {S::PovDown, 1}, {S::PovLeft, 2}, {S::PovRight, 3}};
    DWORD reading = 10;
    for (const auto& pov : povs) {
        // The POV reading is taken from the Z position. It grows from 11 to 14, so a value in the
        // wrong slot would be noticed.
        capture.sample.dwZpos = ++reading;
        capture.CaptureOnNext(pov.step, config);
        EXPECT_EQ(config.hwv.dwPOVValues[pov.slot], reading) << static_cast<int>(pov.step);
    }
    const JOYREGHWCONFIG before = config;
    capture.CaptureOnNext(S::StickUpperLeft, config);
    EXPECT_EQ(std::memcmp(&before, &config, sizeof config), 0) << "corners capture nothing";
}

TEST(CalibrationCapture, AHeldButtonConfirmsOneStepUntilReleased) {
    CCalibrationCapture capture;
    capture.ArmLatch();
    const struct {
        DWORD buttons;
        bool pressed;
    } samples[] = {
        {1, true},  // held while the wizard opened: the first sample completes the step
        {1, false}, {3, false}, {0, false}, {2, true},
        {2, false}, {0, false}, {0, false}, {4, true},
    };
    int index = 0;
    for (const auto& s : samples) {
        // ButtonPressed changes the latch as it answers, so it is called once per sample. Going
        // from 1 to 3 adds a second button while the first is held and does not count; only a
        // sample with no buttons arms the latch again.
        capture.sample.dwButtons = s.buttons;
        EXPECT_EQ(capture.ButtonPressed(), s.pressed) << "sample " << index;
        ++index;
    }
}

TEST(CalibrationCapture, DisplayIsAHundredTimesTheRawReadingAtMostFullScale) {
    // 655 gives 65500, still below full scale; 656 would give 65600 and is capped at 65535.
    // 42949673 times 100 is 4294967300, which in 32 bits would wrap to 4.
    EXPECT_EQ(CCalibrationCapture::DisplayValue(0), 0u);
    EXPECT_EQ(CCalibrationCapture::DisplayValue(655), 65500u);
    EXPECT_EQ(CCalibrationCapture::DisplayValue(656), 65535u);
    EXPECT_EQ(CCalibrationCapture::DisplayValue(42949673), 65535u) << "no wrap to a small value";
}
