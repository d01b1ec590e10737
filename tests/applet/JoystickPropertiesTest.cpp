// Joystick Properties: the boxes from the stored flags and the axes the driver reads, the
// button count, default settings, and what OK writes and announces.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "applet/JoystickPropertiesDlg.h"
#include "applet/StickbayApp.h"
#include "applet/resources/ResourceIds.h"
#include "tests/applet/PropertiesFixture.h"

using joystick::Axis;

namespace {
// Copies the whole object representation, so comparing two results covers every field of the
// record at once and a mismatch prints the bytes.
std::vector<unsigned char> BytesOf(const JOYREGHWCONFIG& config) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&config);
    return {bytes, bytes + sizeof config};
}

// IDs count from zero while the registry names count from one, so this ID's record is
// "Joystick2Configuration".
constexpr int kId = 1;
// Both bits are needed for a ticked Toe Brakes box; the cases ToeBrakesWithOnlyU and
// ToeBrakesWithOnlyV each store one bit and expect it unticked.
constexpr DWORD kToeBrakes = JOY_HWS_HASU | JOY_HWS_HASV;
constexpr DWORD kPilotProFlags = 0x01880003;  // the demo vendor type's OEMData

class JoystickProperties : public PropertiesTest {
protected:
    // Opens the dialog on the working entry of kId; `step` must end it.
    INT_PTR InDialog(const std::function<void(CJoystickPropertiesDlg&)>& step) {
        // Each call builds a new dialog on the entry as it stands now, so a second call in one
        // test starts from what the first one left in the working context.
        CJoystickPropertiesDlg dialog(nullptr, theApp.workingContext[kId]);
        return RunModal(dialog, [&] { step(dialog); });
    }
    // Leaves the dialog open after typing the count, so the caller can make more changes before it
    // presses OK or Cancel.
    void ChooseButtons(CJoystickPropertiesDlg& dialog, const char* count) {
        Click(dialog, IDC_OTHER_BUTTONS);
        dialog.SetDlgItemText(IDC_BUTTON_COUNT, count);
    }
};

struct BoxState {
    bool ticked;
    bool enabled;
};

// One row of the table: the hardware and the stored record going in, and the state of the controls
// expected when the dialog opens. The tick follows the stored flags alone and the enabling follows
// the axes alone, so a box can be ticked yet disabled.
struct RefreshCase {
    const char* name;
    std::vector<Axis> axes;  // besides X and Y; no device at all when `plugged` is false
    bool plugged;
    DWORD flags;
    DWORD buttons;
    // Throttle and point-of-view are enabled with the Z axis, the rudder with R, and the toe
    // brakes only with both U and V. NoThirdAxis stores HASZ and HASPOV on a device without Z, so
    // those two boxes are {true, false}.
    BoxState throttle, pov, rudder, toeBrakes;
    // Counts 2 and 4 have radios of their own; the others in the table, 0, 6 and 32, select
    // IDC_OTHER_BUTTONS.
    int radio;
    // The edit shows the count under the 2 and 4 radios too, not just under the other one.
    const char* edit;  // the count the edit shows
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefreshCase; without it a failing row would be printed as raw bytes.
void PrintTo(const RefreshCase& c, std::ostream* os) {
    *os << c.name;
}

// Each row changes few things against its neighbours. The first has everything present and set,
// the next two split the toe brake bits, the following three take axes away, and the last has no
// device, where the ticks survive but no box is enabled.
const RefreshCase refreshCases[] = {
    {"AllAxesAllFlags",
     {Axis::Z, Axis::R, Axis::U, Axis::V},
     true,
     JOY_HWS_HASZ | JOY_HWS_HASR | kToeBrakes | JOY_HWS_HASPOV,
     2,
     {true, true},
     {true, true},
     {true, true},
     {true, true},
     IDC_TWO_BUTTONS,
     "2"},
    {"ToeBrakesWithOnlyU",
     {Axis::Z, Axis::R, Axis::U, Axis::V},
     true,
     JOY_HWS_HASU,
     4,
     {false, true},
     {false, true},
     {false, true},
     {false, true},
     IDC_FOUR_BUTTONS,
     "4"},
    {"ToeBrakesWithOnlyV",
     {Axis::Z, Axis::R, Axis::U, Axis::V},
     true,
     JOY_HWS_HASV,
     6,
     {false, true},
     {false, true},
     {false, true},
     {false, true},
     IDC_OTHER_BUTTONS,
     "6"},
    {"NoThirdAxis",
     {Axis::R, Axis::U, Axis::V},
     true,
     JOY_HWS_HASZ | JOY_HWS_HASPOV,
     0,
     {true, false},
     {true, false},
     {false, true},
     {false, true},
     IDC_OTHER_BUTTONS,
     "0"},
    {"NoFourthAxis",
     {Axis::Z},
     true,
     JOY_HWS_HASR,
     2,
     {false, true},
     {false, true},
     {true, false},
     {false, false},
     IDC_TWO_BUTTONS,
     "2"},
    {"NoV",
     {Axis::Z, Axis::R, Axis::U},
     true,
     kToeBrakes,
     32,
     {false, true},
     {false, true},
     {false, true},
     {true, false},
     IDC_OTHER_BUTTONS,
     "32"},
    {"Unplugged",
     {},
     false,
     JOY_HWS_HASZ | JOY_HWS_HASR | kToeBrakes | JOY_HWS_HASPOV,
     4,
     {true, false},
     {true, false},
     {true, false},
     {true, false},
     IDC_FOUR_BUTTONS,
     "4"},
};

// Adds the table row to the fixture, so the parameterized test can use InDialog and the registry
// helpers like the plain tests.
class JoystickPropertiesRefresh : public JoystickProperties,
                                  public ::testing::WithParamInterface<RefreshCase> {};

void ExpectBox(CJoystickPropertiesDlg& dialog, int id, BoxState state) {
    EXPECT_EQ(dialog.IsDlgButtonChecked(id), state.ticked ? BST_CHECKED : BST_UNCHECKED)
        << "box " << id;
    // IsWindowEnabled returns a BOOL, in which any nonzero value means true; comparing with FALSE
    // first gives a real bool to match against the expected one.
    EXPECT_EQ(dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE, state.enabled) << "box " << id;
}
}  // namespace

