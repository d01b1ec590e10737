/*
 * Pins the registry names, paths and status words that the layout functions build, and the string
 * table that WithPredefinedTypeStrings joins together. The tests compare with literal text and
 * need no registry, so a changed name shows up here directly.
 */
#include <gtest/gtest.h>

#include "platform/joystick/JoystickRecords.h"
#include "shared/model/PredefinedTypes.h"
#include "shared/model/RegistryLayout.h"

namespace {

TEST(RegistryLayoutTest, ValueNamesUseTheJoystickNumber) {
    struct Case {
        int id;
        const char* configuration;
        const char* name;
        const char* callout;
    };
    // Ids count from zero and value names from one, so id 9 gives Joystick10. The number is not
    // padded.
    const Case cases[] = {
        {0, "Joystick1Configuration", "Joystick1OEMName", "Joystick1OEMCallout"},
        {9, "Joystick10Configuration", "Joystick10OEMName", "Joystick10OEMCallout"},
        {15, "Joystick16Configuration", "Joystick16OEMName", "Joystick16OEMCallout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(layout::ConfigurationValue(c.id), c.configuration);
        EXPECT_EQ(layout::OEMNameValue(c.id), c.name);
        EXPECT_EQ(layout::OEMCalloutValue(c.id), c.callout);
    }
}

TEST(RegistryLayoutTest, TypeKeysLieBelowTheDriverKey) {
    // Unlike joystick ids, the type number goes into the name unchanged: 3 gives predef3.
    EXPECT_EQ(layout::TypeSettingsPath("linuxjoy.drv", layout::PredefinedTypeKey(3)),
              "System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\linuxjoy.drv\\"
              "JoystickSettings\\predef3");
    EXPECT_EQ(layout::CurrentSettingsPath("x.drv"),
              "System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\x.drv\\"
              "CurrentJoystickSettings");
}

TEST(RegistryLayoutTest, StatusWordsNameThePositionResult) {
    EXPECT_STREQ(layout::StatusText(JOYERR_NOERROR), "OK");
    EXPECT_STREQ(layout::StatusText(JOYERR_UNPLUGGED), "Unplugged");
    // Codes other than success and unplugged share one word.
    EXPECT_STREQ(layout::StatusText(JOYERR_PARMS), "Error");
    EXPECT_STREQ(layout::StatusText(JOYERR_NOCANDO), "Error");
}

TEST(RegistryLayoutTest, DeliverableTablesCarryThePredefinedNamesAfterTheirOwn) {
    // Built at compile time, so a wrong size stops the build at the static_assert. One own entry
    // and twelve predefined ones make 13; the predefined ids run from 4800 at index 1 to 4811 at
    // index 12.
    constexpr auto table = WithPredefinedTypeStrings(std::to_array<StringResource>({{7, "x"}}));
    static_assert(table.size() == 13);
    EXPECT_EQ(table[0].id, 7u);
    EXPECT_EQ(table[1].id, 4800u);
    EXPECT_STREQ(table[10].text, "4-button gamepad");
    EXPECT_EQ(table[12].id, 4811u);
}

}  // namespace
