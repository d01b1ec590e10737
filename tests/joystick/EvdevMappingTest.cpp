// The evdev mapping, driven by evemu descriptions and recordings of several kinds of device.

#include <gtest/gtest.h>

#include <sstream>

#include "platform/joystick/Capabilities.h"
#include "platform/joystick/EvdevMapping.h"
#include "platform/joystick/EvemuRecording.h"
#include "platform/joystick/NodeClassification.h"
#include "platform/joystick/PositionReading.h"

namespace joystick {
namespace {

// Feeds recorded devices to EvdevMapping and checks the answers drawn from its state. Load parses
// a recording, its capabilities build the mapping, and Replay feeds the events and takes one Frame
// per SYN_REPORT for ExpectFrames to compare. Other tests make up capabilities or events, and the
// last three check ParseEvemu alone. A load that fails is recorded but does not stop the test,
// which goes on with whatever the recording holds.
EvemuRecording Load(const char* name) {
    EvemuRecording recording;
    std::string error;
    EXPECT_TRUE(LoadEvemuFile(std::string(JOYSTICK_TEST_DATA) + "/" + name, recording, error))
        << error;
    return recording;
}

// What the driver answers for the mapped state, raw and with capabilities.
struct Answer {
    JOYINFOEX position{};
    JOYCAPSA caps{};
};

// No calibration and a dead zone of 0 are passed, so the answer depends on the mapped state alone.
Answer Ask(const DeviceState& state) {
    Answer answer;
    answer.position.dwSize = sizeof answer.position;
    // Raw data gives an axis as its distance above its minimum. JOY_RETURNPOVCTS wins over the
    // JOY_RETURNPOV inside JOY_RETURNALL, so a diagonal hat reads 4500 and not 9000.
    answer.position.dwFlags = JOY_RETURNALL | JOY_RETURNRAWDATA | JOY_RETURNPOVCTS;
    EXPECT_EQ(ReadPosition(state, nullptr, 0, answer.position), JOYERR_NOERROR);
    FillCapabilities(state, answer.caps);
    return answer;
}

// The raw readings after each SYN_REPORT of a recording.
struct Frame {
    DWORD x, y, z, r, u, v, buttons, pov;
};

std::vector<Frame> Replay(const EvemuRecording& recording, EvdevMapping& mapping) {
    std::vector<Frame> frames;
    for (const InputEvent& event : recording.events) {
        mapping.Feed(event);
        // The event is fed before this check, so the frame shows the changes that the SYN_REPORT
        // itself put into effect; readings without an event carry over from the frame before.
        if (event.type == EV_SYN && event.code == SYN_REPORT) {
            const JOYINFOEX p = Ask(mapping.State()).position;
            frames.push_back(
                {p.dwXpos, p.dwYpos, p.dwZpos, p.dwRpos, p.dwUpos, p.dwVpos, p.dwButtons, p.dwPOV});
        }
    }
    return frames;
}

void ExpectFrames(const std::vector<Frame>& actual, const std::vector<Frame>& expected) {
    // An ASSERT, because the loop indexes expected by the size of actual. It leaves only this
    // function, so the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const Frame& a = actual[i];
        const Frame& e = expected[i];
        EXPECT_EQ(std::tie(a.x, a.y, a.z, a.r, a.u, a.v, a.buttons, a.pov),
                  std::tie(e.x, e.y, e.z, e.r, e.u, e.v, e.buttons, e.pov))
            << "after frame " << i;
    }
}

constexpr DWORD kCentred = JOY_POVCENTERED;

// Button 1 is bit 0 of the mask, so 0x1, 0x3 and 0x2 are button 1 pressed, button 2 added and
// button 1 let go. The hat's 4500 is up and right.
TEST(EvdevMapping, FlightStickThrottleRudderAndHat) {
    const EvemuRecording recording = Load("flight-stick.evemu");
    ASSERT_EQ(ClassifyNode(recording.capabilities), NodeClass::Joystick);
    EvdevMapping mapping(recording.capabilities);
    const JOYCAPSA caps = Ask(mapping.State()).caps;
    EXPECT_STREQ(caps.szPname, "Brindle Test Flight Stick");
    EXPECT_EQ(caps.wMid, 0x1d50);
    EXPECT_EQ(caps.wPid, 0x6a01);
    // Four axes but only two axis flags: JOYCAPS has none for X and Y, which show up in wNumAxes
    // alone.
    EXPECT_EQ(caps.wCaps,
              JOYCAPS_HASZ | JOYCAPS_HASR | JOYCAPS_HASPOV | JOYCAPS_POV4DIR | JOYCAPS_POVCTS)
        << "Z from ABS_THROTTLE, R from ABS_RZ";
    EXPECT_EQ(caps.wNumAxes, 4u);
    EXPECT_EQ(caps.wNumButtons, 12u);
    // Z is ABS_THROTTLE (0..255, resting in the middle until moved), R is ABS_RZ.
    ExpectFrames(Replay(recording, mapping), {
                                                 {512, 512, 127, 127, 0, 0, 0x0, kCentred},
                                                 {1023, 512, 0, 127, 0, 0, 0x0, kCentred},
                                                 {1023, 512, 0, 127, 0, 0, 0x1, 4500},
                                                 {1023, 512, 0, 200, 0, 0, 0x3, 4500},
                                                 {0, 512, 0, 200, 0, 0, 0x2, kCentred},
                                             });
}

TEST(EvdevMapping, GamepadSticksTriggersAndDpad) {
    const EvemuRecording recording = Load("gamepad.evemu");
    ASSERT_EQ(ClassifyNode(recording.capabilities), NodeClass::Joystick);
    EvdevMapping mapping(recording.capabilities);
    const JOYCAPSA caps = Ask(mapping.State()).caps;
    EXPECT_EQ(caps.wNumAxes, 6u);
    EXPECT_EQ(caps.wNumButtons, 11u);
    // Z = ABS_Z and R = ABS_RZ (triggers), U = ABS_RX, V = ABS_RY; BTN_SOUTH is button 1 and
    // BTN_START button 8.
    ExpectFrames(Replay(recording, mapping), {
                                                 {0, 32768, 127, 127, 32768, 65535, 0x0, kCentred},
                                                 {0, 32768, 255, 127, 32768, 65535, 0x81, kCentred},
                                                 {0, 32768, 255, 127, 32768, 65535, 0x81, 18000},
                                             });
}

// The numbering does not follow the codes: BTN_0 has a lower code than the joystick buttons but is
// counted after them. Button 11 is bit 10, which gives 0x400, and button 1 then makes it 0x401.
TEST(EvdevMapping, WheelWithPedalsNumbersMiscButtonsLast) {
    const EvemuRecording recording = Load("wheel.evemu");
    ASSERT_EQ(ClassifyNode(recording.capabilities), NodeClass::Joystick);
    EvdevMapping mapping(recording.capabilities);
    EXPECT_EQ(Ask(mapping.State()).caps.wNumButtons, 12u);
    // BTN_0 comes after the ten joystick buttons: button 11.
    ExpectFrames(Replay(recording, mapping), {
                                                 {8192, 127, 127, 127, 0, 0, 0x0, kCentred},
                                                 {16383, 255, 127, 127, 0, 0, 0x0, kCentred},
                                                 {16383, 255, 127, 127, 0, 0, 0x400, kCentred},
                                                 {16383, 255, 128, 127, 0, 0, 0x401, kCentred},
                                             });
}

// The mapping counts all 40 buttons, while dwButtons has 32 bits, so the count is cut only in the
// answer. Button 32 is bit 31, 0x80000000.
TEST(EvdevMapping, StickWithMoreThan32ButtonsReportsTheFirst32) {
    const EvemuRecording recording = Load("many-buttons.evemu");
    ASSERT_EQ(ClassifyNode(recording.capabilities), NodeClass::Joystick);
    EvdevMapping mapping(recording.capabilities);
    EXPECT_EQ(mapping.State().buttonCount, 40u);
    EXPECT_EQ(Ask(mapping.State()).caps.wNumButtons, 32u);
    // BTN_TRIGGER_HAPPY16 is button 32; BTN_TRIGGER_HAPPY17 (button 33) is not reported.
    const std::vector<Frame> frames = Replay(recording, mapping);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].buttons, 0x80000000u);
    EXPECT_EQ(frames[1].buttons, 0x80000000u);
    EXPECT_EQ(frames[2].buttons, 0x80000001u);
    JOYINFOEX position = Ask(mapping.State()).position;
    EXPECT_EQ(position.dwButtonNumber, 2u);
}