TEST_P(JoystickPropertiesRefresh, BoxesShowTheFlagsAndOnlyReadableAxesCanChange) {
    const RefreshCase& c = GetParam();
    // The unplugged row creates no device at all, which differs from a device with an empty axis
    // list: AddDevice would still give that one X and Y.
    if (c.plugged) {
        AddDevice(kId, c.axes);
    }
    Load(Record(kId, Config(8, c.flags, c.buttons, JOY_US_PRESENT)));
    InDialog([&](CJoystickPropertiesDlg& dialog) {
        ExpectBox(dialog, IDC_THROTTLE, c.throttle);
        ExpectBox(dialog, IDC_POV_CONTROL, c.pov);
        ExpectBox(dialog, IDC_RUDDER, c.rudder);
        ExpectBox(dialog, IDC_TOE_BRAKES, c.toeBrakes);
        // Checks all three radios rather than just the expected one, so two ticked at once would
        // also fail.
        for (int radio : {IDC_TWO_BUTTONS, IDC_FOUR_BUTTONS, IDC_OTHER_BUTTONS}) {
            EXPECT_EQ(dialog.IsDlgButtonChecked(radio),
                      radio == c.radio ? BST_CHECKED : BST_UNCHECKED)
                << "radio " << radio;
        }
        EXPECT_EQ(dialog.GetDlgItemText(IDC_BUTTON_COUNT), c.edit);
        // Every row stores type 8, so the product name is the same whatever the axes, flags and
        // count are, even with no device.
        EXPECT_EQ(dialog.GetDlgItemText(IDC_PRODUCT_NAME), "3-axis, 4-button joystick");
        // Default settings refresh the boxes but never enable one the driver cannot read.
        Click(dialog, IDC_DEFAULT_SETTINGS);
        EXPECT_EQ(dialog.GetDlgItem(IDC_TOE_BRAKES)->IsWindowEnabled() != FALSE,
                  c.toeBrakes.enabled);
        EXPECT_EQ(dialog.GetDlgItem(IDC_THROTTLE)->IsWindowEnabled() != FALSE, c.throttle.enabled);
        Click(dialog, IDCANCEL);
    });
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, JoystickPropertiesRefresh, ::testing::ValuesIn(refreshCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(JoystickProperties, TheKeystrokeBoxShowsTheWorkingFlag) {
    AddDevice(kId, {Axis::Z});
    Load(Record(kId, Config(8, 0, 2, JOY_US_PRESENT)));
    // Set after Load, because Load refills the working contexts from the loaded ones.
    theApp.workingContext[kId].generatesKeystrokes = TRUE;
    InDialog([&](CJoystickPropertiesDlg& dialog) {
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_GENERATES_KEYSTROKES), BST_CHECKED);
        Click(dialog, IDCANCEL);
    });
}

