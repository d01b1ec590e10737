// Device Details and Gamepad Properties: the stored flags as boxes and the gamepad's axes and
// buttons in words, on copies that nothing writes back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QWidget>

#include "applet/DeviceDetailsDlg.h"
#include "applet/GamepadPropertiesDlg.h"
#include "applet/StickbayApp.h"
#include "applet/resources/ResourceIds.h"
#include "platform/ui/WindowStyles.h"
#include "tests/applet/PropertiesFixture.h"

namespace {
// The boxes with the labels screen readers name them by.
const struct {
    int id;
    const char* label;
} detailBoxes[] = {
    {IDC_HAS_POV, "Has POV Hat"},
    {IDC_POV_IS_BUTTON_COMBOS, "POV is button combos"},
    {IDC_POV_IS_POLLED, "POV is polled"},
    {IDC_HAS_Z, "Z Axis"},
    {IDC_HAS_R, "R Axis"},
    {IDC_HAS_U, "U Axis"},
    {IDC_HAS_V, "V Axis"},
    {IDC_HAS_RUDDER, "Has Rudder"},
    {IDC_PRESENT, "Present"},
    {IDC_OEM_TYPE, "OEM Type"},
    {IDC_FLIGHT_YOKE, "Flight Yoke"},
    {IDC_GAMEPAD, "Gamepad"},
    {IDC_CAR_CONTROL, "Car control"},
};

// One row of the table: the record to load, the product name to expect and the boxes that must be
// ticked. A box missing from the ticked list is expected to be clear, so each case checks the
// whole set.
struct DetailsCase {
    const char* name;
    std::string record;  // of ID 5; empty: none stored
    const char* title;
    std::vector<int> ticked;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DetailsCase. It makes failures show the case name.
void PrintTo(const DetailsCase& c, std::ostream* os) {
    *os << c.name;
}

// The boxes draw on two fields: hardware flags (JOY_HWS_) for axes, POV and class, and usage flags
// (JOY_US_) for rudder, present and OEM type. The car case stores usage 0, so Present stays clear,
// and it sets two class flags at once to show that they do not exclude each other.
const DetailsCase detailsCases[] = {
    {"VendorJoystick",
     PropertiesTest::Record(5,
                            AppletTest::Config(12, 0x01880003 | JOY_HWS_POVISPOLL, 8,
                                               JOY_US_PRESENT | JOY_US_ISOEM | JOY_US_HASRUDDER),
                            "BrindlecraftPilotPro"),
     "Brindlecraft Pilot Pro",
     {IDC_HAS_POV, IDC_POV_IS_POLLED, IDC_HAS_Z, IDC_HAS_R, IDC_HAS_U, IDC_HAS_V, IDC_HAS_RUDDER,
      IDC_PRESENT, IDC_OEM_TYPE}},
    {"PredefinedYokeWithThrottle",
     PropertiesTest::Record(
         5, AppletTest::Config(6, JOY_HWS_ISYOKE | JOY_HWS_HASZ, 2, JOY_US_PRESENT)),
     "2-button flight yoke w/throttle",
     {IDC_FLIGHT_YOKE, IDC_HAS_Z, IDC_PRESENT}},
    {"CarWithButtonCombos",
     PropertiesTest::Record(
         5, AppletTest::Config(2, JOY_HWS_ISCARCTRL | JOY_HWS_ISGAMEPAD | JOY_HWS_POVISBUTTONCOMBOS,
                               2, 0)),
     "2-axis, 2-button joystick",
     {IDC_CAR_CONTROL, IDC_GAMEPAD, IDC_POV_IS_BUTTON_COMBOS}},
    {"NothingStored", "", "None", {}},
};

class DeviceDetailsTable : public PropertiesTest,
                           public ::testing::WithParamInterface<DetailsCase> {};
}  // namespace

TEST_P(DeviceDetailsTable, TicksExactlyTheStoredFlagsInBoxesNobodyCanChange) {
    const DetailsCase& c = GetParam();
    Load(c.record);
    // Exported after loading, so the comparison at the end covers only what the dialog did.
    const std::string before = DriverExport();
    CDeviceDetailsDlg dialog(nullptr, theApp.workingContext[5]);
    // A later change of the working entry does not reach the open dialog's copy.
    theApp.workingContext[5].config.hws.dwFlags = ~0u;
    RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetDlgItemText(IDC_PRODUCT_NAME), c.title);
        for (const auto& [id, label] : detailBoxes) {
            EXPECT_EQ(ControlWidget(dialog, id)->accessibleName().toStdString(), label);
            // Looks the box up in the case's list. A dialog that read the live entry instead of
            // its copy would see the flags set to all ones above, and boxes expected clear would
            // be ticked, most plainly in the case with nothing stored.
            const bool expected = std::find(c.ticked.begin(), c.ticked.end(), id) != c.ticked.end();
            EXPECT_EQ(dialog.IsDlgButtonChecked(id), expected ? BST_CHECKED : BST_UNCHECKED)
                << "box " << id;
            CWnd* box = dialog.GetDlgItem(id);
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->IsWindowEnabled()) << "box " << id;
            // The button type occupies the low bits of the style, so the mask removes the other
            // styles before the comparison.
            EXPECT_EQ(box->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_AUTO3STATE));
        }
        Click(dialog, IDOK);
    });
    // Neither the driver's settings nor the number of announcements may change, even though the
    // dialog is closed with OK.
    EXPECT_EQ(DriverExport(), before);
    EXPECT_EQ(Announcements(), 0);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, DeviceDetailsTable, ::testing::ValuesIn(detailsCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(GamepadTexts, TheZFlagGatesEveryLongerAxesText) {
    // An axis counts only when the ones before it in the order Z, R, U, V are present. Z with U
    // and V stays at 3 because R is missing, Z with R and V stays at 4 because U is missing, and
    // R, U and V without Z give 2.
    const struct {
        DWORD flags;
        const char* text;
    } cases[] = {
        {0, "2  axes (X, Y)"},
        {JOY_HWS_ISGAMEPAD, "2  axes (X, Y)"},
        {JOY_HWS_HASR | JOY_HWS_HASU | JOY_HWS_HASV, "2  axes (X, Y)"},
        {JOY_HWS_HASZ, "3  axes (X, Y, Z)"},
        {JOY_HWS_HASZ | JOY_HWS_HASU | JOY_HWS_HASV, "3  axes (X, Y, Z)"},
        {JOY_HWS_HASZ | JOY_HWS_HASR, "4  axes (X, Y, Z, R)"},
        {JOY_HWS_HASZ | JOY_HWS_HASR | JOY_HWS_HASV, "4  axes (X, Y, Z, R)"},
        {JOY_HWS_HASZ | JOY_HWS_HASR | JOY_HWS_HASU, "5  axes (X, Y, Z, R, U)"},
        {JOY_HWS_HASZ | JOY_HWS_HASR | JOY_HWS_HASU | JOY_HWS_HASV, "6  axes (X, Y, Z, R, U, V)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GamepadAxesText(c.flags), c.text) << std::hex << c.flags;
    }
    // The match is exact, including the two spaces after the number.
    EXPECT_EQ(GamepadButtonsText(0), "0  buttons");
    EXPECT_EQ(GamepadButtonsText(12), "12  buttons");
}

TEST_F(PropertiesTest, GamepadPropertiesShowTheStoredAxesAndButtonsAndWriteNothing) {
    // R is stored without Z, so the dialog must show two axes, by the same rule as in the table
    // above.
    Load(Record(5, Config(9, JOY_HWS_ISGAMEPAD | JOY_HWS_HASR, 4, JOY_US_PRESENT)));
    const std::string before = DriverExport();
    CGamepadPropertiesDlg dialog(nullptr, theApp.workingContext[5]);
    RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetDlgItemText(IDC_PRODUCT_NAME), "4-button gamepad");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_AXES_TEXT), "2  axes (X, Y)");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_BUTTONS_TEXT), "4  buttons");
        // The dialog also keeps the count as a number, apart from the text it shows.
        EXPECT_EQ(dialog.buttonCount, 4);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(DriverExport(), before);
    EXPECT_EQ(Announcements(), 0);
}
