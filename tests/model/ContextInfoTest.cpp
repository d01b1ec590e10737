/*
 * Checks how CContextInfo and CJoyContext move joystick records between memory and the registry,
 * and how a record gets its type name, image, callout and test panel. The shared fixture installs
 * the driver key, imports one vendor type and loads it into a type list before a test body runs.
 * Tests then set up memory or the store, call an operation and compare whole records or exported
 * key text. Value names count from 1 while ids count from 0, so id 9 goes with
 * Joystick10Configuration.
 */
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/registry/RegistryStore.h"
#include "shared/model/JoyContext.h"
#include "shared/model/OEMTypeList.h"
#include "tests/model/ModelFixture.h"

namespace {
// The vendor type is spread over two keys that both end in Wheel. A record's oemName has to match
// that last part, not the display name Racing Wheel.
constexpr char kWheelType[] =
    "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\MediaProperties\\"
    "PrivateProperties\\Joystick\\OEM\\Wheel]\n"
    "\"OEMData\"=hex:40,00,08,00,06,00,00,00\n\"OEMName\"=\"Racing Wheel\"\n"
    "\"OEMCallout\"=\"wheel.vxd\"\n\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brindlecraft\\Stickbay\\CurrentVersion\\Devices\\Wheel]\n"
    "\"TestPanelCLSID\"=\"{0F0E0D0C-0B0A-0908-0706-050403020100}\"\n\n";

// The fields not set here are zero, so whole records can be compared byte by byte. The marker in
// dwReserved tells which stored record ended up in memory.
JOYREGHWCONFIG MarkedConfig(DWORD type, DWORD marker) {
    JOYREGHWCONFIG config{};
    config.hws.dwFlags = JOY_HWS_HASZ;
    config.hws.dwNumButtons = 4;
    config.dwType = type;
    config.dwReserved = marker;
    return config;
}

class ContextInfoTest : public ModelFixture {
protected:
    // Load has to follow the import, because the list is filled from the registry. A failed
    // assertion here keeps the test body from running.
    void SetUp() override {
        ModelFixture::SetUp();
        InstallDriverKey();
        Import(kWheelType);
        ASSERT_TRUE(typeList.Load());
    }

    // Declared before info, which is given a pointer to it: members are built in this order and
    // destroyed in reverse.
    COEMTypeList typeList{Deliverable::Applet};
    CContextInfo info{ModelSettings{Deliverable::Applet, &typeList}};
};

// A stored record may be shorter than 112 bytes. With 12 bytes the flags, button count and usage
// settings survive, while type 9 and marker 0xA5 come back as zero. A missing value or one of 113
// bytes gives FALSE and a zeroed record, not the old contents.
TEST_F(ContextInfoTest, ReadCurrentConfigTakesTheStoredRecordOrZeroes) {
    const JOYREGHWCONFIG stored = MarkedConfig(9, 0xA5);
    struct Case {
        const char* label;
        DWORD storedSize;  // 0: no value
        BOOL result;
        std::size_t kept;  // leading bytes of the stored record in memory; the rest is zero
    };
    const Case cases[] = {
        {"whole record", 112, TRUE, 112},
        {"short record", 12, TRUE, 12},
        {"missing value", 0, FALSE, 0},
        {"record too long", 113, FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the value left by the previous case. The first pass can delete the key too,
        // because SetUp has already created it.
        ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, kCurrentSettings), ERROR_SUCCESS);
        InstallDriverKey();
        if (c.storedSize != 0) {
            std::vector<BYTE> bytes = BytesOf(stored);
            bytes.resize(c.storedSize, 0xEE);
            SetBinary(kCurrentSettings, "Joystick2Configuration", bytes.data(), c.storedSize);
        }
        info.SetJoystickId(1);
        info.oemName = "Old name";
        info.config = MarkedConfig(3, 0x11);
        info.generatesKeystrokes = TRUE;

        EXPECT_EQ(info.ReadCurrentConfig(), c.result);
        std::vector<BYTE> expected(112, 0);
        std::memcpy(expected.data(), &stored, c.kept);
        EXPECT_EQ(BytesOf(info.config), expected);
        EXPECT_EQ(info.oemName, "");
        EXPECT_EQ(info.generatesKeystrokes, TRUE);
    }
    EXPECT_TRUE(userServices.messages.empty());
}