// Follows one changed count through each place OK must update: the current settings, the settings
// saved under the type, and the working entry. The type number 8 gives the key "predef8".
TEST_F(JoystickProperties, SixButtonsAreSavedAnnouncedAndKeptInTheWorkingEntry) {
    AddDevice(kId, {Axis::Z});
    Load(Record(kId, Config(8, JOY_HWS_HASZ, 2, JOY_US_PRESENT)));
    const INT_PTR result = InDialog([&](CJoystickPropertiesDlg& dialog) {
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_TWO_BUTTONS), BST_CHECKED);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_BUTTON_COUNT), "2");
        ChooseButtons(dialog, "6");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Announcements(), 1);
    EXPECT_EQ(ExportedRecord("CurrentJoystickSettings", kId).hws.dwNumButtons, 6u);
    // Changing the count must leave the flags alone: HASZ was stored before and is still the only
    // one.
    EXPECT_EQ(ExportedRecord("CurrentJoystickSettings", kId).hws.dwFlags, JOY_HWS_HASZ);
    EXPECT_EQ(theApp.workingContext[kId].config.hws.dwNumButtons, 6u);
    const JOYREGHWCONFIG current = ExportedRecord("CurrentJoystickSettings", kId);
    EXPECT_EQ(current.hws.dwNumButtons, 6u);
    // The same record under the type's saved settings.
    EXPECT_EQ(BytesOf(ExportedRecord("JoystickSettings\\predef8", kId)), BytesOf(current));
}

// 33 is one above the highest count allowed. It is typed after the radio is clicked, so the
// refusal must also come when the 2 or 4 radio is ticked, whose counts would be valid by
// themselves.
TEST_F(JoystickProperties, AnOutOfRangeCountKeepsTheDialogOpenWhateverRadioIsTicked) {
    AddDevice(kId, {Axis::Z});
    Load(Record(kId, Config(8, JOY_HWS_HASZ, 4, JOY_US_PRESENT)));
    const std::string before = DriverExport();
    for (int radio : {IDC_TWO_BUTTONS, IDC_FOUR_BUTTONS, IDC_OTHER_BUTTONS}) {
        // The list of message boxes keeps growing over the three rounds, so each round compares
        // with the number it started from.
        const std::size_t shown = MessageBoxes().size();
        const INT_PTR result = InDialog([&](CJoystickPropertiesDlg& dialog) {
            Click(dialog, radio);
            dialog.SetDlgItemText(IDC_BUTTON_COUNT, "33");
            Click(dialog, IDOK);
            EXPECT_EQ(MessageBoxes().size(), shown + 1) << "radio " << radio;
            // A failed EXPECT does not stop the step, and back() on an empty list would be
            // undefined behaviour.
            if (!MessageBoxes().empty()) {
                EXPECT_EQ(MessageBoxes().back().text, "Please enter an integer between 0 and 32.");
            }
            EXPECT_TRUE(dialog.IsWindowVisible()) << "still open";
            Click(dialog, IDCANCEL);
        });
        // The result comes from the Cancel click, which shows that the refused OK did not end the
        // dialog.
        EXPECT_EQ(result, IDCANCEL);
    }
    EXPECT_EQ(DriverExport(), before);
    EXPECT_EQ(Announcements(), 0);
    EXPECT_EQ(theApp.workingContext[kId].config.hws.dwNumButtons, 4u);
}

