/*
 * Checks how CContextInfo finds the name of the joystick driver's registry key, and what the user
 * sees when there is none. Successful searches run from a table that pairs registry text and an
 * optional device with the expected key name. The failure tests count the recorded messages and
 * quit requests, then confirm that records and registry stay unchanged. The fixture leaves the
 * driver key out, so a test starts with no key to find unless it imports one.
 */
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/registry/RegistryStore.h"
#include "shared/model/JoyContext.h"
#include "tests/model/ModelFixture.h"

namespace {
// Compared word for word with the recorded message, so a change to the wording in the model has to
// be made here too.
constexpr char kStopMessage[] =
    "Unable to read joystick registry configuration. If this is because the Microsoft joystick "
    "control panel has not established an initial configuration, please run that first.";

// The active text is pasted in as it stands, so the caller supplies the quotes or a dword: prefix.
// Null leaves the value out, which differs from an empty string value.
std::string DriverKey(const char* name, const char* active) {
    std::string text =
        std::string(
            "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\MediaResources\\"
            "Joystick\\") +
        name + "]\n";
    if (active != nullptr) {
        text += std::string("\"Active\"=") + active + "\n";
    }
    return text + "\n";
}

struct SearchCase {
    const char* label;
    Deliverable deliverable;
    bool device;  // a joystick answers the capability query
    std::string registry;
    const char* found;
};

std::ostream& operator<<(std::ostream& out, const SearchCase& c) {
    return out << c.label;
}

class FindDriverKeyTest : public ModelFixture, public ::testing::WithParamInterface<SearchCase> {};

// The name starts as stale to prove that the search replaces it. The device sits at id 6, so the
// capability query has to look beyond the first joystick.
TEST_P(FindDriverKeyTest, FindsTheKeyInOrder) {
    const SearchCase& c = GetParam();
    Import(c.registry);
    if (c.device) {
        PlugDevice(6, Rudder::Without);
    }
    CContextInfo info{ModelSettings{c.deliverable, nullptr}};
    std::string name = "stale";
    EXPECT_TRUE(info.FindDriverKey(name));
    EXPECT_EQ(name, c.found);
    EXPECT_TRUE(userServices.messages.empty());
    EXPECT_TRUE(userServices.quitCodes.empty());
}

// The driver reports "linuxjoy.drv" in every capability record. Sub-keys enumerate in name
// order; "linuxjoy.drv" counts as installed when it has CurrentJoystickSettings.
const std::string kInstalledInactive = DriverKey("linuxjoy.drv", "\"0\"") +
                                       DriverKey("linuxjoy.drv\\CurrentJoystickSettings", nullptr);

INSTANTIATE_TEST_SUITE_P(
    Searches, FindDriverKeyTest,
    ::testing::Values(SearchCase{"capabilities before the Active value", Deliverable::Viewer, true,
                                 DriverKey("alpha.drv", "\"1\""), "linuxjoy.drv"},
                      SearchCase{"the applet asks the driver itself", Deliverable::Applet, false,
                                 DriverKey("alpha.drv", "\"1\"") + kInstalledInactive,
                                 "linuxjoy.drv"},
                      SearchCase{"the viewer does not", Deliverable::Viewer, false,
                                 DriverKey("alpha.drv", "\"1\"") + kInstalledInactive, "alpha.drv"},
                      SearchCase{"only the first character counts", Deliverable::Viewer, false,
                                 DriverKey("a.drv", "\"0\"") + DriverKey("b.drv", nullptr) +
                                     DriverKey("c.drv", "\"\"") + DriverKey("c1.drv", "\"01\"") +
                                     DriverKey("d.drv", "\"10\"") + DriverKey("e.drv", "\"1\""),
                                 "d.drv"},
                      SearchCase{"a non-text Active is read as bytes", Deliverable::Applet, false,
                                 DriverKey("a.drv", "dword:00000031"), "a.drv"}),
    [](const auto& row) {
        // GoogleTest accepts only letters, digits and underscores in test names, so the spaces and
        // other signs of the label are replaced.
        std::string name = row.param.label;
        for (char& ch : name) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

class DriverKeyMissingTest : public ModelFixture {
protected:
    // Each failed search is expected to leave one message and one quit request with exit code 0,
    // so both lists have count entries.
    void ExpectReports(std::size_t count) {
        ASSERT_EQ(userServices.messages.size(), count);
        for (const auto& message : userServices.messages) {
            EXPECT_EQ(message.text, kStopMessage);
            EXPECT_EQ(message.type, MB_ICONSTOP);
        }
        EXPECT_EQ(userServices.quitCodes, std::vector<int>(count, 0));
    }
};

// Neither "0" nor "2" marks a driver as active. The search then also empties the caller's name
// instead of leaving the old one.
TEST_F(DriverKeyMissingTest, TheSearchTellsTheUserAndAsksToQuit) {
    Import(DriverKey("a.drv", "\"0\"") + DriverKey("b.drv", "\"2\""));
    CContextInfo info;
    std::string name = "stale";
    EXPECT_FALSE(info.FindDriverKey(name));
    EXPECT_EQ(name, "");
    ExpectReports(1);
}

TEST_F(DriverKeyMissingTest, AStoreThatCannotBeReadIsNamedWithItsCause) {
    // The store is closed so that its file can be replaced; the next access opens the damaged one.
    // The folder may not exist yet, hence the create_directories call below.
    RegCloseStore();
    const std::string path = RegStorePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::trunc) << std::string(4096, 'x');
    CContextInfo info{ModelSettings{Deliverable::Viewer, nullptr}};
    std::string name;
    EXPECT_FALSE(info.FindDriverKey(name));
    ASSERT_EQ(userServices.messages.size(), 1u);
    EXPECT_EQ(userServices.messages[0].text,
              std::string(kStopMessage) + "\n\n" + path + ": the store is damaged");
    EXPECT_EQ(userServices.quitCodes, std::vector<int>{0});
}

// Five operations give five reports, since each one searches for the driver key itself. A failed
// search must come before any change, so the record and name stay as they were and no key is
// created.
TEST_F(DriverKeyMissingTest, EveryRegistryOperationReportsAndFails) {
    CContextInfo info{ModelSettings{Deliverable::Applet, nullptr}};
    info.config.dwType = 3;
    info.oemName = "Wheel";
    const JOYREGHWCONFIG before = info.config;
    EXPECT_FALSE(info.ReadCurrentConfig());
    EXPECT_FALSE(info.WriteCurrentConfig());
    EXPECT_FALSE(info.DeleteOEMValues());
    EXPECT_FALSE(info.ReadTypeSettings());
    EXPECT_FALSE(info.WriteTypeSettings());
    ExpectReports(5);
    EXPECT_EQ(BytesOf(info.config), BytesOf(before));
    EXPECT_EQ(info.oemName, "Wheel");
    EXPECT_EQ(Export("System"), "");
}

// ReloadAll returns TRUE even when none of the sixteen reads finds a driver key, so its result
// does not tell whether anything was loaded.
TEST_F(DriverKeyMissingTest, ReloadAllReportsOncePerJoystick) {
    CJoyContext context{ModelSettings{Deliverable::Viewer, nullptr}};
    EXPECT_TRUE(context.ReloadAll());
    ExpectReports(16);
}

}  // namespace