// X and Y are absent yet read 32767 in a range up to 65535, unlike Z, R, U and V, which read 0
// when missing. The brake skips R because the rudder already holds it.
TEST(EvdevMapping, PedalsWithoutXAndYFillTheFreeSlotsAndRestXYCentred) {
    const EvemuRecording recording = Load("pedals.evemu");
    ASSERT_EQ(ClassifyNode(recording.capabilities), NodeClass::Joystick);
    EvdevMapping mapping(recording.capabilities);
    const JOYCAPSA caps = Ask(mapping.State()).caps;
    EXPECT_EQ(caps.wNumAxes, 3u) << "X and Y are not counted";
    EXPECT_EQ(caps.wCaps, JOYCAPS_HASZ | JOYCAPS_HASR | JOYCAPS_HASU);
    EXPECT_EQ(caps.wNumButtons, 0u);
    EXPECT_EQ(caps.wXmax, 65535u);
    // R = ABS_RUDDER, then ABS_GAS takes Z and ABS_BRAKE takes U; X and Y rest centred.
    ExpectFrames(Replay(recording, mapping), {
                                                 {32767, 32767, 0, 0, 0, 0, 0x0, kCentred},
                                                 {32767, 32767, 0, 1023, 255, 0, 0x0, kCentred},
                                             });
    JOYINFOEX scaled{};
    scaled.dwSize = sizeof scaled;
    scaled.dwFlags = JOY_RETURNX | JOY_RETURNY;
    ASSERT_EQ(ReadPosition(mapping.State(), nullptr, 0, scaled), JOYERR_NOERROR);
    EXPECT_EQ(scaled.dwXpos, 32767u);
    EXPECT_EQ(scaled.dwYpos, 32767u);
}

