// Device Selection: its rows, and the apply step that writes the chosen type for one ID.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "applet/ControllerListDlg.h"
#include "applet/DeviceSelectionDlg.h"
#include "applet/StickbayApp.h"
#include "applet/resources/AppletResources.h"
#include "applet/resources/ResourceIds.h"
#include "platform/ui/ResourceImages.h"
#include "tests/applet/AppletFixture.h"

namespace {
// Assigns controller types through Device Selection, opened from a running controller list, and
// checks what OK writes to the registry. The choice goes into the current settings, partly from a
// saved copy kept per type and ID, and an announcement then makes the list reload. The tests
// detect that reload by a marker placed in a working context beforehand: loading overwrites it.
// The remaining tests cover the saved calibration, OK without a change, and the mapping between
// rows and type numbers.
constexpr DWORD kMarker = 0xA5A5;
constexpr char kPadData[] = "\"OEMData\"=hex:20,00,00,00,04,00,00,00\n";

class DeviceSelection : public AppletTest {
protected:
    // Gives the registry text of the copy saved for one type and ID, which is kept apart from the
    // current settings. It has no REGEDIT4 header, so the caller must put one in front.
    std::string TypeSettings(const std::string& typeKey, int id, const JOYREGHWCONFIG& config) {
        return std::string("[") + kDriverKey + "\\JoystickSettings\\" + typeKey + "]\n" +
               ConfigurationLine(id, config) + "\n";
    }
    std::string CurrentSettings() {
        return Export(std::string(kDriverKey) + "\\CurrentJoystickSettings");
    }
    // A mark in memory that only a reload after an announcement wipes.
    void MarkWorkingContext() { theApp.workingContext[15].config.dwReserved = kMarker; }
    // The reload may come some time after OK, so this waits for it. Entry 15 belongs to none of
    // the IDs assigned here, so an assignment alone does not disturb the marker.
    bool Announced() {
        return WaitFor([] { return theApp.workingContext[15].config.dwReserved != kMarker; });
    }
    // Opens Device Selection from the list, ticks the ID, picks the type, presses OK.
    void Assign(CControllerListDlg& list, int id, const std::string& type) {
        InDeviceSelection(list, [&](CDeviceSelectionDlg& dialog) {
            Click(dialog, idButtonIds[id]);
            PickType(dialog, type);
            Click(dialog, IDOK);
        });
    }
};

// One assignment and its expected result. The extra registry text, ID and type name are the input;
// the remaining fields describe what must be stored afterwards.
struct ApplyCase {
    const char* name;
    std::string extraRegistry;  // below the demo registry
    // Counts from 0, so 5 means the values named Joystick6.
    int id;
    const char* type;
    DWORD dwType, flags, buttons, usage;
    const char* oemName;  // the stored "Joystick<n>OEMName", or null when there is none
    // The stored "Joystick<n>OEMCallout", or null when there must be none.
    const char* callout;
    DWORD calFlags;
};

void PrintTo(const ApplyCase& c, std::ostream* os) {
    *os << c.name;
}

class DeviceSelectionApply : public DeviceSelection,
                             public ::testing::WithParamInterface<ApplyCase> {};

// Builds a saved copy for the table, which is set up outside the fixture and so cannot use its
// helper. Usage is only JOY_US_PRESENT, which is 2. A vendor type must still end up with 6, that
// is 2 plus 4 for JOY_US_ISOEM, so the OEM bit cannot come from the copy.
std::string SavedSettings(const char* typeKey, int id, DWORD type, DWORD flags, DWORD buttons,
                          DWORD calFlags) {
    JOYREGHWCONFIG config{};
    config.dwType = type;
    config.hws.dwFlags = flags;
    config.hws.dwNumButtons = buttons;
    config.dwUsageSettings = JOY_US_PRESENT;
    config.hwv.dwCalFlags = calFlags;
    return std::string("[") + kDriverKey + "\\JoystickSettings\\" + typeKey + "]\n" +
           AppletTest::ConfigurationLine(id, config) + "\n";
}

// The saved cases carry flags or calibration that differ from the defaults: the POV flag and 0x21
// in "PredefinedSaved" can come only from the copy. "VendorWithFixedCalibration" has no copy, yet
// expects 0x27. "None" still stores a record with JOY_US_PRESENT, whereas Delete in the list
// leaves all zeros.
const ApplyCase applyCases[] = {
    {"PredefinedDefaults", "", 5, "4-button gamepad", 9, JOY_HWS_ISGAMEPAD, 4, JOY_US_PRESENT,
     nullptr, nullptr, 0},
    {"PredefinedSaved", SavedSettings("predef9", 5, 9, JOY_HWS_ISGAMEPAD | JOY_HWS_HASPOV, 4, 0x21),
     5, "4-button gamepad", 9, JOY_HWS_ISGAMEPAD | JOY_HWS_HASPOV, 4, JOY_US_PRESENT, nullptr,
     nullptr, 0x21},
    {"VendorDefaults", "", 5, "Brindlecraft Pad Lite", 12, JOY_HWS_ISGAMEPAD, 6, 6,
     "BrindlecraftPadLite", nullptr, 0},
    {"VendorSaved", SavedSettings("BrindlecraftPilotPro", 5, 12, 0x3, 8, 0x23), 5,
     "Brindlecraft Pilot Pro", 12, 0x3, 8, 6, "BrindlecraftPilotPro", "brindlecraft-pilot", 0x23},
    {"VendorWithFixedCalibration",
     std::string("[") + kOEMKey + "\\AcmeRattlewing2]\n\"OEMName\"=\"Acme Rattlewing\"\n" +
         "\"OEMData\"=hex:40,00,00,00,04,00,00,00\n\n",
     5, "Acme Rattlewing", 12, JOY_HWS_ISCARCTRL, 4, 6, "AcmeRattlewing2", nullptr, 0x27},
    {"NoneOnAConfiguredId", "", 0, "None", 0, 0, 0, JOY_US_PRESENT, nullptr, nullptr, 0},
};
}  // namespace