// The result reports on the configuration value alone: with only a name stored, the call returns
// FALSE, yet takes the name and zeroes the record.
TEST_F(ContextInfoTest, ReadCurrentConfigTakesTheStoredVendorName) {
    Import(std::string("[HKEY_LOCAL_MACHINE\\") + kCurrentSettings +
           "]\n\"Joystick1OEMName\"=\"Wheel\"\n");
    info.config = MarkedConfig(3, 0x11);
    EXPECT_FALSE(info.ReadCurrentConfig());
    EXPECT_EQ(info.oemName, "Wheel");
    EXPECT_EQ(BytesOf(info.config), BytesOf(JOYREGHWCONFIG{}));
}

// With the key itself gone, the record stays as it was, unlike a missing value, which clears it.
// The driver key and its Active value remain, so no message is expected.
TEST_F(ContextInfoTest, ReadCurrentConfigWithoutTheSettingsKeyChangesNothing) {
    ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, kCurrentSettings), ERROR_SUCCESS);
    info.oemName = "Wheel";
    info.config = MarkedConfig(12, 0x22);
    EXPECT_FALSE(info.ReadCurrentConfig());
    EXPECT_EQ(info.oemName, "Wheel");
    EXPECT_EQ(BytesOf(info.config), BytesOf(MarkedConfig(12, 0x22)));
    EXPECT_TRUE(userServices.messages.empty());
}

// The name comes from the record, but the callout is looked up in the type list under Wheel. In
// the exported bytes the flags come first, then 6 buttons and the usage settings; type 12 appears
// as 0c at offset 104.
TEST_F(ContextInfoTest, WriteCurrentConfigWritesOrDeletesTheVendorValues) {
    info.SetJoystickId(9);
    info.oemName = "Wheel";
    info.config.hws.dwFlags = JOY_HWS_ISCARCTRL | JOY_HWS_HASR;
    info.config.hws.dwNumButtons = 6;
    info.config.dwUsageSettings = JOY_US_PRESENT | JOY_US_ISOEM;
    info.config.dwType = 12;
    ASSERT_TRUE(info.WriteCurrentConfig());
    EXPECT_EQ(Export(kCurrentSettings),
              "REGEDIT4\n\n"
              "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\MediaResources\\"
              "Joystick\\linuxjoy.drv\\CurrentJoystickSettings]\n"
              "\"Joystick10Configuration\"=hex:40,00,08,00,06,00,00,00,06,00,00,00,00,00,00,\\\n"
              "  00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,\\\n"
              "  00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,\\\n"
              "  00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,\\\n"
              "  00,00,00,00,00,00,00,00,00,00,00,00,00,00,0c,00,00,00,00,00,00,00\n"
              "\"Joystick10OEMCallout\"=\"wheel.vxd\"\n"
              "\"Joystick10OEMName\"=\"Wheel\"\n\n");

    // A type of None drops the vendor values although the name is still held.
    info.config.dwType = JOY_HW_NONE;
    ASSERT_TRUE(info.WriteCurrentConfig());
    std::string exported = Export(kCurrentSettings);
    EXPECT_EQ(exported.find("OEMName"), std::string::npos);
    EXPECT_EQ(exported.find("OEMCallout"), std::string::npos);

    // A cleared record is still written, as 112 zero bytes, rather than having its value deleted.
    info.ClearConfig();
    ASSERT_TRUE(info.WriteCurrentConfig());
    EXPECT_EQ(Export(kCurrentSettings),
              "REGEDIT4\n\n"
              "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\MediaResources\\"
              "Joystick\\linuxjoy.drv\\CurrentJoystickSettings]\n"
              "\"Joystick10Configuration\"=hex:00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,\\\n"
              "  00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,\\\n"
              "  00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,\\\n"
              "  00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,\\\n"
              "  00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00\n\n");
}

// Unlisted has no entry in the type list, so there is no callout to write, and the old one must
// not stay paired with the new name.
TEST_F(ContextInfoTest, AVendorTypeWithoutCalloutDropsTheCalloutValue) {
    Import(std::string("[HKEY_LOCAL_MACHINE\\") + kCurrentSettings +
           "]\n\"Joystick1OEMCallout\"=\"stale.vxd\"\n");
    info.oemName = "Unlisted";
    info.config.dwType = 12;
    ASSERT_TRUE(info.WriteCurrentConfig());
    EXPECT_EQ(ValueBytes(kCurrentSettings, "Joystick1OEMCallout"), std::vector<BYTE>{});
    EXPECT_EQ(ValueBytes(kCurrentSettings, "Joystick1OEMName"),
              (std::vector<BYTE>{'U', 'n', 'l', 'i', 's', 't', 'e', 'd', 0}));
}

