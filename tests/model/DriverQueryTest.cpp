/*
 * Checks what the model learns by asking the joystick driver: whether a device has a rudder,
 * whether it is present and which status text its position query leads to. The rudder tests plug
 * in a simulated device, store a marked record and run one of two probes on a different record in
 * memory. They then compare the flags in memory and the stored bytes, which shows whether the
 * probe saved. The presence test needs no driver key, as it works with devices alone.
 */
#include <ostream>
#include <string>

#include "platform/joystick/Joystick.h"
#include "shared/model/ContextInfo.h"
#include "shared/model/RegistryLayout.h"
#include "tests/model/ModelFixture.h"

namespace {

// Selects between DetectRudder and TrackRudder, which share one table because they differ only in
// when they save.
enum class Probe { Detect, Track };

struct RudderCase {
    const char* label;
    Probe probe;
    Rudder rudder;
    DWORD flags;  // of the record before the probe
    BOOL result;
    bool hasR;       // JOY_HWS_HASR afterwards
    bool hasRudder;  // JOY_US_HASRUDDER afterwards
    bool saved;      // the record was written to the registry
};

std::ostream& operator<<(std::ostream& out, const RudderCase& c) {
    return out << c.label;
}

class RudderTest : public ModelFixture, public ::testing::WithParamInterface<RudderCase> {};

// The stored record carries marker 0xEE and the one in memory does not, so a save is visible even
// when the flags did not change. Id 2 belongs to Joystick3Configuration.
TEST_P(RudderTest, BringsTheFlagsAndTheRegistryInLine) {
    const RudderCase& c = GetParam();
    InstallDriverKey();
    PlugDevice(2, c.rudder);
    JOYREGHWCONFIG stored{};
    stored.dwReserved = 0xEE;
    SetBinary(kCurrentSettings, "Joystick3Configuration", &stored, sizeof stored);

    CContextInfo info{ModelSettings{Deliverable::Applet, nullptr}};
    info.SetJoystickId(2);
    info.config.hws.dwFlags = c.flags;
    // The usage settings start in step with the hardware flags, so a difference afterwards comes
    // from the probe.
    info.config.dwUsageSettings = JOY_US_PRESENT | (c.flags & JOY_HWS_HASR ? JOY_US_HASRUDDER : 0);
    info.config.dwType = 2;
    const BOOL result = c.probe == Probe::Detect ? info.DetectRudder() : info.TrackRudder();

    EXPECT_EQ(result, c.result);
    EXPECT_EQ((info.config.hws.dwFlags & JOY_HWS_HASR) != 0, c.hasR);
    EXPECT_EQ((info.config.dwUsageSettings & JOY_US_HASRUDDER) != 0, c.hasRudder);
    // Apart from the rudder bit, the probe must leave the hardware flags alone.
    EXPECT_EQ(info.config.hws.dwFlags & ~JOY_HWS_HASR, c.flags & ~JOY_HWS_HASR);
    EXPECT_EQ(ValueBytes(kCurrentSettings, "Joystick3Configuration"),
              BytesOf(c.saved ? info.config : stored));
}

constexpr DWORD kCar = JOY_HWS_ISCARCTRL;
constexpr DWORD kR = JOY_HWS_HASR;
constexpr auto kWith = Rudder::With;
constexpr auto kWithout = Rudder::Without;

// Both probes save when the rudder bit changes: in TrackLostRudder the record starts with the bit,
// the device has no R axis, so both flags are cleared and the record is written. With nothing
// changed neither saves, except that DetectRudder writes again for a car control with a rudder,
// while TrackRudder keeps that case in memory.
INSTANTIATE_TEST_SUITE_P(
    Cases, RudderTest,
    ::testing::Values(
        RudderCase{"DetectKnownRudder", Probe::Detect, kWith, kR, TRUE, true, true, false},
        RudderCase{"TrackKnownRudder", Probe::Track, kWith, kR, TRUE, true, true, false},
        RudderCase{"DetectNewRudder", Probe::Detect, kWith, 0, TRUE, true, true, true},
        RudderCase{"TrackNewRudder", Probe::Track, kWith, 0, TRUE, true, true, true},
        RudderCase{"DetectCarSavesAgain", Probe::Detect, kWith, kR | kCar, TRUE, true, true, true},
        RudderCase{"TrackCarOnlyInMemory", Probe::Track, kWith, kR | kCar, TRUE, true, true, false},
        RudderCase{"DetectLostRudder", Probe::Detect, kWithout, kR | kCar, FALSE, false, false,
                   true},
        RudderCase{"TrackLostRudder", Probe::Track, kWithout, kR, FALSE, false, false, true},
        RudderCase{"DetectNoRudder", Probe::Detect, kWithout, kCar, FALSE, false, false, false},
        RudderCase{"TrackNoRudder", Probe::Track, kWithout, 0, FALSE, false, false, false}),
    [](const auto& row) { return std::string(row.param.label); });

class DriverQueryTest : public ModelFixture {};

// A device marked as unplugged (id 1) and an id without a device (id 2) give the same answer. Id
// 16 lies past the last joystick, 15, and is reported as an error instead.
TEST_F(DriverQueryTest, PresenceAndStatusFollowTheDriver) {
    PlugDevice(0, Rudder::Without);
    PlugDevice(1, Rudder::Without, false);
    struct Case {
        int id;
        BOOL present;
        const char* status;
    };
    const Case cases[] = {
        {0, TRUE, "OK"}, {1, FALSE, "Unplugged"}, {2, FALSE, "Unplugged"}, {16, FALSE, "Error"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(IsJoystickPresent(c.id), c.present);
        CContextInfo info;
        info.SetJoystickId(c.id);
        EXPECT_EQ(info.QueryPosition(JOY_RETURNALL), c.present);
        JOYINFOEX position{};
        // joyGetPosEx requires the caller to fill in the structure size before the call.
        position.dwSize = sizeof position;
        position.dwFlags = JOY_RETURNALL;
        EXPECT_STREQ(layout::StatusText(joyGetPosEx(static_cast<UINT>(c.id), &position)), c.status);
    }
}

}  // namespace