// With Z and R held, the throttle lands in U, the next free slot. In the second frame U goes from
// 65535 to 0 while Z stays put, and 0x2000 is bit 13, button 14.
TEST(EvdevMapping, HotasThrottleKeepsZAndMovesTheThrottleToU) {
    const EvemuRecording recording = Load("hotas-throttle.evemu");
    ASSERT_EQ(ClassifyNode(recording.capabilities), NodeClass::Joystick);
    EvdevMapping mapping(recording.capabilities);
    const JOYCAPSA caps = Ask(mapping.State()).caps;
    EXPECT_EQ(caps.wNumAxes, 5u);
    EXPECT_EQ(caps.wCaps, JOYCAPS_HASZ | JOYCAPS_HASR | JOYCAPS_HASU);
    EXPECT_EQ(caps.wNumButtons, 14u);
    ExpectFrames(Replay(recording, mapping), {
                                                 {127, 127, 0, 127, 65535, 0, 0x0, kCentred},
                                                 {127, 127, 0, 127, 0, 0, 0x2000, kCentred},
                                             });
}

// Up and right together are bits 4 and 7, 0x90, and make the hat 4500; with up released, 0x80 is
// left and the hat turns to 9000.
TEST(EvdevMapping, WideHatIsNoHatAndTheDpadButtonsGiveThePov) {
    const EvemuRecording recording = Load("trackpad-gamepad.evemu");
    ASSERT_EQ(ClassifyNode(recording.capabilities), NodeClass::Joystick);
    EvdevMapping mapping(recording.capabilities);
    const JOYCAPSA caps = Ask(mapping.State()).caps;
    EXPECT_EQ(caps.wNumAxes, 2u) << "the trackpad is no axis either";
    EXPECT_EQ(caps.wCaps, JOYCAPS_HASPOV | JOYCAPS_POV4DIR | JOYCAPS_POVCTS);
    EXPECT_EQ(caps.wNumButtons, 8u) << "the d-pad stays numbered as buttons";
    // Buttons 1..4 are the face buttons; the d-pad up/down/left/right are 5..8.
    ExpectFrames(Replay(recording, mapping), {
                                                 {32768, 32768, 0, 0, 0, 0, 0x0, kCentred},
                                                 {32768, 32768, 0, 0, 0, 0, 0x90, 4500},
                                                 {32768, 32768, 0, 0, 0, 0, 0x80, 9000},
                                                 {32768, 32768, 0, 0, 0, 0, 0x0, kCentred},
                                             });
}

