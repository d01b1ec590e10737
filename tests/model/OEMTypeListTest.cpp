/*
 * Builds registry text for joystick types, imports it and checks what COEMTypeList makes of it.
 * VendorKey and DeviceKey each return one block of .reg text, so a test can join several and
 * import them in one go. The import has to come before Load, which is what reads the keys into the
 * list. The parameterised test runs one registry content for the applet and for the viewer, with
 * the differing expectations held in DeliverableCase.
 */
#include <ostream>
#include <string>
#include <vector>

#include "shared/model/OEMTypeList.h"
#include "tests/model/ModelFixture.h"

namespace {
// A vendor type key and a product device key, as vendors' setup programs import them.
std::string VendorKey(const std::string& name, const std::string& values) {
    // The newline after the values keeps the next block's bracket at the start of a line, even if
    // the caller's text has no final newline.
    return "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\MediaProperties\\"
           "PrivateProperties\\Joystick\\OEM\\" +
           name + "]\n" + values + "\n";
}

std::string DeviceKey(const std::string& name, const std::string& values) {
    return R"([HKEY_LOCAL_MACHINE\SOFTWARE\Brindlecraft\Stickbay\CurrentVersion\Devices\)" + name +
           "]\n" + values + "\n";
}

// Keeps list order and repeats, so one comparison checks content, order and duplicates.
std::vector<std::string> KeyNames(const COEMTypeList& list) {
    std::vector<std::string> names;
    for (const auto& type : list) {
        names.push_back(type->keyName);
    }
    return names;
}

class OEMTypeListTest : public ModelFixture {};

TEST_F(OEMTypeListTest, SkipsUnusableTypesAndKeepsEnumerationOrder) {
    // OEMData is two little-endian DWORDs, flags and then button count: 20,00,00,00,04,00,00,00
    // reads as 0x20 and 4. Twelve bytes, four bytes, no data and no name each make a type
    // unusable. The bad types lie between two good ones, so a loader that stopped at the first bad
    // one would lose E Wheel.
    Import(VendorKey("A Stick", R"("OEMData"=hex:20,00,00,00,04,00,00,00
"OEMName"="Stick A"
"OEMIcon"="a.ico"
"OEMCal3"="Pull"
"OEMCallout"="a.vxd"
)") + VendorKey("B Long Data", R"("OEMData"=hex:00,00,00,00,02,00,00,00,00,00,00,00
"OEMName"="Twelve bytes"
)") + VendorKey("C Unnamed", R"("OEMData"=hex:00,00,00,00,02,00,00,00
)") + VendorKey("D No Data", R"("OEMName"="No data"
)") + VendorKey("D Short Data", R"("OEMData"=hex:20,00,00,00
"OEMName"="Four bytes"
)") + VendorKey("E Wheel", R"("OEMData"=hex:40,00,08,00,06,00,00,00
"OEMName"="Wheel E"
)"));
    COEMTypeList list(Deliverable::Applet);
    ASSERT_TRUE(list.Load());

    // Fatal on failure, because the lines below dereference what Find returns, which is null for
    // an unknown key.
    ASSERT_EQ(KeyNames(list), (std::vector<std::string>{"A Stick", "E Wheel"}));
    const COEMType& a = *list.Find("A Stick");
    EXPECT_EQ(a.Name(), "Stick A");
    EXPECT_EQ(a.OEMData().dwFlags, JOY_HWS_ISGAMEPAD);
    EXPECT_EQ(a.OEMData().dwNumButtons, 4u);
    EXPECT_EQ(a.Text(OEMText::Icon), "a.ico");
    EXPECT_EQ(a.CalText(3), "Pull");
    EXPECT_EQ(a.Text(OEMText::Callout), "a.vxd");
    EXPECT_EQ(a.imageIndex, 0);

    // Nothing carries over from the type read before.
    const COEMType& e = *list.Find("E Wheel");
    // The bytes 40,00,08,00 read as 0x00080040, which is both flags together.
    EXPECT_EQ(e.OEMData().dwFlags, JOY_HWS_ISCARCTRL | JOY_HWS_HASR);
    EXPECT_EQ(e.Text(OEMText::Icon), "");
    EXPECT_EQ(e.CalText(3), "");
    EXPECT_EQ(e.Text(OEMText::Callout), "");
}

TEST_F(OEMTypeListTest, LoadAppendsAndFindReturnsTheFirstExactMatch) {
    Import(VendorKey("Pad", R"("OEMData"=hex:20,00,00,00,04,00,00,00
"OEMName"="Pad"
)"));
    COEMTypeList list(Deliverable::Viewer);
    ASSERT_TRUE(list.Load());
    const COEMType* first = list.Find("Pad");
    ASSERT_NE(first, nullptr);

    ASSERT_TRUE(list.Load());
    EXPECT_EQ(KeyNames(list), (std::vector<std::string>{"Pad", "Pad"}));
    // The pointer was taken before the second Load, so growing the list must not move its entries.
    EXPECT_EQ(list.Find("Pad"), first);
    EXPECT_EQ(list.FindByName("Pad"), first);
    // Find compares case and trailing spaces exactly, although the registry itself ignores case in
    // key names.
    EXPECT_EQ(list.Find("pad"), nullptr);
    EXPECT_EQ(list.Find("Pad "), nullptr);

    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Find("Pad"), nullptr);
}

TEST_F(OEMTypeListTest, WithoutTheOEMKeyLoadFailsAndKeepsTheList) {
    COEMTypeList list(Deliverable::Applet);
    EXPECT_FALSE(list.Load());
    EXPECT_TRUE(list.IsEmpty());
}

struct DeliverableCase {
    Deliverable deliverable;
    DWORD programmable;
    bool readsDeviceKey;
    std::size_t textLength;
};

// Lets the test framework print the case by name; without it a failure would show the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const DeliverableCase& c) {
    return out << (c.deliverable == Deliverable::Viewer ? "viewer" : "applet");
}

class OEMTypeListDeliverableTest : public OEMTypeListTest,
                                   public ::testing::WithParamInterface<DeliverableCase> {};

TEST_P(OEMTypeListDeliverableTest, ReadsTheDeliverablesOwnValues) {
    const std::string longText(100, 'w');
    const std::string clsid = "{12345678-1234-1234-1234-123456789ABC}";
    // The raw literal ends with the opening quote of OEMTestWinCap; the closing quote follows
    // longText. Yoke holds 5 in the vendor key and 7 in the device key, so the number that comes
    // back tells which key won.
    Import(VendorKey("Yoke", R"("OEMData"=hex:10,00,00,00,02,00,00,00
"OEMName"="Yoke"
"OEMProgramable"=dword:00000005
"OEMTestWinCap"=")" + longText + "\"\n") +
           DeviceKey("Yoke",
                     R"("TestPanelCLSID"=")" + clsid + "\"\n\"Programable\"=dword:00000007\n") +
           VendorKey("Zed", R"("OEMData"=hex:00,00,00,00,02,00,00,00
"OEMName"="Zed"
)") + DeviceKey("Zed", R"("TestPanelCLSID"=")" + longText + "\"\n"));
    const DeliverableCase& c = GetParam();
    COEMTypeList list(c.deliverable);
    ASSERT_TRUE(list.Load());

    const COEMType& yoke = *list.Find("Yoke");
    EXPECT_EQ(yoke.Programmable(), c.programmable);
    EXPECT_EQ(yoke.Text(OEMText::TestPanelClsid), c.readsDeviceKey ? clsid : "");
    // The 100 stored characters come back whole for the applet and cut to 79 for the viewer.
    EXPECT_EQ(yoke.Text(OEMText::TestWinCap), std::string(c.textLength, 'w'));
    // A test panel class is kept to 79 characters; numbers do not carry over.
    const COEMType& zed = *list.Find("Zed");
    EXPECT_EQ(zed.Text(OEMText::TestPanelClsid).size(), c.readsDeviceKey ? 79u : 0u);
    EXPECT_EQ(zed.Programmable(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, OEMTypeListDeliverableTest,
                         ::testing::Values(DeliverableCase{Deliverable::Applet, 7, true, 100},
                                           DeliverableCase{Deliverable::Viewer, 5, false, 79}));

}  // namespace