TEST_F(JoystickProperties, UnchangedHardwareWritesNothingButTheKeystrokeBoxTakesEffect) {
    AddDevice(kId, {Axis::Z, Axis::R, Axis::U, Axis::V});
    Load(Record(kId, Config(8, JOY_HWS_HASZ, 4, JOY_US_PRESENT)));
    // Taken after Load, so the later comparison covers just what the dialog does.
    const std::string before = DriverExport();
    InDialog([&](CJoystickPropertiesDlg& dialog) {
        // Two clicks bring each box back to where it was, and the radios go from 4 to other and
        // back to 4. The controls were touched but the hardware settings end up equal, so OK has
        // nothing to write or announce.
        for (int box : {IDC_THROTTLE, IDC_RUDDER, IDC_TOE_BRAKES, IDC_POV_CONTROL}) {
            Click(dialog, box);
            Click(dialog, box);
        }
        Click(dialog, IDC_OTHER_BUTTONS);
        Click(dialog, IDC_FOUR_BUTTONS);
        Click(dialog, IDC_GENERATES_KEYSTROKES);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(DriverExport(), before);
    EXPECT_EQ(Announcements(), 0);
    EXPECT_TRUE(theApp.workingContext[kId].generatesKeystrokes);
    // Only the working context takes the choice; the loaded one still mirrors the registry, which
    // has no such value.
    EXPECT_FALSE(theApp.loadedContext[kId].generatesKeystrokes);

    // Cancel discards the box again.
    InDialog([&](CJoystickPropertiesDlg& dialog) {
        // The box opens ticked from the first round, so this click clears it, and Cancel must
        // leave the working flag TRUE.
        Click(dialog, IDC_GENERATES_KEYSTROKES);
        Click(dialog, IDCANCEL);
    });
    EXPECT_TRUE(theApp.workingContext[kId].generatesKeystrokes);
}

// The record starts with flags, a count and a usage that all differ from the vendor type's
// defaults, so each check proves a replacement. Type 12 together with an OEM name makes it a
// vendor type, and its settings are saved under that name instead of a "predef" key.
TEST_F(JoystickProperties, DefaultSettingsOfAVendorTypeRestoreItsDataAndMarkTheUsage) {
    AddDevice(kId, {Axis::Z, Axis::R, Axis::U, Axis::V});
    Load(Record(kId, Config(12, JOY_HWS_HASZ, 2, JOY_US_PRESENT | JOY_US_HASRUDDER),
                "BrindlecraftPilotPro"));
    InDialog([&](CJoystickPropertiesDlg& dialog) {
        Click(dialog, IDC_DEFAULT_SETTINGS);
        // Read from the dialog's own edited copy before OK, to separate what the button does from
        // what saving adds later.
        EXPECT_EQ(dialog.editedInfo.config.hws.dwFlags, kPilotProFlags);
        EXPECT_EQ(dialog.editedInfo.config.hws.dwNumButtons, 8u);
        // The button replaces the usage rather than adding to it: HASRUDDER from the stored record
        // is gone and ISOEM is set.
        EXPECT_EQ(dialog.editedInfo.config.dwUsageSettings, JOY_US_PRESENT | JOY_US_ISOEM);
        for (int box : {IDC_THROTTLE, IDC_POV_CONTROL, IDC_RUDDER, IDC_TOE_BRAKES}) {
            EXPECT_EQ(dialog.IsDlgButtonChecked(box), BST_CHECKED) << "box " << box;
        }
        // Eight is neither 2 nor 4, so the radio for other counts is ticked and the edit carries
        // the number.
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_OTHER_BUTTONS), BST_CHECKED);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_BUTTON_COUNT), "8");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(Announcements(), 1);
    const JOYREGHWCONFIG stored = ExportedRecord("CurrentJoystickSettings", kId);
    EXPECT_EQ(stored.hws.dwFlags, kPilotProFlags);
    EXPECT_EQ(stored.hws.dwNumButtons, 8u);
    // The ticked Rudder box marks the rudder in use again.
    EXPECT_EQ(stored.dwUsageSettings, JOY_US_PRESENT | JOY_US_ISOEM | JOY_US_HASRUDDER);
    EXPECT_EQ(stored.dwType, 12u);
    EXPECT_EQ(BytesOf(ExportedRecord("JoystickSettings\\BrindlecraftPilotPro", kId)),
              BytesOf(stored));
}

// The stored record has R, POV and 6 buttons, while type 8 defaults to Z and 4 buttons, so
// throttle, rudder, point-of-view and the radio all have to flip.
TEST_F(JoystickProperties, DefaultSettingsOfAPredefinedTypeComeFromItsTable) {
    AddDevice(kId, {Axis::Z, Axis::R});
    Load(Record(kId, Config(8, JOY_HWS_HASR | JOY_HWS_HASPOV, 6, JOY_US_PRESENT)));
    InDialog([&](CJoystickPropertiesDlg& dialog) {
        Click(dialog, IDC_DEFAULT_SETTINGS);
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_THROTTLE), BST_CHECKED);
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_RUDDER), BST_UNCHECKED);
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_POV_CONTROL), BST_UNCHECKED);
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_FOUR_BUTTONS), BST_CHECKED);
        // A predefined type gets no ISOEM mark, unlike the vendor type in the test above.
        EXPECT_EQ(dialog.editedInfo.config.dwUsageSettings, JOY_US_PRESENT);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(Announcements(), 1);
    const JOYREGHWCONFIG stored = ExportedRecord("CurrentJoystickSettings", kId);
    // With the Rudder box unticked OK stores HASZ alone, so nothing of the earlier R and POV flags
    // is left.
    EXPECT_EQ(stored.hws.dwFlags, JOY_HWS_HASZ);
    EXPECT_EQ(stored.hws.dwNumButtons, 4u);
    EXPECT_EQ(stored.dwType, 8u);
}