TEST_F(ContextInfoTest, DeleteOEMValuesKeepsTheConfiguration) {
    info.oemName = "Wheel";
    info.config.dwType = 12;
    ASSERT_TRUE(info.WriteCurrentConfig());
    ASSERT_TRUE(info.DeleteOEMValues());
    EXPECT_TRUE(ValueBytes(kCurrentSettings, "Joystick1OEMName").empty());
    EXPECT_TRUE(ValueBytes(kCurrentSettings, "Joystick1OEMCallout").empty());
    EXPECT_EQ(ValueBytes(kCurrentSettings, "Joystick1Configuration"), BytesOf(info.config));
}

// Type 3 goes to the sub-key predef3, which is created together with its parent. After the reboot
// both are gone, while CurrentJoystickSettings, made by the fixture's import, is still there.
TEST_F(ContextInfoTest, WriteTypeSettingsCreatesTheTypeKeyVolatile) {
    info.config = MarkedConfig(JOY_HW_2A_4B_GENERIC, 0);
    ASSERT_TRUE(info.WriteTypeSettings());
    EXPECT_EQ(Export(kTypeSettings),
              "REGEDIT4\n\n"
              "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\MediaResources\\"
              "Joystick\\linuxjoy.drv\\JoystickSettings]\n\n"
              "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\MediaResources\\"
              "Joystick\\linuxjoy.drv\\JoystickSettings\\predef3]\n"
              "\"Joystick1Configuration\"=hex:01,00,00,00,04,00,00,00,00,00,00,00,00,00,00,00,\\\n"
              "  00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,\\\n"
              "  00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,\\\n"
              "  00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,\\\n"
              "  00,00,00,00,00,00,00,00,00,00,00,00,00,03,00,00,00,00,00,00,00\n\n");
    Reboot();
    EXPECT_FALSE(KeyExists(kTypeSettings));
    EXPECT_TRUE(KeyExists(kCurrentSettings));
}

struct TypeKeyCase {
    const char* oemName;
    DWORD type;
    const char* key;  // null: nothing is written
};

// The type decides which key is used. Wheel with type 11 still writes predef11, because the vendor
// name counts only from type 12 on; there an empty name makes the write fail.
TEST_F(ContextInfoTest, WriteTypeSettingsPicksTheTypeKeyByType) {
    const TypeKeyCase cases[] = {
        {"", JOY_HW_NONE, "predef0"},
        {"", JOY_HW_CUSTOM, "predef1"},
        {"Wheel", 11, "predef11"},
        {"Wheel", 12, "Wheel"},
        {"", 12, nullptr},
    };
    for (const TypeKeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.oemName << "/" << c.type);
        info.oemName = c.oemName;
        info.config = MarkedConfig(c.type, 0x5A);
        EXPECT_EQ(info.WriteTypeSettings(), c.key != nullptr);
        if (c.key != nullptr) {
            EXPECT_EQ(
                ValueBytes(std::string(kTypeSettings) + "\\" + c.key, "Joystick1Configuration"),
                BytesOf(info.config));
        }
    }
    // With an empty vendor name the path would end at JoystickSettings itself, so this makes sure
    // that no record landed in the parent key.
    EXPECT_TRUE(ValueBytes(kTypeSettings, "Joystick1Configuration").empty());
}

// Reading picks its key differently from writing: a vendor name wins whatever the type, so Wheel
// with type 3 reads the Wheel key. A name without a key does not fall back to the type: Missing
// with type 2 reads nothing although predef2 exists. Without a name, type 1 is skipped even though
// predef1 is stored.
TEST_F(ContextInfoTest, ReadTypeSettingsPrefersTheVendorNameAndSkipsTypesWithoutAKey) {
    for (const char* key : {"predef1", "predef2", "predef4", "Wheel"}) {
        // The last character of the key is the marker: predef2 gives '2' and Wheel gives 'l'.
        const JOYREGHWCONFIG saved = MarkedConfig(0, static_cast<DWORD>(key[strlen(key) - 1]));
        SetBinary(std::string(kTypeSettings) + "\\" + key, "Joystick1Configuration", &saved,
                  sizeof saved);
    }
    struct Case {
        const char* oemName;
        DWORD type;
        DWORD marker;  // 0: nothing read, the record stays as it was
    };
    const Case cases[] = {
        {"", 2, '2'}, {"", 0, 0},          {"", 1, 0},        {"", 12, 0},
        {"", 4, '4'}, {"predef4", 1, '4'}, {"Wheel", 3, 'l'}, {"Missing", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.oemName << "/" << c.type);
        info.oemName = c.oemName;
        info.config = MarkedConfig(c.type, 0);
        EXPECT_EQ(info.ReadTypeSettings(), c.marker != 0);
        EXPECT_EQ(info.config.dwReserved, c.marker);
    }
}