TEST(EvdevMapping, WheelCodeIsXOnlyWithoutAbsX) {
    EvdevCapabilities c;
    c.keys.set(BTN_TRIGGER);
    c.absolute.set(ABS_WHEEL);
    c.absoluteInfo[ABS_WHEEL] = {0, -900, 900, 0, 0, 0};
    EXPECT_EQ(EvdevMapping(c).State().Of(Axis::X).maximum, 900);
    c.absolute.set(ABS_X);
    c.absoluteInfo[ABS_X] = {0, 0, 10, 0, 0, 0};
    const DeviceState state = EvdevMapping(c).State();
    EXPECT_EQ(state.Of(Axis::X).maximum, 10);
    EXPECT_EQ(state.Of(Axis::Z).maximum, 900) << "the wheel then takes the first free slot";
}

// The stick already has ABS_THROTTLE and ABS_RZ, so the two added codes make a pair compete for Z
// and another for R. The maxima show who won: 50 is ABS_Z, 10 would be ABS_RUDDER.
TEST(EvdevMapping, RudderAndThrottleFallBackOnlyWhenTheMainCodeIsMissing) {
    EvdevCapabilities c = Load("flight-stick.evemu").capabilities;
    c.absolute.set(ABS_RUDDER);
    c.absoluteInfo[ABS_RUDDER] = {0, -10, 10, 0, 0, 0};
    c.absolute.set(ABS_Z);
    c.absoluteInfo[ABS_Z] = {0, 0, 50, 0, 0, 0};
    EvdevMapping mapping(c);
    mapping.Feed({0, EV_ABS, ABS_RUDDER, 10});
    mapping.Feed({0, EV_ABS, ABS_THROTTLE, 0});
    mapping.Feed({0, EV_ABS, ABS_Z, 50});
    mapping.Feed({0, EV_SYN, SYN_REPORT, 0});
    EXPECT_EQ(mapping.State().Of(Axis::Z).value, 50) << "ABS_Z wins over ABS_THROTTLE";
    EXPECT_EQ(mapping.State().Of(Axis::Z).maximum, 50);
    EXPECT_EQ(mapping.State().Of(Axis::R).maximum, 255) << "ABS_RZ wins over ABS_RUDDER";
}

TEST(EvdevMapping, ChangesApplyAtSynReportAndDroppedFramesAreDiscarded) {
    EvdevMapping mapping(Load("flight-stick.evemu").capabilities);
    mapping.Feed({0, EV_ABS, ABS_X, 100});
    EXPECT_EQ(mapping.State().Of(Axis::X).value, 511) << "nothing before SYN_REPORT";
    mapping.Feed({0, EV_SYN, SYN_REPORT, 0});
    EXPECT_EQ(mapping.State().Of(Axis::X).value, 100);

    // SYN_DROPPED spoils both sides of itself: the pending 200 is thrown away, and so is the
    // button press up to the next SYN_REPORT. That report therefore changes nothing, and X keeps
    // the 100 of the last whole frame.
    mapping.Feed({0, EV_ABS, ABS_X, 200});
    mapping.Feed({0, EV_SYN, SYN_DROPPED, 0});
    mapping.Feed({0, EV_KEY, BTN_TRIGGER, 1});
    mapping.Feed({0, EV_SYN, SYN_REPORT, 0});
    EXPECT_EQ(mapping.State().Of(Axis::X).value, 100);
    EXPECT_EQ(mapping.State().buttons, 0u);

    // The resynchronisation takes the device's whole state.
    mapping.LoadValues([](unsigned type, unsigned code) {
        if (type == EV_ABS && code == ABS_X) {
            return 300;
        }
        // -1 here with 0 for ABS_HAT0Y points left, which gives 27000 further down.
        if (type == EV_ABS && code == ABS_HAT0X) {
            return -1;
        }
        // Codes not named above read 0, so Y must drop to 0 and the other buttons count as
        // released.
        return type == EV_KEY && code == BTN_TRIGGER ? 1 : 0;
    });
    EXPECT_EQ(mapping.State().Of(Axis::X).value, 300);
    EXPECT_EQ(mapping.State().Of(Axis::Y).value, 0);
    EXPECT_EQ(mapping.State().buttons, 0x1u);
    EXPECT_EQ(mapping.State().pov, 27000u);
    mapping.Feed({0, EV_ABS, ABS_Y, 700});
    mapping.Feed({0, EV_SYN, SYN_REPORT, 0});
    EXPECT_EQ(mapping.State().Of(Axis::Y).value, 700) << "events count again after a resync";
}

