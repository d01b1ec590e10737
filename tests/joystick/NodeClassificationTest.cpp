// Which input nodes are joysticks: capability sets of the kinds of device users plug in.

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>

#include "platform/joystick/EvemuRecording.h"
#include "platform/joystick/NodeClassification.h"

namespace joystick {
namespace {

// Checks ClassifyNode on capability sets built in code and on evemu descriptions. An Offer lists
// the codes a device announces, Build turns it into EvdevCapabilities with a range for each
// absolute code, and a table pairs such sets with the class expected. The ranges matter as well as
// the codes, since a hat code with a wide range stops counting as a hat. The later tests reach the
// same call through ParseEvemu and LoadEvemuFile.
struct Offer {
    std::initializer_list<unsigned> keys;
    std::initializer_list<unsigned> relative;
    std::initializer_list<unsigned> absolute;  // range -32768..32767 unless a hat code
    std::initializer_list<unsigned> properties;
};

EvdevCapabilities Build(const Offer& offer) {
    EvdevCapabilities c;
    for (unsigned code : offer.keys) {
        c.keys.set(code);
    }
    for (unsigned code : offer.relative) {
        c.relative.set(code);
    }
    for (unsigned code : offer.absolute) {
        c.absolute.set(code);
        const bool hat = code >= ABS_HAT0X && code <= ABS_HAT3Y;
        // Value, minimum and maximum come first. A hat gets -1..1 because ClassifyNode looks at
        // the range: with the wide one, the row that relies on a hat alone would fail.
        c.absoluteInfo[code] =
            hat ? AbsoluteAxisInfo{0, -1, 1, 0, 0, 0} : AbsoluteAxisInfo{0, -32768, 32767, 0, 0, 0};
    }
    for (unsigned property : offer.properties) {
        c.properties.set(property);
    }
    return c;
}

TEST(NodeClassification, CapabilitySetsAndTheirClass) {
    // Rows with controls of two kinds fix the precedence: KEY_A and KEY_Q beside BTN_TRIGGER make
    // a keyboard, and BTN_LEFT with REL_X and REL_Y makes a mouse even when there is a stick.
    // Buttons also change what an axis is worth: ABS_WHEEL alone is a joystick, but with BTN_0 and
    // BTN_1 and no joystick button it is not.
    const struct {
        const char* device;
        Offer offer;
        NodeClass expected;
    } cases[] = {
        {"flight stick",
         {{BTN_TRIGGER, BTN_THUMB}, {}, {ABS_X, ABS_Y, ABS_RZ}, {}},
         NodeClass::Joystick},
        {"gamepad",
         {{BTN_SOUTH, BTN_EAST, BTN_THUMBR}, {}, {ABS_X, ABS_Y, ABS_HAT0X}, {}},
         NodeClass::Joystick},
        {"buttons and a hat only",
         {{BTN_SOUTH}, {}, {ABS_HAT0X, ABS_HAT0Y}, {}},
         NodeClass::Joystick},
        {"extra buttons only", {{BTN_TRIGGER_HAPPY1}, {}, {ABS_THROTTLE}, {}}, NodeClass::Joystick},
        {"pedal set", {{}, {}, {ABS_RUDDER, ABS_GAS, ABS_BRAKE}, {}}, NodeClass::Joystick},
        {"handbrake", {{}, {}, {ABS_RX}, {}}, NodeClass::Joystick},
        {"wheel without buttons", {{}, {}, {ABS_WHEEL}, {}}, NodeClass::Joystick},
        {"joystick buttons, no axis", {{BTN_TRIGGER}, {}, {}, {}}, NodeClass::NoJoystickControls},
        {"joystick buttons, unused axis",
         {{BTN_TRIGGER}, {}, {ABS_MISC}, {}},
         NodeClass::NoJoystickControls},
        {"axes with other buttons (a tablet pad without a stylus bit)",
         {{BTN_0, BTN_1}, {}, {ABS_X, ABS_Y, ABS_WHEEL}, {}},
         NodeClass::NoJoystickControls},
        {"tablet pad",
         {{BTN_0, BTN_STYLUS}, {}, {ABS_X, ABS_Y, ABS_WHEEL}, {}},
         NodeClass::TabletOrTouch},
        {"pen",
         {{BTN_TOOL_PEN, BTN_TOUCH}, {}, {ABS_X, ABS_Y, ABS_PRESSURE}, {}},
         NodeClass::TabletOrTouch},
        {"touchscreen", {{BTN_TOUCH}, {}, {ABS_X, ABS_Y}, {}}, NodeClass::TabletOrTouch},
        {"touchpad",
         {{BTN_TOOL_FINGER, BTN_LEFT}, {}, {ABS_X, ABS_Y}, {}},
         NodeClass::TabletOrTouch},
        {"gamepad's motion sensor",
         {{}, {}, {ABS_X, ABS_Y, ABS_Z, ABS_RX}, {INPUT_PROP_ACCELEROMETER}},
         NodeClass::Accelerometer},
        {"keyboard with a joystick",
         {{KEY_A, KEY_Q, BTN_TRIGGER}, {}, {ABS_X, ABS_Y}, {}},
         NodeClass::Keyboard},
        {"media remote", {{KEY_VOLUMEUP, KEY_POWER}, {}, {}, {}}, NodeClass::NoJoystickControls},
        {"mouse", {{BTN_LEFT, BTN_RIGHT}, {REL_X, REL_Y, REL_WHEEL}, {}, {}}, NodeClass::Mouse},
        {"gaming mouse with a side stick",
         {{BTN_LEFT, BTN_TRIGGER}, {REL_X, REL_Y}, {ABS_X, ABS_Y}, {}},
         NodeClass::Mouse},
        {"scroll wheel alone", {{}, {REL_WHEEL}, {}, {}}, NodeClass::NoJoystickControls},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassifyNode(Build(c.offer)), c.expected) << c.device;
    }
}

TEST(NodeClassification, WideHatIsNotAnAxisTheRuleCounts) {
    // Build gives both hat codes -1..1, and that set passes as a joystick in the table above. Only
    // the two ranges are replaced below, so they alone turn the answer.
    EvdevCapabilities trackpadOnly = Build({{BTN_SOUTH}, {}, {ABS_HAT0X, ABS_HAT0Y}, {}});
    trackpadOnly.absoluteInfo[ABS_HAT0X] = {0, 0, 1919, 0, 0, 0};
    trackpadOnly.absoluteInfo[ABS_HAT0Y] = {0, 0, 942, 0, 0, 0};
    EXPECT_EQ(ClassifyNode(trackpadOnly), NodeClass::NoJoystickControls);
}

// 0x40 is bit 6, so in byte 0 it gives INPUT_PROP_ACCELEROMETER. At the start of a second line it
// is in byte 8 and gives 8 * 8 + 6 = 70, which must be ignored, neither taken for 6 again nor
// reported as an error.
TEST(NodeClassification, AccelerometerPropertyIsReadFromEvemuDescriptions) {
    // Property 6 sits in the first byte, or in a second "P:" line's first byte when the
    // description splits the bits over lines (bit 6 of byte 8 is property 70, out of range).
    const struct {
        const char* properties;
        NodeClass expected;
    } cases[] = {
        {"P: 40 00 00 00 00 00 00 00\n", NodeClass::Accelerometer},
        {"P: 00 00 00 00 00 00 00 00\n", NodeClass::Joystick},
        {"P: 00 00 00 00 00 00 00 00\nP: 40 00 00 00 00 00 00 00\n", NodeClass::Joystick},
    };
    for (const auto& c : cases) {
        // The bitmap 07 announces axes 0, 1 and 2, each with its "A:" line. Three axes and no
        // button make a joystick, so the property line decides the class by itself.
        std::istringstream input(std::string("N: Sensor\n") + c.properties +
                                 "B: 03 07\nA: 00 -8192 8192 4 0 1024\nA: 01 -8192 8192 4 0 "
                                 "1024\nA: 02 -8192 8192 4 0 1024\n");
        EvemuRecording recording;
        std::string error;
        ASSERT_TRUE(ParseEvemu(input, recording, error)) << error;
        EXPECT_EQ(ClassifyNode(recording.capabilities), c.expected) << c.properties;
    }
    std::istringstream bad("P: zz\n");
    EvemuRecording recording;
    std::string error;
    EXPECT_FALSE(ParseEvemu(bad, recording, error));
    EXPECT_EQ(error.rfind("line 1: \"P:\"", 0), 0u) << error;
}

TEST(NodeClassification, RecordedDevices) {
    const struct {
        const char* file;
        NodeClass expected;
    } cases[] = {
        {"accelerometer.evemu", NodeClass::Accelerometer},
        {"tablet-pad.evemu", NodeClass::TabletOrTouch},
        {"pedals.evemu", NodeClass::Joystick},
        {"hotas-throttle.evemu", NodeClass::Joystick},
        {"trackpad-gamepad.evemu", NodeClass::Joystick},
    };
    for (const auto& c : cases) {
        EvemuRecording recording;
        std::string error;
        // ASSERT ends the whole test at the first file that cannot be read or parsed, so the rows
        // after it go unchecked; a wrong class lets the loop go on.
        ASSERT_TRUE(LoadEvemuFile(std::string(JOYSTICK_TEST_DATA) + "/" + c.file, recording, error))
            << error;
        EXPECT_EQ(ClassifyNode(recording.capabilities), c.expected) << c.file;
    }
}

}  // namespace
}  // namespace joystick