struct NamingCase {
    Deliverable deliverable;
    DWORD type;
    DWORD flags;
    const char* oemName;
    const char* typeName;
    int imageIndex;
    const char* callout;
};

// GoogleTest prints the parameter through this operator. The stream is set back to decimal because
// its caller goes on using it.
std::ostream& operator<<(std::ostream& out, const NamingCase& c) {
    return out << (c.deliverable == Deliverable::Viewer ? "viewer" : "applet") << " type " << c.type
               << " flags 0x" << std::hex << c.flags << std::dec << " '" << c.oemName << "'";
}

class NamingTest : public ContextInfoTest, public ::testing::WithParamInterface<NamingCase> {};

TEST_P(NamingTest, NamesComeFromTheStringTableOrTheTypeList) {
    const NamingCase& c = GetParam();
    // No built-in type in the table has image 5, so a 5 can only come from the list entry.
    typeList.Find("Wheel")->imageIndex = 5;
    CContextInfo named{ModelSettings{c.deliverable, &typeList}};
    named.oemName = c.oemName;
    named.config.dwType = c.type;
    named.config.hws.dwFlags = c.flags;
    EXPECT_EQ(named.GetTypeName(), c.typeName);
    EXPECT_EQ(named.GetImageIndex(), c.imageIndex);
    EXPECT_EQ(named.GetOEMCallout(), c.callout);
    EXPECT_EQ(named.GetTestPanelClsid(),
              std::string(c.callout).empty() ? "" : "{0F0E0D0C-0B0A-0908-0706-050403020100}");
}

constexpr DWORD kYokePad = JOY_HWS_ISYOKE | JOY_HWS_ISGAMEPAD;
// For built-in types the viewer's image is the applet's plus 7, such as 2 and 9 for a gamepad.
// Yoke wins over gamepad when both flags are set, and type 10 ignores the name Wheel. A vendor
// image is used without the shift. The lookup respects case, so wheel finds nothing and gives an
// empty name and image 0.
INSTANTIATE_TEST_SUITE_P(
    Types, NamingTest,
    ::testing::Values(
        NamingCase{Deliverable::Applet, 9, JOY_HWS_ISGAMEPAD, "", "4-button gamepad", 2, ""},
        NamingCase{Deliverable::Viewer, 9, JOY_HWS_ISGAMEPAD, "", "4-button gamepad", 9, ""},
        NamingCase{Deliverable::Applet, 10, kYokePad, "Wheel", "4-button flight yoke", 1, ""},
        NamingCase{Deliverable::Viewer, 10, kYokePad, "", "4-button flight yoke", 8, ""},
        NamingCase{Deliverable::Applet, 1, JOY_HWS_ISCARCTRL, "", "Custom type", 3, ""},
        NamingCase{Deliverable::Viewer, 1, JOY_HWS_ISCARCTRL, "", "Custom type", 10, ""},
        NamingCase{Deliverable::Applet, 0, 0, "", "None", 0, ""},
        NamingCase{Deliverable::Viewer, 0, 0, "", "None", 7, ""},
        NamingCase{Deliverable::Applet, 12, JOY_HWS_ISYOKE, "Wheel", "Racing Wheel", 5,
                   "wheel.vxd"},
        NamingCase{Deliverable::Viewer, 12, 0, "Wheel", "Racing Wheel", 5, "wheel.vxd"},
        NamingCase{Deliverable::Applet, 12, JOY_HWS_ISYOKE, "wheel", "", 0, ""},
        NamingCase{Deliverable::Viewer, 12, 0, "Unlisted", "", 0, ""}));

// Runs without the fixture and with no type list bound, so a vendor type has to come out like an
// unmatched name.
TEST(ContextInfoNamingTest, AnUnboundRecordFindsNoVendorType) {
    CContextInfo unbound;
    unbound.oemName = "Wheel";
    unbound.config.dwType = 12;
    EXPECT_EQ(unbound.GetTypeName(), "");
    EXPECT_EQ(unbound.GetImageIndex(), 0);
}