TEST_P(DeviceSelectionApply, WritesTheTypeForTheTickedIdAndAnnouncesIt) {
    const ApplyCase& c = GetParam();
    // The demo text comes first because it carries the header that the extra keys lack.
    ImportReg(DemoRegistry() + "\n" + c.extraRegistry);
    CControllerListDlg list(nullptr);
    RunModal(list, [&] {
        // Has to come before the assignment, or the marker would be set after the reload it is
        // meant to detect.
        MarkWorkingContext();
        Assign(list, c.id, c.type);
        EXPECT_TRUE(Announced());
        // An ID set to "None" loses its row and cannot be current, so the selection is checked for
        // real types only.
        if (c.dwType != 0) {
            EXPECT_EQ(list.selectedJoystick, c.id);
        }
        bool listed = false;
        for (int row = 0; row < list.controllerList.GetItemCount(); ++row) {
            // The second column shows the ID counted from 1, so index 5 is looked for as "6".
            listed = listed || list.controllerList.GetItemText(row, 1) == std::to_string(c.id + 1);
        }
        EXPECT_EQ(listed, c.dwType != 0);
        Click(list, IDOK);
    });
    const JOYREGHWCONFIG stored = StoredConfig(c.id);
    EXPECT_EQ(stored.dwType, c.dwType);
    EXPECT_EQ(stored.hws.dwFlags, c.flags);
    EXPECT_EQ(stored.hws.dwNumButtons, c.buttons);
    EXPECT_EQ(stored.dwUsageSettings, c.usage);
    EXPECT_EQ(stored.hwv.dwCalFlags, c.calFlags);

    const std::string exported = CurrentSettings();
    const std::string n = std::to_string(c.id + 1);
    // Builds a value's name up to the opening quote of its data. Adding the expected text and a
    // closing quote makes the search match the whole data; without them, as in the checks for
    // absence, any data counts as a find.
    const auto value = [&](const char* suffix) { return "\"Joystick" + n + suffix + "\"=\""; };
    if (c.oemName != nullptr) {
        EXPECT_NE(exported.find(value("OEMName") + c.oemName + "\""), std::string::npos)
            << exported;
    } else {
        EXPECT_EQ(exported.find(value("OEMName")), std::string::npos) << exported;
    }
    if (c.callout != nullptr) {
        EXPECT_NE(exported.find(value("OEMCallout") + c.callout + "\""), std::string::npos);
    } else {
        EXPECT_EQ(exported.find(value("OEMCallout")), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DeviceSelectionApply, ::testing::ValuesIn(applyCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DeviceSelection, TheFixedCalibrationIsSavedAndItsStoredCopyRestoredNextTime) {
    ImportReg(DemoRegistry() + "\n[" + kOEMKey +
              "\\Rattlewing]\n\"OEMName\"=\"Rattlewing Wheel\"\n"
              "\"OEMData\"=hex:40,00,00,00,04,00,00,00\n");
    CControllerListDlg list(nullptr);
    RunModal(list, [&] {
        // No saved copy exists yet, so this first assignment has to bring in the fixed calibration
        // checked below.
        Assign(list, 5, "Rattlewing Wheel");
        Click(list, IDOK);
    });
    JOYREGHWCONFIG stored = StoredConfig(5);
    EXPECT_EQ(stored.hwv.dwCalFlags, 0x27u);
    EXPECT_EQ(stored.hwv.jrvHardware.jpCenter.dwX, 127u);
    // R has its own range: the centre is 31 and the maximum 63, against 127 and 255 for X and Y.
    EXPECT_EQ(stored.hwv.jrvHardware.jpCenter.dwR, 31u);
    EXPECT_EQ(stored.hwv.jrvHardware.jpMax.dwR, 63u);
    EXPECT_EQ(stored.hwv.jrvHardware.jpMax.dwY, 255u);
    EXPECT_EQ(stored.hwv.jrvHardware.jpMin.dwX, 0u);
    // The assignment also wrote a copy under the type's own key. Index 5 appears there as
    // Joystick6.
    const std::string saved = Export(std::string(kDriverKey) + "\\JoystickSettings\\Rattlewing");
    EXPECT_NE(saved.find("\"Joystick6Configuration\""), std::string::npos) << saved;

    // The stored copy changes, the ID goes to "None" and back: the copy comes back.
    JOYREGHWCONFIG edited = stored;
    // The value 40 differs from the fixed 31, so the final check can tell a restored copy from a
    // calibration that was filled in again.
    edited.hwv.jrvHardware.jpCenter.dwR = 40;
    ImportReg("REGEDIT4\n\n" + TypeSettings("Rattlewing", 5, edited));
    CControllerListDlg again(nullptr);
    RunModal(again, [&] {
        // Going through "None" makes the next assignment a real change; choosing the type already
        // in use would write nothing.
        Assign(again, 5, "None");
        Assign(again, 5, "Rattlewing Wheel");
        Click(again, IDOK);
    });
    EXPECT_EQ(StoredConfig(5).hwv.jrvHardware.jpCenter.dwR, 40u);
    EXPECT_EQ(StoredConfig(5).dwType, 12u);
}

TEST_F(DeviceSelection, OkWithoutAChangeWritesAndAnnouncesNothing) {
    ImportReg(DemoRegistry());
    const std::string before = Export("HKEY_LOCAL_MACHINE");
    CControllerListDlg list(nullptr);
    RunModal(list, [&] {
        MarkWorkingContext();
        InDeviceSelection(list, [&](CDeviceSelectionDlg& dialog) { Click(dialog, IDOK); });
        ProcessEvents();
        // An announcement that must not come cannot be waited for, so the test allows 200
        // milliseconds for a late one. Events are handled before and after the pause to let a
        // reload that is due wipe the marker.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ProcessEvents();
        EXPECT_EQ(theApp.workingContext[15].config.dwReserved, kMarker);
        Click(list, IDOK);
    });
    // Compares everything below HKEY_LOCAL_MACHINE, so a write outside the driver's keys would be
    // noticed too.
    EXPECT_EQ(Export("HKEY_LOCAL_MACHINE"), before);
}

TEST_F(DeviceSelection, RowsArePredefinedTypesThenVendorTypesInAscendingOrder) {
    // The keys A1, B2 and C3 hold the names Zeta, Alpha and Mid, so the order of the rows shows
    // whether they are sorted by name or by key.
    ImportReg(std::string("REGEDIT4\n\n[") + kOEMKey + "\\A1]\n\"OEMName\"=\"Zeta\"\n" + kPadData +
              "\n[" + kOEMKey + "\\B2]\n\"OEMName\"=\"Alpha\"\n" + kPadData + "\n[" + kOEMKey +
              "\\C3]\n\"OEMName\"=\"Mid\"\n" + kPadData + "\n[" + kDriverKey +
              "\\CurrentJoystickSettings]\n" +
              ConfigurationLine(0, Config(4, JOY_HWS_ISGAMEPAD, 2, JOY_US_PRESENT)));
    CControllerListDlg list(nullptr);
    RunModal(list, [&] {
        InDeviceSelection(list, [&](CDeviceSelectionDlg& dialog) {
            const char* rows[] = {"None",
                                  "2-axis, 2-button joystick",
                                  "2-axis, 4-button joystick",
                                  "2-button gamepad",
                                  "2-button flight yoke",
                                  "2-button flight yoke w/throttle",
                                  "3-axis, 2-button joystick",
                                  "3-axis, 4-button joystick",
                                  "4-button gamepad",
                                  "4-button flight yoke",
                                  "4-button flight yoke w/throttle",
                                  "Alpha",
                                  "Mid",
                                  "Zeta"};
            EXPECT_EQ(dialog.typeListBox.GetCount(), static_cast<int>(std::size(rows)));
            for (int row = 0; row < static_cast<int>(std::size(rows)); ++row) {
                EXPECT_EQ(dialog.typeListBox.GetText(row), rows[row]);
            }
            // Opened on ID 1, a 2-button gamepad.
            EXPECT_EQ(dialog.typeListBox.GetCurSel(), 3);
            // The row is 3 but the type is 4, since type 1 has no row and the later predefined
            // types move up by one.
            EXPECT_EQ(dialog.predefinedType, 4);
            EXPECT_EQ(dialog.deviceIcon.GetIcon(), LoadIconA(&AppletResourceModule(), IDI_GAMEPAD));
            for (const auto& [id, text] :
                 {std::pair<int, const char*>{IDC_TYPE_LIST,
                                              "Select the controller you want to use"},
                  {IDOK, ""}}) {
                TOOLTIPTEXTA request{};
                request.hdr.code = TTN_NEEDTEXT;
                request.hdr.idFrom = reinterpret_cast<UINT_PTR>(dialog.GetDlgItem(id)->m_hWnd);
                request.uFlags = TTF_IDISHWND;
                dialog.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
                EXPECT_STREQ(request.lpszText != nullptr ? request.lpszText : request.szText, text);
            }
            // ID 6 has no type: "None" and the joystick icon.
            Click(dialog, idButtonIds[5]);
            EXPECT_EQ(dialog.joystickIndex, 5);
            EXPECT_EQ(dialog.typeListBox.GetCurSel(), 0);
            EXPECT_EQ(dialog.deviceIcon.GetIcon(),
                      LoadIconA(&AppletResourceModule(), IDI_JOYSTICK));
            Click(dialog, IDCANCEL);
        });
        Click(list, IDOK);
    });
    // Row 0 is type 0, and rows 1 to 10 stand for types 2 to 11, one more than the row. Vendor
    // rows start at 11 and come back unchanged. Rows 10 and 11 therefore both give 11, and the
    // result alone does not tell a predefined row from a vendor row.
    const std::pair<int, int> rowTypes[] = {{0, 0}, {1, 2}, {3, 4}, {10, 11}, {11, 11}, {13, 13}};
    for (const auto& [row, type] : rowTypes) {
        EXPECT_EQ(PredefinedTypeOfRow(row), type) << row;
    }
}
