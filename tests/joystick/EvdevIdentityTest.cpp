// Which returning device is taken for one seen before: vendor and product first, then the
// serial number when either has one, else the port.

#include <gtest/gtest.h>

#include "platform/joystick/evdev/EvdevNode.h"

namespace joystick {
namespace {

// Compares pairs of identities through SameDevice and checks the answer expected for each. Apart
// from the row without ports, the rows vary two base identities that share model and port, one
// without a serial number and one with, so a row that changes one field shows what that field
// decides.
TEST(EvdevIdentity, SameDeviceByModelThenSerialNumberElsePort) {
    using Identity = EvdevNode::Identity;
    const Identity seen{0x1d50, 0x6a01, "", "usb-1/input0"};
    const Identity serial{0x1d50, 0x6a01, "A-0001", "usb-1/input0"};
    const struct {
        const char* what;
        Identity a;
        Identity b;
        bool same;
    } cases[] = {
        {"same model and port", seen, seen, true},
        {"another port", seen, {0x1d50, 0x6a01, "", "usb-2/input0"}, false},
        {"another vendor", seen, {0x1d51, 0x6a01, "", "usb-1/input0"}, false},
        {"another product", seen, {0x1d50, 0x6a02, "", "usb-1/input0"}, false},
        {"neither has a port", {0x1d50, 0x6a01, "", ""}, {0x1d50, 0x6a01, "", ""}, true},
        {"same serial on another port", serial, {0x1d50, 0x6a01, "A-0001", "usb-2/input0"}, true},
        {"another serial on the same port",
         serial,
         {0x1d50, 0x6a01, "A-0002", "usb-1/input0"},
         false},
        {"only one has a serial, same port", serial, seen, false},
        {"same serial, another model", serial, {0x1d50, 0x6a02, "A-0001", "usb-1/input0"}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.SameDevice(c.b), c.same) << c.what;
        // The answer must not depend on which side is asked. A comparison that looked only at its
        // own serial number would fail the row where just one side has one.
        EXPECT_EQ(c.b.SameDevice(c.a), c.same) << c.what << ", the other way round";
    }
}

}  // namespace
}  // namespace joystick