// The copy is created by class name, so it starts without the source's type list. That it later
// answers Racing Wheel shows that CopyFrom carries the settings over along with the records.
TEST_F(ContextInfoTest, CopiesCarryEverythingAndStayIndependent) {
    CJoyContext source{ModelSettings{Deliverable::Viewer, &typeList}};
    for (int id = 0; id < 16; ++id) {
        source[id].oemName = "Wheel";
        source[id].config = MarkedConfig(12, static_cast<DWORD>(id));
        source[id].generatesKeystrokes = id % 2;
    }
    std::unique_ptr<CObject> created = CRuntimeClass::FromName("CJoyContext")->CreateObject();
    // A null result ends the test here before it is dereferenced, and IsKindOf makes the cast
    // below valid.
    ASSERT_TRUE(created && created->IsKindOf(RUNTIME_CLASS(CJoyContext)));
    auto& copy = static_cast<CJoyContext&>(*created);
    for (int id = 0; id < 16; ++id) {
        EXPECT_EQ(copy[id].joystickId, id);
    }

    copy.CopyFrom(source);
    for (int id = 0; id < 16; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(copy[id].joystickId, id);
        EXPECT_EQ(copy[id].oemName, "Wheel");
        EXPECT_EQ(copy[id].config.dwReserved, static_cast<DWORD>(id));
        EXPECT_EQ(copy[id].generatesKeystrokes, id % 2);
        // The copy names its type from the source's application.
        EXPECT_EQ(copy[id].GetTypeName(), "Racing Wheel");
    }
    copy[3].oemName = "Changed";
    copy[3].config.dwType = 2;
    // Clearing resets the record but keeps the joystick's id and its keystroke flag, which is 1
    // for id 3.
    copy[3].ClearConfig();
    EXPECT_EQ(copy[3].joystickId, 3);
    EXPECT_EQ(copy[3].generatesKeystrokes, TRUE);
    EXPECT_EQ(source[3].oemName, "Wheel");
    EXPECT_EQ(source[3].config.dwType, 12u);
}

TEST_F(ContextInfoTest, ReloadAllReadsEveryJoystick) {
    InstallDriverKey();
    for (int id = 0; id < 16; ++id) {
        JOYREGHWCONFIG config{};
        // Types stay between 0 and 11, so no vendor name is involved and the type list can be
        // null.
        config.dwType = static_cast<DWORD>(id % 12);
        config.dwReserved = static_cast<DWORD>(100 + id);
        SetBinary(kCurrentSettings, ("Joystick" + std::to_string(id + 1) + "Configuration").c_str(),
                  &config, sizeof config);
    }
    CJoyContext context{ModelSettings{Deliverable::Applet, nullptr}};
    // ReloadAll has to number the slots again before it reads. Otherwise slot 4 would load
    // Joystick10 with marker 109 instead of Joystick5 with 104.
    context[4].SetJoystickId(9);
    EXPECT_TRUE(context.ReloadAll());
    for (int id = 0; id < 16; ++id) {
        EXPECT_EQ(context[id].joystickId, id);
        EXPECT_EQ(context[id].config.dwReserved, static_cast<DWORD>(100 + id));
    }
    EXPECT_TRUE(userServices.messages.empty());
}

TEST_F(ContextInfoTest, TheViewerReadsAReadOnlyStore) {
    JOYREGHWCONFIG stored = MarkedConfig(12, 0x77);
    SetBinary(kCurrentSettings, "Joystick1Configuration", &stored, sizeof stored);
    Import(std::string("[HKEY_LOCAL_MACHINE\\") + kCurrentSettings +
           "]\n\"Joystick1OEMName\"=\"Wheel\"\n");
    const std::string before = Export("System");
    // The test data and the reference export have to be made before this call. The setting covers
    // the whole process, and TearDown lifts it.
    RegSetProcessReadOnly(TRUE);

    COEMTypeList viewerTypes{Deliverable::Viewer};
    ASSERT_TRUE(viewerTypes.Load());
    CJoyContext context{ModelSettings{Deliverable::Viewer, &viewerTypes}};
    EXPECT_TRUE(context.ReloadAll());
    EXPECT_EQ(context[0].GetTypeName(), "Racing Wheel");
    EXPECT_EQ(context[0].config.dwReserved, 0x77u);

    context[0].ClearConfig();
    // The result is left unchecked; what counts is that the export stays the same and no message
    // appears.
    context[0].WriteCurrentConfig();
    EXPECT_FALSE(context[0].WriteTypeSettings());
    EXPECT_EQ(Export("System"), before);
    EXPECT_TRUE(userServices.messages.empty());
}

}  // namespace