TEST(EvemuRecording, BadLinesAreReportedWithTheirNumber) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"N: x\nI: 0003 zz 0001 0001\n", "line 2: "},
        {"N: x\nB: 03 03\nA: 00 0 10 0 0\n", "absolute axis 0x01 has no \"A:\" line"},
        {"A: 00 10 0 0 0\n", "line 1: \"A:\" has a maximum below its minimum"},
        {"# fine\n\nE: 0.5 0003 0000 1\nE: 0.4 0003 0000 2\n", "line 4: \"E:\" goes back"},
        {"E: 0.1 0003 0000\n", "line 1: "},
        {"E: 9223372036854775807.000000 0003 0000 1\n", "line 1: "},
        {"E: -1.000000 0003 0000 1\n", "line 1: "},
        {"E: 1.1234567 0003 0000 1\n", "line 1: "},
        {"E: 5.0 0003 0000 1\nE: 86405.000001 0000 0000 0\n",
         "line 2: \"E:\" comes more than a day after the event before it"},
        {"garbage\n", "line 1: expected"},
    };
    for (const auto& c : cases) {
        std::istringstream input(c.text);
        EvemuRecording recording;
        std::string error;
        EXPECT_FALSE(ParseEvemu(input, recording, error)) << c.text;
        // Searching backwards from position 0 can match only at the very start, so this tests a
        // prefix and leaves the rest of the message free.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
    }
}

// The second event comes 1.000001 - 0.25 = 0.750001 seconds after the first. The day limit is
// measured from the event before: the third is exactly 86400 seconds after the second and passes,
// though it is more than a day from the first.
TEST(EvemuRecording, EventTimesAreRelativeToTheFirstEvent) {
    std::istringstream input(
        "N: Test\nE: 1700000000.250000 0003 0000 5\nE: 1700000001.000001 0000 0000 0\n"
        "E: 1700086401.000001 0000 0000 0\n");
    EvemuRecording recording;
    std::string error;
    ASSERT_TRUE(ParseEvemu(input, recording, error)) << error;
    ASSERT_EQ(recording.events.size(), 3u);
    EXPECT_EQ(recording.events[0].timeUs, 0);
    EXPECT_EQ(recording.events[1].timeUs, 750001);
    EXPECT_EQ(recording.events[2].timeUs, 86400750001) << "a gap of exactly a day is fine";
    EXPECT_EQ(recording.events[0].value, 5);
}

// The digits are a fraction of a second: .5 is 500000 microseconds and .25 is 250000, so the gap
// is 750000. Read as plain counts, 5 and 25, it would come out as 1000020.
TEST(EvemuRecording, ShortFractionsAreDecimal) {
    std::istringstream input("N: Test\nE: 1.5 0003 0000 5\nE: 2.25 0000 0000 0\n");
    EvemuRecording recording;
    std::string error;
    ASSERT_TRUE(ParseEvemu(input, recording, error)) << error;
    ASSERT_EQ(recording.events.size(), 2u);
    EXPECT_EQ(recording.events[1].timeUs, 750000);
}

}  // namespace
}  // namespace joystick