// OK first writes and announces six buttons, then finds that the joystick does not answer, and
// writes and announces the loaded record with four buttons again. The current settings, the type's
// saved settings and the working entry must all be back at four.
TEST_F(JoystickProperties, AJoystickThatStopsAnsweringFallsBackToTheLoadedConfiguration) {
    AddDevice(kId, {Axis::Z});
    Load(Record(kId, Config(8, JOY_HWS_HASZ, 4, JOY_US_PRESENT)));
    InDialog([&](CJoystickPropertiesDlg& dialog) {
        ChooseButtons(dialog, "6");
        Click(dialog, IDC_GENERATES_KEYSTROKES);
        // Gone by the time the new settings are in place.
        SetPlugged(kId, false);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(Announcements(), 2) << "the new settings, then the old ones";
    const JOYREGHWCONFIG stored = ExportedRecord("CurrentJoystickSettings", kId);
    EXPECT_EQ(stored.hws.dwNumButtons, 4u);
    EXPECT_EQ(stored.hws.dwFlags, JOY_HWS_HASZ);
    // The copy saved under the type is rolled back as well; otherwise it would keep the six
    // buttons.
    EXPECT_EQ(BytesOf(ExportedRecord("JoystickSettings\\predef8", kId)), BytesOf(stored));
    EXPECT_EQ(theApp.workingContext[kId].config.hws.dwNumButtons, 4u);
    // The keystroke choice is no hardware setting and stays as ticked.
    EXPECT_TRUE(theApp.workingContext[kId].generatesKeystrokes);
}

TEST_F(JoystickProperties, ScreenReadersNameEveryBoxAndTheKeyboardReachesThem) {
    AddDevice(kId, {Axis::Z, Axis::R, Axis::U, Axis::V});
    Load(Record(kId, Config(8, 0, 6, JOY_US_PRESENT)));
    InDialog([&](CJoystickPropertiesDlg& dialog) {
        const struct {
            int id;
            const char* name;
        } controls[] = {
            {IDC_THROTTLE, "Throttle"},
            {IDC_POV_CONTROL, "Point-of-view control"},
            {IDC_RUDDER, "Rudder"},
            {IDC_TOE_BRAKES, "Toe Brakes"},
            {IDC_TWO_BUTTONS, "2 Buttons"},
            {IDC_FOUR_BUTTONS, "4 Buttons"},
            {IDC_OTHER_BUTTONS, "Other number of buttons"},
            {IDC_BUTTON_COUNT, "Number of buttons"},
            {IDC_GENERATES_KEYSTROKES, "Generates Keystrokes"},
            {IDC_DEVICE_ICON, "Controller icon"},
        };
        for (const auto& control : controls) {
            QWidget* widget = ControlWidget(dialog, control.id);
            // Stops the step here, since the next line would dereference a null widget.
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(widget->accessibleName().toStdString(), control.name);
        }
        // Space on the focused box ticks it, as the mouse would.
        dialog.GetWidget()->activateWindow();
        // The record's flags are 0, so the box starts unticked and a single Space must leave it
        // ticked.
        QWidget* throttle = ControlWidget(dialog, IDC_THROTTLE);
        throttle->setFocus();
        PressKey(throttle, Qt::Key_Space);
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_THROTTLE), BST_CHECKED);
        // Tab goes on to the next box.
        PressKey(throttle, Qt::Key_Tab);
        // Asks the window for its focused child, which tests the tab order from Throttle to
        // Point-of-view control.
        EXPECT_EQ(dialog.GetWidget()->focusWidget(), ControlWidget(dialog, IDC_POV_CONTROL));
        Click(dialog, IDCANCEL);
    });
}
