// Readings and capabilities from a device state: scaling, calibration, dead zone, single-axis
// calibration reads, the hat and the buttons.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/joystick/Capabilities.h"
#include "platform/joystick/PositionReading.h"

namespace joystick {
namespace {

// Builds device states by hand and checks what ReadPosition and FillCapabilities make of them.
// Request prepares a JOYINFOEX whose reading fields hold kUntouched, so a field that was not asked
// for must still hold it afterwards; the value lies outside 0..65535 and cannot be mistaken for a
// scaled axis. ConfigWith turns three raw numbers into the calibration passed beside the state.
// Axis scaling runs as a parameterised table, while the hat and the calibration reads loop over
// tables of their own.
constexpr DWORD kUntouched = 0xDEADBEEF;

struct Calibration {
    // Chooses which axes use the three values. ConfigWith writes them for all six, so the flags
    // alone make the difference.
    DWORD calFlags;
    DWORD minimum, centre, maximum;  // raw units, for every axis
};

struct AxisCase {
    // Also becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::int32_t minimum, maximum, value;  // the device's X axis
    std::optional<Calibration> calibration;
    DWORD flags;
    // In scaled 0..65535 units, not in the device's own.
    UINT threshold;
    DWORD expected;  // dwXpos
};

JOYREGHWCONFIG ConfigWith(const Calibration& c) {
    JOYREGHWCONFIG config{};
    JOYPOS* positions[] = {&config.hwv.jrvHardware.jpMin, &config.hwv.jrvHardware.jpCenter,
                           &config.hwv.jrvHardware.jpMax};
    // Kept in the order of the pointers above, as the loop pairs minimum, centre and maximum by
    // index.
    const DWORD values[] = {c.minimum, c.centre, c.maximum};
    for (int i = 0; i < 3; ++i) {
        *positions[i] = {values[i], values[i], values[i], values[i], values[i], values[i]};
    }
    config.hwv.dwCalFlags = c.calFlags;
    return config;
}

JOYINFOEX Request(DWORD flags) {
    JOYINFOEX info;
    // The pattern also covers members not set below, so none is zero by chance.
    std::memset(&info, 0xEF, sizeof info);
    info.dwXpos = info.dwYpos = info.dwZpos = info.dwRpos = info.dwUpos = info.dwVpos = kUntouched;
    info.dwButtons = info.dwButtonNumber = info.dwPOV = kUntouched;
    info.dwSize = sizeof info;
    info.dwFlags = flags;
    return info;
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its bytes.
void PrintTo(const AxisCase& c, std::ostream* os) {
    *os << c.name;
}

class AxisScaling : public testing::TestWithParam<AxisCase> {};

TEST_P(AxisScaling, GivesTheExpectedReading) {
    const AxisCase& c = GetParam();
    DeviceState device;
    device.Of(Axis::X) = {true, c.minimum, c.maximum, c.value};
    JOYREGHWCONFIG config{};
    if (c.calibration) {
        config = ConfigWith(*c.calibration);
    }
    JOYINFOEX info = Request(c.flags);
    ASSERT_EQ(ReadPosition(device, c.calibration ? &config : nullptr, c.threshold, info),
              JOYERR_NOERROR);
    EXPECT_EQ(info.dwXpos, c.expected);
    EXPECT_EQ(info.dwFlags, c.flags) << "dwFlags is left as the caller set it";
}

constexpr DWORD kRaw = JOY_RETURNX | JOY_RETURNRAWDATA;
// Scaled readings map the range to 0..65535 and drop the fraction: 400 in 0..1000 is 400 * 65535 /
// 1000 = 26214.
constexpr DWORD kScaled = JOY_RETURNX;
constexpr DWORD kDead = JOY_RETURNX | JOY_USEDEADZONE;
// The centre does not bend the scale: 400 in 100..900 gives 300 * 65535 / 800 = 24575. It only
// moves the dead zone: 410 scales to 25394, 819 away, so a threshold of 1000 snaps it to 24575 and
// one of 700 leaves it.
constexpr Calibration kCentred{JOY_ISCAL_XY, 100, 400, 900};
// A centre of 0 lies below the minimum, so the dead zone uses the middle, 32767: 505 scales to
// 33177, 410 away, and snaps.
constexpr Calibration kNoCentre{JOY_ISCAL_XY, 100, 0, 900};

// Calibration values count from the device minimum, so -100 in -500..500 is raw 400, the
// calibrated centre. Where the flags name other axes, or the calibrated maximum lies below the
// minimum, the device range is used. A centre outside the calibrated range leaves that range in
// force: 300 still scales as 200 * 65535 / 800 = 16383.
INSTANTIATE_TEST_SUITE_P(
    Table, AxisScaling,
    testing::Values(
        AxisCase{"RawIsAboveTheMinimum", -500, 500, 250, {}, kRaw, 0, 750},
        AxisCase{"RawIgnoresCalibration", -500, 500, 250, kCentred, kRaw, 0, 750},
        AxisCase{"RawClampsBeyondTheRange", 0, 1000, 1200, {}, kRaw, 0, 1000},
        AxisCase{"UncalibratedMiddle", 0, 1000, 500, {}, kScaled, 0, 32767},
        AxisCase{"UncalibratedMinimum", -32768, 32767, -32768, {}, kScaled, 0, 0},
        AxisCase{"UncalibratedMaximum", -32768, 32767, 32767, {}, kScaled, 0, 65535},
        AxisCase{"UncalibratedClampsBelow", 0, 1000, -5, {}, kScaled, 0, 0},
        AxisCase{"CalibratedCentreIsLinearInTheRange", 0, 1000, 400, kCentred, kScaled, 0, 24575},
        AxisCase{"CalibratedMinimum", 0, 1000, 100, kCentred, kScaled, 0, 0},
        AxisCase{"CalibratedMaximum", 0, 1000, 900, kCentred, kScaled, 0, 65535},
        AxisCase{"CalibratedLowerPart", 0, 1000, 250, kCentred, kScaled, 0, 12287},
        AxisCase{"CalibratedUpperPart", 0, 1000, 650, kCentred, kScaled, 0, 45055},
        AxisCase{"CalibratedClampsBelow", 0, 1000, 50, kCentred, kScaled, 0, 0},
        AxisCase{"CalibratedClampsAbove", 0, 1000, 950, kCentred, kScaled, 0, 65535},
        AxisCase{"CalibrationRawUnitsStartAtTheMinimum", -500, 500, -100, kCentred, kScaled, 0,
                 24575},
        AxisCase{"NoCentreScalesLinearly", 0, 1000, 500, kNoCentre, kScaled, 0, 32767},
        AxisCase{"CentreOutsideScalesLinearly", 0, 1000, 300,
                 Calibration{JOY_ISCAL_XY, 100, 950, 900}, kScaled, 0, 16383},
        AxisCase{"OtherAxisCalibratedUsesDeviceRange", 0, 1000, 400,
                 Calibration{JOY_ISCAL_Z | JOY_ISCAL_R, 100, 400, 900}, kScaled, 0, 26214},
        AxisCase{"DegenerateCalibrationUsesDeviceRange", 0, 1000, 400,
                 Calibration{JOY_ISCAL_XY, 900, 400, 100}, kScaled, 0, 26214},
        AxisCase{"DeadZoneSnapsToCentre", 0, 1000, 510, {}, kDead, 1000, 32767},
        // 510 scales to 33422, 655 from the centre: the threshold itself is inside.
        AxisCase{"DeadZoneIncludesTheThreshold", 0, 1000, 510, {}, kDead, 655, 32767},
        AxisCase{"JustBeyondTheThresholdIsKept", 0, 1000, 510, {}, kDead, 654, 33422},
        AxisCase{"DeadZoneLeavesFartherReadings", 0, 1000, 600, {}, kDead, 1000, 39321},
        AxisCase{"DeadZoneAroundTheCalibratedCentre", 0, 1000, 410, kCentred, kDead, 1000, 24575},
        AxisCase{"DeadZoneOutsideTheCalibratedCentre", 0, 1000, 410, kCentred, kDead, 700, 25394},
        AxisCase{"DeadZoneWithoutCentreUsesTheMiddle", 0, 1000, 505, kNoCentre, kDead, 1000, 32767},
        AxisCase{"DeadZoneNeedsTheFlag", 0, 1000, 510, {}, kScaled, 1000, 33422},
        AxisCase{"DeadZoneDoesNotTouchRaw", 0, 1000, 510, {}, kRaw | JOY_USEDEADZONE, 1000, 510}),
    [](const testing::TestParamInfo<AxisCase>& param) { return param.param.name; });

TEST(PositionReading, CalibrationFlagsSelectTheirAxes) {
    DeviceState device;
    // All six axes hold the same value, so a reading shows which range was used: (400 - 100) / 800
    // of 65535 is 24575, and 400 / 1000 of it is 26214.
    for (AxisState& axis : device.axes) {
        axis = {true, 0, 1000, 400};
    }
    const JOYREGHWCONFIG config = ConfigWith({JOY_ISCAL_XY | JOY_ISCAL_V, 100, 400, 900});
    JOYINFOEX info = Request(JOY_RETURNALL);
    ASSERT_EQ(ReadPosition(device, &config, 0, info), JOYERR_NOERROR);
    // X, Y and V over the calibrated 100..900; Z, R, U over the device range.
    EXPECT_EQ(info.dwXpos, 24575u);
    EXPECT_EQ(info.dwYpos, 24575u);
    EXPECT_EQ(info.dwZpos, 26214u);
    EXPECT_EQ(info.dwRpos, 26214u);
    EXPECT_EQ(info.dwUpos, 26214u);
    EXPECT_EQ(info.dwVpos, 24575u);
}

TEST(PositionReading, FillsOnlyWhatWasAskedFor) {
    DeviceState device;
    device.Of(Axis::X) = {true, 0, 100, 100};
    device.Of(Axis::Y) = {true, 0, 100, 0};
    // Y and the buttons hold real state but are not asked for, so their fields must keep the
    // marker.
    device.buttons = 0x5;
    JOYINFOEX info = Request(JOY_RETURNX | JOY_RETURNZ);
    ASSERT_EQ(ReadPosition(device, nullptr, 0, info), JOYERR_NOERROR);
    EXPECT_EQ(info.dwXpos, 65535u);
    EXPECT_EQ(info.dwZpos, 0u) << "an axis the device lacks reads 0";
    EXPECT_EQ(info.dwYpos, kUntouched);
    EXPECT_EQ(info.dwButtons, kUntouched);
    EXPECT_EQ(info.dwPOV, kUntouched);
    EXPECT_EQ(info.dwSize, sizeof(JOYINFOEX));
}

TEST(PositionReading, ButtonsGiveTheirBitsAndHowManyArePressed) {
    DeviceState device;
    device.buttonCount = 32;
    // Bits 0, 1, 3 and 31, so four buttons are down.
    device.buttons = 0x8000000B;
    JOYINFOEX info = Request(JOY_RETURNBUTTONS);
    ASSERT_EQ(ReadPosition(device, nullptr, 0, info), JOYERR_NOERROR);
    EXPECT_EQ(info.dwButtons, 0x8000000Bu);
    EXPECT_EQ(info.dwButtonNumber, 4u);
}

struct PovCase {
    bool hasHat;
    DWORD pov;
    // The cases fit rounding to the nearest 9000 with halves going up, wrapped at a full turn:
    // 4500 gives 9000, while 31500 and 35999 give 0, not 36000.
    DWORD fourWay;     // JOY_RETURNPOV
    DWORD continuous;  // JOY_RETURNPOVCTS
};

TEST(PositionReading, HatInFourDirectionsOrContinuous) {
    const PovCase cases[] = {
        {true, 0, 0, 0},
        {true, 4500, 9000, 4500},  // diagonals go to the next direction clockwise
        {true, 9000, 9000, 9000},
        {true, 13500, 18000, 13500},
        {true, 18000, 18000, 18000},
        {true, 22500, 27000, 22500},
        {true, 27000, 27000, 27000},
        {true, 31500, 0, 31500},
        {true, 35999, 0, 35999},
        {true, JOY_POVCENTERED, JOY_POVCENTERED, JOY_POVCENTERED},
        {false, 9000, JOY_POVCENTERED, JOY_POVCENTERED},
    };
    for (const PovCase& c : cases) {
        DeviceState device;
        // Without a hat, a pov of 9000 must still read as centred.
        device.hasHat = c.hasHat;
        device.pov = c.pov;
        JOYINFOEX fourWay = Request(JOY_RETURNPOV);
        JOYINFOEX continuous = Request(JOY_RETURNPOVCTS);
        // With both flags set, the continuous reading wins.
        JOYINFOEX both = Request(JOY_RETURNPOV | JOY_RETURNPOVCTS);
        ASSERT_EQ(ReadPosition(device, nullptr, 0, fourWay), JOYERR_NOERROR);
        ASSERT_EQ(ReadPosition(device, nullptr, 0, continuous), JOYERR_NOERROR);
        ASSERT_EQ(ReadPosition(device, nullptr, 0, both), JOYERR_NOERROR);
        EXPECT_EQ(fourWay.dwPOV, c.fourWay) << "pov " << c.pov;
        EXPECT_EQ(continuous.dwPOV, c.continuous) << "pov " << c.pov;
        EXPECT_EQ(both.dwPOV, c.continuous) << "pov " << c.pov;
    }
}

struct CalibrationReadCase {
    DWORD flags;
    bool withRudder;  // the device has X, Y, Z and, with this, R
    MMRESULT expected;
};

TEST(PositionReading, CalibrationReadsFailForMissingAxes) {
    // JOY_CAL_READ4 needs R besides X, Y and Z, so it fails without the rudder while JOY_CAL_READ3
    // passes. The device has no U or V here, so reading those fails even with the rudder.
    const CalibrationReadCase cases[] = {
        {JOY_CAL_READRONLY, false, JOYERR_NOCANDO},  {JOY_CAL_READRONLY, true, JOYERR_NOERROR},
        {JOY_CAL_READZONLY, false, JOYERR_NOERROR},  {JOY_CAL_READUONLY, true, JOYERR_NOCANDO},
        {JOY_CAL_READVONLY, true, JOYERR_NOCANDO},   {JOY_CAL_READ4, false, JOYERR_NOCANDO},
        {JOY_CAL_READ4, true, JOYERR_NOERROR},       {JOY_CAL_READ3, false, JOYERR_NOERROR},
        {JOY_CAL_READXYONLY, false, JOYERR_NOERROR},
    };
    for (const CalibrationReadCase& c : cases) {
        DeviceState device;
        device.Of(Axis::X) = {true, -10, 10, 0};
        device.Of(Axis::Y) = {true, -10, 10, 0};
        device.Of(Axis::Z) = {true, -10, 10, 0};
        if (c.withRudder) {
            device.Of(Axis::R) = {true, -10, 10, 5};
        }
        JOYINFOEX info = Request(c.flags);
        EXPECT_EQ(ReadPosition(device, nullptr, 0, info), c.expected)
            << std::hex << "flags 0x" << c.flags << " rudder " << c.withRudder;
    }
}

TEST(PositionReading, CalibrationReadGivesTheRawAxisOnly) {
    DeviceState device;
    device.Of(Axis::X) = {true, -10, 10, 0};
    device.Of(Axis::R) = {true, -100, 100, 50};
    // A calibration for R is passed to show that it is ignored: the reading is 50 - (-100) = 150,
    // without JOY_RETURNRAWDATA being set. Scaled over 0..200 it would be 49151.
    const JOYREGHWCONFIG config = ConfigWith({JOY_ISCAL_R, 0, 100, 200});
    JOYINFOEX info = Request(JOY_CAL_READRONLY);
    ASSERT_EQ(ReadPosition(device, &config, 0, info), JOYERR_NOERROR);
    EXPECT_EQ(info.dwRpos, 150u);
    EXPECT_EQ(info.dwXpos, kUntouched);
    EXPECT_EQ(info.dwButtons, kUntouched);
}

TEST(Capabilities, DescribeTheDevice) {
    DeviceState device;
    SetDeviceName(device, "A Very Long Joystick Name Beyond Thirty-One Characters");
    device.vendor = 0x1d50;
    device.product = 0x6a01;
    device.Of(Axis::X) = {true, 0, 1023, 0};
    device.Of(Axis::Y) = {true, 0, 1023, 0};
    device.Of(Axis::R) = {true, 0, 255, 0};
    device.Of(Axis::V) = {true, 0, 255, 0};
    device.buttonCount = 40;
    device.hasHat = true;
    JOYCAPSA caps;
    // Filled with nonzero bytes, so the zeros and the empty string checked below must have been
    // written by FillCapabilities.
    std::memset(&caps, 0xAB, sizeof caps);
    FillCapabilities(device, caps);
    EXPECT_EQ(caps.wMid, 0x1d50);
    EXPECT_EQ(caps.wPid, 0x6a01);
    // Cut to 31 characters, as szPname has room for 32 with the terminator.
    EXPECT_STREQ(caps.szPname, "A Very Long Joystick Name Beyon");
    EXPECT_EQ(caps.wXmin, 0u);
    EXPECT_EQ(caps.wXmax, 65535u);
    EXPECT_EQ(caps.wYmax, 65535u);
    EXPECT_EQ(caps.wZmin, 0u);
    EXPECT_EQ(caps.wZmax, 0u) << "absent axes range 0..0";
    EXPECT_EQ(caps.wRmax, 65535u);
    EXPECT_EQ(caps.wUmax, 0u);
    EXPECT_EQ(caps.wVmax, 65535u);
    EXPECT_EQ(caps.wCaps,
              JOYCAPS_HASR | JOYCAPS_HASV | JOYCAPS_HASPOV | JOYCAPS_POV4DIR | JOYCAPS_POVCTS);
    EXPECT_EQ(caps.wNumAxes, 4u);
    EXPECT_EQ(caps.wMaxAxes, 6u);
    // The 40 buttons are reported as 32, the width of dwButtons.
    EXPECT_EQ(caps.wNumButtons, 32u);
    EXPECT_EQ(caps.wMaxButtons, 32u);
    EXPECT_EQ(caps.wPeriodMin, kPeriodMin);
    EXPECT_EQ(caps.wPeriodMax, kPeriodMax);
    EXPECT_STREQ(caps.szRegKey, "linuxjoy.drv");
    EXPECT_STREQ(caps.szOEMVxD, "");
}

}  // namespace
}  // namespace joystick
