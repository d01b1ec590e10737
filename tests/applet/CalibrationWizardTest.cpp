// The calibration wizard driven as a user would: a simulated joystick moved and its buttons
// pressed between samples on the manual clock, Next, Back and Cancel clicked, and the stored
// configuration read back from the registry.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QWidget>
#include "applet/ControllerListDlg.h"
#include "applet/JoystickCalibrationDlg.h"
#include "applet/StickbayApp.h"
#include "applet/resources/ResourceIds.h"
#include "platform/joystick/SimulatedDeviceFile.h"
#include "platform/timer/Timer.h"

#include "applet/resources/AppletResources.h"
#include "platform/ui/ResourceImages.h"
#include "shared/testpanel/TestPanelIds.h"
#include "tests/applet/AppletFixture.h"
#include "tests/support/ProgramRun.h"

namespace {
using S = CalibrationStep;
using joystick::Axis;
using joystick::DeviceState;

// The tests that walk this stick feed both the throttle and the hat readings through the simulated
// Z axis, so it exercises the steps where one axis serves two purposes.
constexpr DWORD kStickWithThrottle = JOY_HWS_HASZ | JOY_HWS_HASPOV;
constexpr DWORD kAllAxes = JOY_HWS_HASZ | JOY_HWS_HASR | JOY_HWS_HASU | JOY_HWS_HASV;
const std::string kCurrentSettings = std::string(kDriverKey) + "\\CurrentJoystickSettings";
// VendorRangeType writes this text to the registry and Instruction expects it back on the stick
// range step, so both sides of the comparison share one constant.
constexpr char kVendorRangeText[] = "Swing it around.";

// Exported text with the continued hex lines joined.
std::string Unwrapped(std::string text) {
    // A long hex value in an export breaks after a comma with a backslash, a newline and two
    // spaces. ConfigurationLine text is searched for in one piece, so the breaks must be gone
    // before the search.
    const std::string continuation = ",\\\n  ";
    for (std::size_t at = text.find(continuation); at != std::string::npos;
         at = text.find(continuation)) {
        // Only the comma is left behind, so the search can resume at the same position without
        // matching it again, and the loop ends once no continuation remains.
        text.replace(at, continuation.size(), ",");
    }
    return text;
}

// Drives the wizard through its real inputs. Install writes the registry and the simulated device,
// the movement helpers edit the device and then advance the manual clock so that the open dialog
// takes a sample, and the Walk helpers chain these into runs of steps, asserting the step reached
// after each confirmation.
class CalibrationWizard : public AppletTest {
protected:
    // Joystick 1 (ID 0) configured with the flags, and a simulated device with X, Y, Z, R, U,
    // V over 0..1023 at rest in the middle, a hat and four buttons.
    void Install(DWORD flags, DWORD type = JOY_HW_3A_4B_GENERIC, const std::string& extra = "") {
        // `extra` follows the configuration line directly, so its first values land in the current
        // settings key. It may then open keys of its own, which is how VendorType adds a vendor's
        // type.
        ImportReg(std::string("REGEDIT4\n\n[") + kDriverKey + "]\n\"Active\"=\"1\"\n\n[" +
                  kCurrentSettings + "]\n" +
                  ConfigurationLine(0, Config(type, flags, 4, JOY_US_PRESENT)) + extra);
        // The import has to come first, since the contexts and the type list are filled from the
        // registry. The dialogs are built on workingContext, so it must be refreshed too, or a
        // test that calls Install repeatedly would carry over the previous case's record.
        theApp.loadedContext.ReloadAll();
        theApp.workingContext.CopyFrom(theApp.loadedContext);
        // Cleared before loading, so that a vendor's type from an earlier Install in the same test
        // does not linger beside the new one.
        theApp.typeList.Clear();
        theApp.typeList.Load();
        DeviceState state;
        joystick::SetDeviceName(state, "Test stick");
        // All the axes are given to the device whatever the flags say, so the steps the wizard
        // offers depend on the registry configuration and not on the hardware.
        for (auto& axis : state.axes) {
            axis = {true, 0, 1023, 512};
        }
        state.buttonCount = 4;
        state.hasHat = true;
        // A failed ASSERT returns from this helper only; the calling test goes on. The same holds
        // for the asserts in Change and the Walk helpers.
        ASSERT_TRUE(joystick::SimulatedDeviceFile::Create(
            joystick::SimulatedDeviceFile::DefaultFolder(), 0, state));
        UseManualClock();
    }
    // Edits the device in one update and leaves the clock alone. Callers can therefore prepare a
    // state the wizard has not sampled yet, or combine several changes before the next sample.
    void Change(const std::function<void(DeviceState&)>& change) {
        auto file =
            joystick::SimulatedDeviceFile::Open(joystick::SimulatedDeviceFile::DefaultFolder(), 0,
                                                joystick::SimulatedDeviceFile::Access::Write);
        ASSERT_TRUE(file.has_value());
        ASSERT_TRUE(file->Update(change));
    }
    void Move(Axis axis, int value) {
        Change([&](DeviceState& state) { state.Of(axis).value = value; });
        // The clock is manual, so without this the wizard would not see the new value before the
        // next movement replaced it.
        AdvanceTime(50);
    }
    // Both axes change in one update. Two Move calls would let a sample in between pair the new X
    // with the old Y, and a range or centre step could record that position.
    void MoveXY(int x, int y) {
        Change([&](DeviceState& state) {
            state.Of(Axis::X).value = x;
            state.Of(Axis::Y).value = y;
        });
        AdvanceTime(50);
    }
    void SetButtons(DWORD buttons) {
        Change([&](DeviceState& state) { state.buttons = buttons; });
        AdvanceTime(50);
    }
    // Press and release button 1, one sample each.
    void Confirm() {
        // The release is as necessary as the press: a button that stays down completes one step
        // only, so the next Confirm would have no effect. Both samples are taken at the current
        // position, which makes that position part of what the step sees.
        SetButtons(1);
        SetButtons(0);
    }
    // Registry values that make joystick 1 the vendor's type `name`, with the vendor's values.
    static std::string VendorType(const std::string& name, const std::string& values) {
        // The text starts inside the current settings key that Install leaves open. The value
        // "Key" links joystick 1 to the subkey opened next, and `values` is appended last so that
        // it belongs to that subkey.
        return std::string("\"Joystick1OEMName\"=\"Key\"\n\n[") + kOEMKey +
               "\\Key]\n\"OEMName\"=\"" + name + "\"\n\"OEMData\"=hex:00,00,00,00,04,00,00,00\n" +
               values;
    }
    // A vendor's type `name` that gives the stick range step its text.
    static std::string VendorRangeType(const std::string& name) {
        // Having this text changes the flow as well as the wording: the wizard shows one range
        // step and a recentring in place of the two corner steps.
        return VendorType(name, std::string(R"("OEMCal2"=")") + kVendorRangeText + "\"\n");
    }
    static bool Enabled(CWnd& dialog, int id) {
        return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE;
    }
    static std::string Text(CWnd& dialog, int id) { return dialog.GetDlgItemText(id); }

    // The configuration the walk below stores for a stick with throttle and POV.
    static JOYREGHWCONFIG WalkedStickWithThrottle() {
        JOYREGHWCONFIG config = Config(JOY_HW_3A_4B_GENERIC, kStickWithThrottle, 4, JOY_US_PRESENT);
        // The smaller distance from the centre is applied to both sides. X has 502 below and 488
        // above, so its minimum rises to 512 - 488 = 24; Y has 480 below and 510 above, so its
        // maximum drops to 500 + 480 = 980. Z keeps its full 0..1023. Absent axes keep the
        // starting values, 65535 as minimum and 0 as maximum, which the first reading would
        // replace.
        JOYRANGE& range = config.hwv.jrvHardware;
        // X captured 10 / 512 / 1000 and Y 20 / 500 / 1010, cut symmetric about the centre.
        range.jpMin = {24, 20, 0, 65535, 65535, 65535};
        // The centre of Z stays 0 because the walk leaves the throttle step with a button; only
        // Next takes a centre there.
        range.jpCenter = {512, 500, 0, 0, 0, 0};
        range.jpMax = {1000, 980, 1023, 0, 0, 0};
        // The array is ordered forward, backward, left, right, while the wizard asks for up,
        // right, down, left. The assignments follow the wizard's order, hence the indices 0, 3, 1,
        // 2.
        config.hwv.dwPOVValues[0] = 100;  // forward
        config.hwv.dwPOVValues[3] = 200;  // right
        config.hwv.dwPOVValues[1] = 300;  // backward
        config.hwv.dwPOVValues[2] = 400;  // left
        config.hwv.dwCalFlags = JOY_ISCAL_XY | JOY_ISCAL_Z | JOY_ISCAL_POV;
        return config;
    }
    // From the first step through the stick's corners and throttle to PovUp.
    void WalkToPovUp(CJoystickCalibrationDlg& dialog) {
        MoveXY(512, 500);
        Confirm();
        ASSERT_EQ(dialog.step, S::StickUpperLeft);
        MoveXY(10, 20);
        // Moving back towards the middle before confirming shows that the corner step keeps the
        // lowest reading, 10 and 20, rather than the position at the moment of the press.
        MoveXY(300, 300);
        Confirm();
        ASSERT_EQ(dialog.step, S::StickLowerRight);
        MoveXY(1000, 1010);
        Confirm();
        ASSERT_EQ(dialog.step, S::ThrottleRange);
        // Z rests at 512, so both ends have to be visited for the range to become 0..1023.
        Move(Axis::Z, 0);
        Move(Axis::Z, 1023);
        Confirm();
        ASSERT_EQ(dialog.step, S::PovUp);
    }
    // X or Y as another process reads it through the driver, calibrated, with the device's
    // axis at `raw`; -1 when it cannot.
    long OtherProcessReads(Axis axis, int raw) {
        // No clock step is needed here: the other process reads the device itself when it runs and
        // does not depend on this test's timer.
        Change([&](DeviceState& state) { state.Of(axis).value = raw; });
        const ProgramRun run =
            RunProgram({JOYSIM_PATH, "pos", "0"}, {}, RuntimeFolder() + "/joysim-pos");
        // The trailing space is part of the search text, so the parsed part begins at the number,
        // and stol stops at the first character after it.
        const std::string field = axis == Axis::X ? "dwXpos " : "dwYpos ";
        const std::size_t at = run.out.find(field);
        if (run.exitCode != 0 || at == std::string::npos) {
            ADD_FAILURE() << run.out << run.err;
            // None of the callers expects a negative value, so besides the failure recorded here
            // their own comparison fails too.
            return -1;
        }
        return std::stol(run.out.substr(at + field.size()));
    }
    // Must be called at PovUp. With `until` it returns as soon as that step is reached, before
    // anything is done in it: for PovDown the up reading 100 and the right reading 200 are
    // confirmed and the other two are not.
    void WalkPov(CJoystickCalibrationDlg& dialog, S until = S::Done) {
        // The first element spells out std::pair because it fixes the element type of the list;
        // the later braces alone could not be deduced.
        for (const auto& [reading, next] :
             {std::pair{100, S::PovRight}, {200, S::PovDown}, {300, S::PovLeft}, {400, S::Done}}) {
            // The direction readings come from the Z axis, not from the simulated hat, and the
            // value confirmed is stored as it is in dwPOVValues.
            Move(Axis::Z, reading);
            Confirm();
            ASSERT_EQ(dialog.step, next);
            if (next == until) {
                return;
            }
        }
    }
};

// A flow walked through the dialog with controller buttons.
struct WalkedFlow {
    const char* name;
    DWORD flags;
    DWORD type;
    bool vendorRange;  // the vendor's type gives a text for the stick range step
    // Serves two ends: the name in the completion text and, for a vendor's type, the OEMName
    // written to the registry.
    const char* product;
    // Contains the opening step and the done step as well, so it is compared directly with the
    // steps recorded during the walk.
    std::vector<S> steps;
    DWORD calFlags;
};

// googletest finds this by argument-dependent lookup. Without it, a failing parameter would be
// printed as raw bytes instead of the flow's name.
void PrintTo(const WalkedFlow& flow, std::ostream* out) {
    *out << flow.name;
}

// Each step's instruction as the user reads it.
std::string Instruction(S step, const std::string& product) {
    const std::string stick = " then press one of your joystick's buttons to continue.";
    const auto pov = [&](const char* where) {
        return std::string("Move your point-of-view control to its ") + where + " position," +
               stick;
    };
    // There is no default label, so a step without a text falls through to the empty string below,
    // which cannot match an instruction that the dialog really shows.
    switch (step) {
        case S::CarCentre:
        case S::CarRecentre:
            return "Make sure steering wheel is centered, keep your feet off the brake and gas "
                   "pedals, and then press one of the car controller's buttons to continue.";
        case S::CarRange:
            return "Move the car controller's steering wheel all the way to the left and right "
                   "several times and press gas and brake pedals all the way down several times. "
                   "Then press one of the car controller's buttons to continue.";
        case S::StickCentre:
        case S::StickRecentre:
            return "Make sure your joystick is in its center position, and press one of its "
                   "buttons to continue.";
        case S::StickRange:
            return kVendorRangeText;
        case S::StickUpperLeft:
            return "Move your joystick to the upper left corner, then press one of its buttons to "
                   "continue.";
        case S::StickLowerRight:
            return "Move your joystick to the lower right corner, then press one of its buttons "
                   "to continue.";
        case S::ThrottleRange:
            return "Move your throttle to its minimum and maximum positions," + stick;
        case S::RudderRange:
            return "Move your rudder to its left and right limits," + stick;
        case S::LeftBrakeRange:
            return "Press your left brake pedal all the way down and release it. Then press one "
                   "of your joystick's buttons to continue.";
        case S::RightBrakeRange:
            return "Press your right brake pedal all the way down and release it. Then press one "
                   "of your joystick's buttons to continue.";
        case S::PovUp:
            return pov("UP");
        case S::PovRight:
            return pov("RIGHT");
        case S::PovDown:
            return pov("DOWN");
        case S::PovLeft:
            return pov("LEFT");
        case S::Done:
        case S::CarDone:
            return "The calibration of your " + product +
                   " is now complete. To save your calibration settings, click Finish.";
    }
    return {};
}

// Where the user takes each extra axis in its step, and each POV direction's raw reading.
struct AxisWalk {
    S step;
    DWORD flag;
    Axis axis;
    DWORD JOYPOS::*field;
    int low;
    int high;
};
// The ends differ from axis to axis, so a range stored under the wrong axis gives a wrong number
// instead of passing unnoticed.
constexpr AxisWalk kAxisWalks[] = {
    {S::ThrottleRange, JOY_HWS_HASZ, Axis::Z, &JOYPOS::dwZ, 11, 1001},
    {S::RudderRange, JOY_HWS_HASR, Axis::R, &JOYPOS::dwR, 22, 1002},
    {S::LeftBrakeRange, JOY_HWS_HASU, Axis::U, &JOYPOS::dwU, 33, 1003},
    {S::RightBrakeRange, JOY_HWS_HASV, Axis::V, &JOYPOS::dwV, 44, 1004},
};
// Paired with the steps in the order the wizard visits them; Act sends the readings through the Z
// axis.
constexpr std::pair<S, int> kPovReadings[] = {
    {S::PovUp, 100}, {S::PovRight, 200}, {S::PovDown, 300}, {S::PovLeft, 400}};

// Act performs the movement for whatever step the dialog shows, and Walked works out the record
// those movements should produce. The numbers in the two must be changed together.
class CalibrationWizardFlow : public CalibrationWizard,
                              public testing::WithParamInterface<WalkedFlow> {
protected:
    // What the user does in the step before pressing a button: the centre at (512, 500), the
    // corners or the whole range (10, 20) .. (1000, 1010), the recentre at (520, 510).
    void Act(S step) {
        switch (step) {
            case S::CarCentre:
            case S::StickCentre:
                MoveXY(512, 500);
                return;
            case S::CarRecentre:
            case S::StickRecentre:
                MoveXY(520, 510);
                return;
            case S::CarRange:
            case S::StickRange:
                MoveXY(10, 20);
                MoveXY(1000, 1010);
                return;
            case S::StickUpperLeft:
                MoveXY(10, 20);
                return;
            case S::StickLowerRight:
                MoveXY(1000, 1010);
                return;
            // Extra axes and POV directions are looked up in the tables below. A done step matches
            // neither table, so nothing moves for it.
            default:
                break;
        }
        for (const AxisWalk& walk : kAxisWalks) {
            if (walk.step == step) {
                // The axis rests at 512, between the two ends, so visiting low and then high makes
                // them the extremes of the step.
                Move(walk.axis, walk.low);
                Move(walk.axis, walk.high);
            }
        }
        for (const auto& [pov, reading] : kPovReadings) {
            if (pov == step) {
                Move(Axis::Z, reading);
            }
        }
    }
    // The record Finish stores after the walk above.
    static JOYREGHWCONFIG Walked(const WalkedFlow& flow) {
        JOYREGHWCONFIG config = Config(flow.type, flow.flags, 4, JOY_US_PRESENT);
        JOYRANGE& range = config.hwv.jrvHardware;
        // A flow without corner steps went through a range step and then a second centring, and
        // the centre of that later step, 520 / 510, replaces the first one, 512 / 500.
        const bool recentred = std::ranges::find(flow.steps, S::StickUpperLeft) == flow.steps.end();
        // Cut symmetric about the centre: X 10 / 512 / 1000 and Y 20 / 500 / 1010 after the
        // corners; X 10 / 520 / 1000 and Y 20 / 510 / 1010 after a range step and recentring.
        range.jpMin = {recentred ? 40u : 24u, 20, 65535, 65535, 65535, 65535};
        // After recentring, X has 510 below and 480 above, so it is stored as 40 / 520 / 1000. Y
        // has 490 below and 500 above, so it is stored as 20 / 510 / 1000. The minimum of Y is 20
        // in both kinds of flow because its lower side is the shorter one each time.
        range.jpCenter = {recentred ? 520u : 512u, recentred ? 510u : 500u, 0, 0, 0, 0};
        range.jpMax = {1000, recentred ? 1000u : 980u, 0, 0, 0, 0};
        // The extra axes are stored as captured, without the symmetric cut, and their centres stay
        // 0 because the flows confirm with a button. Axes whose flag is missing keep 65535 and 0.
        for (const AxisWalk& walk : kAxisWalks) {
            if ((flow.flags & walk.flag) != 0) {
                range.jpMin.*walk.field = static_cast<DWORD>(walk.low);
                range.jpMax.*walk.field = static_cast<DWORD>(walk.high);
            }
        }
        if ((flow.flags & JOY_HWS_HASPOV) != 0) {
            config.hwv.dwPOVValues[0] = 100;  // forward
            config.hwv.dwPOVValues[3] = 200;  // right
            config.hwv.dwPOVValues[1] = 300;  // backward
            config.hwv.dwPOVValues[2] = 400;  // left
        }
        config.hwv.dwCalFlags = flow.calFlags;
        return config;
    }
};
}  // namespace

// Follows one flow from opening to Finish and checks the dialog's state on the way, then compares
// the whole stored record in three places: the current settings, the type's own settings and the
// working context in memory.
TEST_F(CalibrationWizard, ButtonsWalkAStickWithThrottleAndPovAndFinishStoresTheCutRanges) {
    Install(kStickWithThrottle);
    CJoystickCalibrationDlg dialog(nullptr, theApp.workingContext[0]);
    const INT_PTR result = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetWindowText(), "Joystick 1 Calibration");
        EXPECT_EQ(Text(dialog, IDC_CAL_INSTRUCTION),
                  "Make sure your joystick is in its center position, and press one of its "
                  "buttons to continue.");
        EXPECT_FALSE(Enabled(dialog, IDC_CAL_BACK));
        EXPECT_TRUE(Enabled(dialog, IDC_CAL_XY_LABEL));
        EXPECT_FALSE(Enabled(dialog, IDC_CAL_THROTTLE_LABEL));
        EXPECT_FALSE(Enabled(dialog, IDC_CAL_POV_LABEL));
        EXPECT_EQ(dialog.pollFlags, 0u) << "no sample before the first tick";

        WalkToPovUp(dialog);
        EXPECT_FALSE(Enabled(dialog, IDC_CAL_XY_LABEL));
        EXPECT_FALSE(Enabled(dialog, IDC_CAL_THROTTLE_LABEL));
        EXPECT_TRUE(Enabled(dialog, IDC_CAL_POV_LABEL));
        EXPECT_EQ(Text(dialog, IDC_CAL_INSTRUCTION),
                  "Move your point-of-view control to its UP position, then press one of your "
                  "joystick's buttons to continue.");
        EXPECT_EQ(dialog.zForced, 1);
        // StoredConfig reads the registry while the wizard is still open. The record is written
        // there for the POV steps, well before Finish, which is why Cancel has something to undo
        // from here on.
        EXPECT_EQ(StoredConfig(0).hws.dwFlags, kStickWithThrottle | JOY_HWS_HASZ);
        EXPECT_EQ(dialog.pollFlags, 0x184u);

        WalkPov(dialog);
        EXPECT_EQ(dialog.zForced, 0);
        // Finish is the Next button with another caption, so the click below uses the same control
        // ID.
        EXPECT_EQ(Text(dialog, IDC_CAL_NEXT), "&Finish");
        EXPECT_TRUE(Enabled(dialog, IDC_CAL_POV_LABEL));
        EXPECT_EQ(Text(dialog, IDC_CAL_INSTRUCTION),
                  "The calibration of your 3-axis, 4-button joystick is now complete. To save "
                  "your calibration settings, click Finish.");
        Click(dialog, IDC_CAL_NEXT);
    });
    EXPECT_EQ(result, IDOK);
    const JOYREGHWCONFIG expected = WalkedStickWithThrottle();
    EXPECT_NE(Unwrapped(Export(kCurrentSettings)).find(ConfigurationLine(0, expected)),
              std::string::npos)
        << Export(kCurrentSettings);
    EXPECT_NE(Unwrapped(Export(std::string(kDriverKey) + "\\JoystickSettings\\predef8"))
                  .find(ConfigurationLine(0, expected)),
              std::string::npos)
        << "the type's stored settings";
    // Compares the bytes of the complete structure, so a change to a field the walk should not
    // touch fails as well.
    EXPECT_EQ(std::memcmp(&theApp.workingContext[0].config, &expected, sizeof expected), 0);
}

// The dialog decides the path: the loop reacts to the step it finds and records it, and only
// afterwards is the recorded list compared with the expected one. A skipped, repeated or reordered
// step shows up as a difference between the lists.
TEST_P(CalibrationWizardFlow, ButtonsWalkEachStepInOrderAndFinishStoresTheFlowsAxes) {
    const WalkedFlow& flow = GetParam();
    Install(flow.flags, flow.type, flow.vendorRange ? VendorRangeType(flow.product) : "");
    std::vector<S> steps;
    std::vector<std::string> texts;
    CJoystickCalibrationDlg dialog(nullptr, theApp.workingContext[0]);
    const INT_PTR result = RunModal(dialog, [&] {
        // The longest flow has 12 entries, so 20 leaves room and still ends the loop if the wizard
        // never reaches a done step.
        while (steps.size() < 20) {
            // Recorded before acting, so that the opening step and the done step are both
            // included.
            steps.push_back(dialog.step);
            texts.push_back(Text(dialog, IDC_CAL_INSTRUCTION));
            if (IsDoneStep(dialog.step)) {
                break;
            }
            Act(dialog.step);
            Confirm();
        }
        Click(dialog, IDC_CAL_NEXT);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(steps, flow.steps);
    std::vector<std::string> expectedTexts;
    for (const S step : flow.steps) {
        expectedTexts.push_back(Instruction(step, flow.product));
    }
    EXPECT_EQ(texts, expectedTexts);
    const std::string expected = ConfigurationLine(0, Walked(flow));
    EXPECT_NE(Unwrapped(Export(kCurrentSettings)).find(expected), std::string::npos)
        << "expected " << expected << "in " << Export(kCurrentSettings);
}

// The rows cover the choices that shape a flow: no extra axes, a throttle with a hat, all four
// extra axes with a hat, a car controller, and a vendor's range text. calFlags follows the axes
// walked, with JOY_ISCAL_XY in each row. The last argument names the test cases, so a row's name
// may contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Flows, CalibrationWizardFlow,
    testing::Values(
        WalkedFlow{"TwoAxisStick",
                   0,
                   JOY_HW_2A_4B_GENERIC,
                   false,
                   "2-axis, 4-button joystick",
                   {S::StickCentre, S::StickUpperLeft, S::StickLowerRight, S::Done},
                   JOY_ISCAL_XY},
        WalkedFlow{"StickWithThrottleAndPov",
                   kStickWithThrottle,
                   JOY_HW_3A_4B_GENERIC,
                   false,
                   "3-axis, 4-button joystick",
                   {S::StickCentre, S::StickUpperLeft, S::StickLowerRight, S::ThrottleRange,
                    S::PovUp, S::PovRight, S::PovDown, S::PovLeft, S::Done},
                   JOY_ISCAL_XY | JOY_ISCAL_Z | JOY_ISCAL_POV},
        WalkedFlow{
            "FourExtraAxesAndPov",
            kAllAxes | JOY_HWS_HASPOV,
            JOY_HW_CUSTOM,
            false,
            "Custom type",
            {S::StickCentre, S::StickUpperLeft, S::StickLowerRight, S::ThrottleRange,
             S::RudderRange, S::LeftBrakeRange, S::RightBrakeRange, S::PovUp, S::PovRight,
             S::PovDown, S::PovLeft, S::Done},
            JOY_ISCAL_XY | JOY_ISCAL_Z | JOY_ISCAL_R | JOY_ISCAL_U | JOY_ISCAL_V | JOY_ISCAL_POV},
        WalkedFlow{"CarWithThrottle",
                   JOY_HWS_ISCARCTRL | JOY_HWS_HASZ,
                   JOY_HW_CUSTOM,
                   false,
                   "Custom type",
                   {S::CarCentre, S::CarRange, S::CarRecentre, S::ThrottleRange, S::Done},
                   JOY_ISCAL_XY | JOY_ISCAL_Z},
        WalkedFlow{"VendorStickRangeWithRudder",
                   JOY_HWS_HASR,
                   JOY_HW_LASTENTRY,
                   true,
                   "Swing Stick",
                   {S::StickCentre, S::StickRange, S::StickRecentre, S::RudderRange, S::Done},
                   JOY_ISCAL_XY | JOY_ISCAL_R}),
    [](const testing::TestParamInfo<WalkedFlow>& row) { return std::string(row.param.name); });

TEST_F(CalibrationWizard, CancelWritesNothingBeforeThePovStepsAndTheWorkingRecordDuringOrAfter) {
    const struct {
        const char* where;
        S cancelAt;
        DWORD calFlags;  // of the stored configuration; 0 for "unchanged"
    } cases[] = {
        {"corner", S::StickUpperLeft, 0},
        {"POV down", S::PovDown, JOY_ISCAL_XY | JOY_ISCAL_Z},
        // Stored on leaving the last POV step, before its flag is set.
        {"done page", S::Done, JOY_ISCAL_XY | JOY_ISCAL_Z},
    };
    // Install runs again for each case, so a record left by the previous Cancel cannot influence
    // the next comparison.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Install(kStickWithThrottle);
        // The whole hive is exported, so that a write outside the joystick keys would be noticed
        // too.
        const std::string before = Export("HKEY_LOCAL_MACHINE");
        CJoystickCalibrationDlg dialog(nullptr, theApp.workingContext[0]);
        const INT_PTR result = RunModal(dialog, [&] {
            if (c.cancelAt == S::StickUpperLeft) {
                MoveXY(512, 500);
                Confirm();
                // Gives the corner step a captured minimum that has not been confirmed, so there
                // is something that Cancel must not store.
                MoveXY(5, 5);
            } else {
                WalkToPovUp(dialog);
                WalkPov(dialog, c.cancelAt);
            }
            ASSERT_EQ(dialog.step, c.cancelAt);
            Click(dialog, IDC_CAL_CANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
        // The wizard edits its own copy, dialog.info, and the caller's record changes on Finish
        // only.
        EXPECT_EQ(theApp.workingContext[0].config.hwv.dwCalFlags, 0u) << "not touched";
        if (c.calFlags == 0) {
            EXPECT_EQ(Export("HKEY_LOCAL_MACHINE"), before);
            continue;
        }
        const JOYREGHWCONFIG stored = StoredConfig(0);
        EXPECT_EQ(stored.hws.dwFlags, kStickWithThrottle) << "no forced Z left behind";
        EXPECT_EQ(stored.hwv.dwCalFlags, c.calFlags);
        // The symmetric cut belongs to Finish. The same walk stores 24 as the X minimum when it is
        // finished, but 10 when it is cancelled.
        EXPECT_EQ(stored.hwv.jrvHardware.jpMin.dwX, 10u) << "ranges so far, not cut";
        EXPECT_EQ(stored.hwv.jrvHardware.jpMax.dwZ, 1023u);
    }
}

TEST_F(CalibrationWizard, TheKeyboardWalksNextIsDefaultAndFocusedAndEveryShownControlIsNamed) {
    Install(kStickWithThrottle);
    CJoystickCalibrationDlg dialog(nullptr, theApp.workingContext[0]);
    const auto nextIsDefaultAndFocused = [&] {
        EXPECT_EQ(CWnd::GetFocus(), &dialog.nextButton);
        EXPECT_NE(dialog.nextButton.GetButtonStyle() & BS_DEFPUSHBUTTON, 0u);
    };
    const auto povIcon = [&] { return dialog.povIndicator.GetIcon(); };
    const auto icon = [](UINT id) { return LoadIconA(&AppletResourceModule(), id); };
    RunModal(dialog, [&] {
        // The focus may arrive some time after the dialog is shown, so the test waits for it
        // before checking.
        ASSERT_TRUE(WaitFor([&] { return CWnd::GetFocus() == &dialog.nextButton; }));
        nextIsDefaultAndFocused();
        // Limited to direct children, which are the dialog's own controls; widgets that Qt creates
        // inside a control are not expected to carry a name.
        for (QWidget* child :
             dialog.GetWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible()) {
                EXPECT_FALSE(child->accessibleName().isEmpty())
                    << child->objectName().toStdString();
            }
        }
        EXPECT_EQ(povIcon(), icon(IDI_POV_INACTIVE));
        // Four steps precede PovUp: centre, upper left, lower right and throttle. The focused
        // widget is looked up for each key press, so the loop also depends on Next keeping the
        // focus from step to step.
        for (int i = 0; i < 4; ++i) {
            PressKey(QApplication::focusWidget(), Qt::Key_Return);
        }
        ASSERT_EQ(dialog.step, S::PovUp);
        EXPECT_EQ(povIcon(), icon(IDI_POV_FORWARD));
        Click(dialog, IDC_CAL_NEXT);
        EXPECT_EQ(povIcon(), icon(IDI_POV_RIGHT));
        Click(dialog, IDC_CAL_BACK);
        EXPECT_EQ(povIcon(), icon(IDI_POV_FORWARD));
        nextIsDefaultAndFocused();
        Click(dialog, IDC_CAL_BACK);
        EXPECT_EQ(povIcon(), icon(IDI_POV_INACTIVE));
        // From the throttle step, one click leads to PovUp and four more pass the directions,
        // ending at Done.
        for (int i = 0; i < 5; ++i) {
            Click(dialog, IDC_CAL_NEXT);
        }
        ASSERT_EQ(dialog.step, S::Done);
        EXPECT_EQ(povIcon(), icon(IDI_POV_CENTRED));
        PressKey(QApplication::focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.step, S::Done) << "Escape cancels, it does not finish";
    EXPECT_EQ(theApp.workingContext[0].config.hwv.dwCalFlags, 0u);
}

// Going back out of the POV steps does not undo the forced configuration by itself, so closing
// from an earlier step still has to restore it.
TEST_F(CalibrationWizard, EscapeAfterGoingBackFromPovUpRestoresTheConfiguration) {
    Install(kStickWithThrottle);
    CJoystickCalibrationDlg dialog(nullptr, theApp.workingContext[0]);
    RunModal(dialog, [&] {
        WalkToPovUp(dialog);
        Click(dialog, IDC_CAL_BACK);
        EXPECT_EQ(dialog.step, S::ThrottleRange);
        EXPECT_EQ(dialog.zForced, 1) << "the forced configuration stays until the end";
        EXPECT_FALSE(Enabled(dialog, IDC_CAL_POV_LABEL));
        // Sends the dialog the command that Escape stands for, without depending on which control
        // has the focus.
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(StoredConfig(0).hws.dwFlags, kStickWithThrottle);
}

TEST_F(CalibrationWizard, AButtonHeldAtOpeningCompletesOneStepOnly) {
    Install(0);
    // No dialog exists yet, so the button is already down when the wizard takes its first sample.
    SetButtons(1);
    CJoystickCalibrationDlg dialog(nullptr, theApp.workingContext[0]);
    RunModal(dialog, [&] {
        // The first sample sees the button down and completes the centre step. The longer wait
        // that follows shows that further samples of the same press do nothing.
        AdvanceTime(50);
        EXPECT_EQ(dialog.step, S::StickUpperLeft);
        AdvanceTime(200);
        EXPECT_EQ(dialog.step, S::StickUpperLeft) << "still held";
        // The release has to be sampled before the second press counts as a new one.
        SetButtons(0);
        SetButtons(1);
        EXPECT_EQ(dialog.step, S::StickLowerRight);
        Click(dialog, IDC_CAL_CANCEL);
    });
}

TEST_F(CalibrationWizard, NextOnTheThrottleTakesItsCentreAButtonKeepsIt) {
    for (const bool withNext : {true, false}) {
        SCOPED_TRACE(withNext ? "Next" : "button");
        Install(JOY_HWS_HASZ);
        // 77 is not a position the throttle takes in this test, so finding it afterwards proves
        // that the button left the centre alone. It is set before the dialog is built from this
        // record.
        theApp.workingContext[0].config.hwv.jrvHardware.jpCenter.dwZ = 77;
        CJoystickCalibrationDlg dialog(nullptr, theApp.workingContext[0]);
        RunModal(dialog, [&] {
            for (int i = 0; i < 3; ++i) {
                Click(dialog, IDC_CAL_NEXT);
            }
            ASSERT_EQ(dialog.step, S::ThrottleRange);
            // Samples the resting value 512, which becomes the minimum because the later positions
            // are higher.
            AdvanceTime(50);  // at rest in the middle
            Move(Axis::Z, 900);
            // Ends below the maximum, so the centre taken by Next, 600, can be told apart from the
            // top of the range, 900.
            Move(Axis::Z, 600);
            if (withNext) {
                Click(dialog, IDC_CAL_NEXT);
            } else {
                Confirm();
            }
            ASSERT_EQ(dialog.step, S::Done);
            Click(dialog, IDC_CAL_NEXT);
        });
        const JOYRANGE& range = StoredConfig(0).hwv.jrvHardware;
        EXPECT_EQ(range.jpCenter.dwZ, withNext ? 600u : 77u);
        EXPECT_EQ(range.jpMin.dwZ, 512u);
        EXPECT_EQ(range.jpMax.dwZ, 900u);
        EXPECT_EQ(range.jpMin.dwR, 65535u) << "absent axes";
        EXPECT_EQ(range.jpMax.dwV, 0u);
    }
}

// Samples that fail must neither widen the range nor confirm the step, and Next must still work,
// using the last position that was read. The cases cover the range steps that track X and Y and,
// with the throttle, one extra axis.
TEST_F(CalibrationWizard, AJoystickUnpluggedInARangeStepKeepsItsRangeAndNextStillMovesOn) {
    using Field = DWORD JOYPOS::*;
    const std::pair<Axis, Field> x{Axis::X, &JOYPOS::dwX};
    const std::pair<Axis, Field> y{Axis::Y, &JOYPOS::dwY};
    const std::pair<Axis, Field> z{Axis::Z, &JOYPOS::dwZ};
    const struct {
        const char* where;
        DWORD flags;
        bool vendorRange;
        int nexts;  // Next clicks from the first step to the range step
        S range;
        S after;  // where Next leads from it
        std::vector<std::pair<Axis, Field>> axes;
        // The lower right corner records maxima only. Its minimum would come from the upper left
        // step, which the test clicks past without a sample, so it stays at the starting value
        // 65535.
        bool tracksMinimum;
        Field centre;  // the centre Next takes from the last good sample, if any
    } cases[] = {
        {"lower right corner", 0, false, 2, S::StickLowerRight, S::Done, {x, y}, false, nullptr},
        {"stick range", 0, true, 1, S::StickRange, S::StickRecentre, {x, y}, true, nullptr},
        {"car range",
         JOY_HWS_ISCARCTRL,
         false,
         1,
         S::CarRange,
         S::CarRecentre,
         {x, y},
         true,
         nullptr},
        {"throttle", JOY_HWS_HASZ, false, 3, S::ThrottleRange, S::Done, {z}, true, &JOYPOS::dwZ},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Leaves the clock alone, so the caller decides how long each position lasts.
        const auto moveTo = [&](int value) {
            Change([&](DeviceState& state) {
                for (const auto& axis : c.axes) {
                    state.Of(axis.first).value = value;
                }
            });
        };
        Install(c.flags, c.vendorRange ? JOY_HW_LASTENTRY : JOY_HW_3A_4B_GENERIC,
                c.vendorRange ? VendorRangeType("Swing Stick") : "");
        CJoystickCalibrationDlg dialog(nullptr, theApp.workingContext[0]);
        RunModal(dialog, [&] {
            // The clock stands still during these clicks, so no sample reaches the wizard before
            // the step under test.
            for (int i = 0; i < c.nexts; ++i) {
                Click(dialog, IDC_CAL_NEXT);
            }
            ASSERT_EQ(dialog.step, c.range);
            // Three different results come from one movement: 100 is the minimum, 900 the maximum
            // and 700 the last good sample, which Next may take as the centre.
            for (const int value : {100, 900, 700}) {
                moveTo(value);
                AdvanceTime(50);
            }
            // Unplugging and pressing the button happen in one update, so no good sample can carry
            // the press.
            Change([](DeviceState& state) {
                state.plugged = false;
                state.buttons = 1;
            });
            // Moved past both ends while it does not answer.
            for (const int value : {0, 1023}) {
                moveTo(value);
                AdvanceTime(250);
            }
            EXPECT_EQ(dialog.step, c.range) << "a failed sample confirms nothing";
            // A reference into the wizard's own record, so the check after Next sees the centre
            // that the click has just stored.
            const JOYRANGE& range = dialog.info.config.hwv.jrvHardware;
            for (const auto& [axis, field] : c.axes) {
                EXPECT_EQ(range.jpMin.*field, c.tracksMinimum ? 100u : 65535u);
                EXPECT_EQ(range.jpMax.*field, 900u);
            }
            Click(dialog, IDC_CAL_NEXT);
            EXPECT_EQ(dialog.step, c.after);
            if (c.centre != nullptr) {
                EXPECT_EQ(range.jpCenter.*c.centre, 700u);
            }
            Click(dialog, IDC_CAL_CANCEL);
        });
    }
}

// Back returns to the start of a group of steps, not always to the one just before: from Done to
// PovUp or to the first centring, and from the car's throttle to CarCentre. The captions, labels
// and the Back button must match the step it lands on.
TEST_F(CalibrationWizard, BackRestoresEachStepsDisplay) {
    Install(kAllAxes | JOY_HWS_HASPOV);
    CJoystickCalibrationDlg dialog(nullptr, theApp.workingContext[0]);
    RunModal(dialog, [&] {
        // Seven steps come before PovUp when all four extra axes are present: three for the stick
        // and one for each axis.
        for (int i = 0; i < 7; ++i) {
            Click(dialog, IDC_CAL_NEXT);
        }
        ASSERT_EQ(dialog.step, S::PovUp);
        Click(dialog, IDC_CAL_BACK);
        EXPECT_EQ(dialog.step, S::RightBrakeRange);
        EXPECT_TRUE(Enabled(dialog, IDC_CAL_RIGHT_BRAKE_LABEL));
        EXPECT_FALSE(Enabled(dialog, IDC_CAL_LEFT_BRAKE_LABEL));
        EXPECT_FALSE(Enabled(dialog, IDC_CAL_POV_LABEL));
        // pollFlags is updated when a sample is taken, so a tick has to pass before it reflects
        // the step returned to.
        AdvanceTime(50);
        EXPECT_EQ(dialog.pollFlags, 0x1a0u);
        for (int i = 0; i < 5; ++i) {
            Click(dialog, IDC_CAL_NEXT);
        }
        ASSERT_EQ(dialog.step, S::Done);
        Click(dialog, IDC_CAL_BACK);
        EXPECT_EQ(dialog.step, S::PovUp);
        EXPECT_EQ(Text(dialog, IDC_CAL_NEXT), "&Next >");
        Click(dialog, IDC_CAL_CANCEL);
    });

    Install(0);
    CJoystickCalibrationDlg stick(nullptr, theApp.workingContext[0]);
    RunModal(stick, [&] {
        // With no extra axes and no hat, the three stick steps lead straight to Done, and Back
        // from there starts the stick over at its centre.
        Click(stick, IDC_CAL_NEXT);
        Click(stick, IDC_CAL_NEXT);
        Click(stick, IDC_CAL_NEXT);
        ASSERT_EQ(stick.step, S::Done);
        EXPECT_FALSE(Enabled(stick, IDC_CAL_XY_LABEL));
        Click(stick, IDC_CAL_BACK);
        EXPECT_EQ(stick.step, S::StickCentre);
        EXPECT_FALSE(Enabled(stick, IDC_CAL_BACK));
        EXPECT_TRUE(Enabled(stick, IDC_CAL_XY_LABEL));
        Click(stick, IDC_CAL_CANCEL);
    });

    Install(JOY_HWS_ISCARCTRL | JOY_HWS_HASZ, JOY_HW_CUSTOM);
    CJoystickCalibrationDlg car(nullptr, theApp.workingContext[0]);
    RunModal(car, [&] {
        for (int i = 0; i < 3; ++i) {
            Click(car, IDC_CAL_NEXT);
        }
        ASSERT_EQ(car.step, S::ThrottleRange);
        EXPECT_TRUE(Enabled(car, IDC_CAL_THROTTLE_LABEL));
        Click(car, IDC_CAL_BACK);
        EXPECT_EQ(car.step, S::CarCentre);
        EXPECT_FALSE(Enabled(car, IDC_CAL_THROTTLE_LABEL));
        EXPECT_FALSE(Enabled(car, IDC_CAL_BACK));
        // rfind with position 0 can match only at the beginning, so this is a starts-with test on
        // the instruction.
        EXPECT_EQ(Text(car, IDC_CAL_INSTRUCTION).rfind("Make sure steering wheel is centered", 0),
                  0u);
        Click(car, IDC_CAL_CANCEL);
    });
}

TEST_F(CalibrationWizard, VendorTextsReplaceTheStepsAndModelsWithoutCalibrationSaySo) {
    // The two names differ only in case. The exact one is refused with a message, while the
    // lower-case one gets the normal wizard, so the comparison is case-sensitive.
    for (const char* name : {"Tide Racer", "tide racer"}) {
        SCOPED_TRACE(name);
        Install(0, JOY_HW_LASTENTRY,
                VendorType(
                    name, "\"OEMCal2\"=\"Swing it around.\"\n\"OEMCalWinCap\"=\"Wheel set-up\"\n"));
        // The list of message boxes keeps growing through the test, so the checks compare with the
        // count at the start of the iteration.
        const std::size_t boxesBefore = MessageBoxes().size();
        CJoystickCalibrationDlg dialog(nullptr, theApp.workingContext[0]);
        if (std::string(name) == "Tide Racer") {
            // Called directly because the dialog closes itself and there is no open window for
            // RunModal's steps to act on.
            EXPECT_EQ(dialog.DoModal(), 0) << "closed before any step";
            ASSERT_EQ(MessageBoxes().size(), boxesBefore + 1);
            EXPECT_EQ(MessageBoxes().back().text, "This device does not require calibration.");
            EXPECT_EQ(MessageBoxes().back().type & MB_ICONINFORMATION, MB_ICONINFORMATION);
            continue;
        }
        const INT_PTR result = RunModal(dialog, [&] {
            // OEMCalWinCap replaces the usual "Joystick 1 Calibration" title, just as OEMCal2
            // replaces the range step's instruction.
            EXPECT_EQ(dialog.GetWindowText(), "Wheel set-up");
            Click(dialog, IDC_CAL_NEXT);
            EXPECT_EQ(dialog.step, S::StickRange);
            EXPECT_EQ(Text(dialog, IDC_CAL_INSTRUCTION), "Swing it around.");
            Click(dialog, IDC_CAL_NEXT);
            EXPECT_EQ(dialog.step, S::StickRecentre);
            Click(dialog, IDC_CAL_CANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(MessageBoxes().size(), boxesBefore);
    }
}

TEST_F(CalibrationWizard, ClosingStopsSamplingAndEndsTheTimerPeriodExactlyOnce) {
    Install(0);
    // Begin and end calls are counted per resolution. With exactly one begin held by the test, the
    // two end calls at the bottom tell the failures apart: if the wizard ended its period twice
    // the first would fail, and if it never ended it the second would succeed.
    ASSERT_EQ(timeBeginPeriod(1), TIMERR_NOERROR);  // the test's own, ended below
    {
        // The inner block destroys the dialog before the periods are counted, so its destructor is
        // covered as well.
        CJoystickCalibrationDlg dialog(nullptr, theApp.workingContext[0]);
        RunModal(dialog, [&] {
            EXPECT_NE(dialog.sampler.TimerId(), 0u);
            Click(dialog, IDC_CAL_CANCEL);
        });
        EXPECT_EQ(dialog.sampler.TimerId(), 0u);
        EXPECT_EQ(dialog.pollingEnabled, 0);
        // A tick after closing reaches nothing.
        SetButtons(1);
        // The button is down, so a sample still arriving after the close would complete the centre
        // step, and the next check would see it.
        AdvanceTime(200);
        EXPECT_EQ(dialog.step, S::StickCentre);
    }
    EXPECT_EQ(timeEndPeriod(1), TIMERR_NOERROR) << "the wizard ended the test's period too";
    EXPECT_EQ(timeEndPeriod(1), TIMERR_NOCANDO) << "the wizard left its period begun";
}

// Covers the whole path from the controller list through the wizard to the driver: what is
// calibrated here has to change what a separately started program reads.
TEST_F(CalibrationWizard, ACalibrationFromTheListIsWhatAnotherProcessReadsAtOnce) {
    Install(kStickWithThrottle);
    EXPECT_EQ(OtherProcessReads(Axis::X, 1023), 65535) << "uncalibrated: the device's own range";
    CControllerListDlg list(nullptr);
    RunModal(list, [&] {
        // The click on Calibrate opens a second modal window, so the steps for that window are
        // handed over together with the click that opens it.
        InWindow(
            "Joystick 1 Calibration",
            [&](CWnd& window) {
                // Looks up the existing dialog object behind the window, because WalkPov checks
                // the step, which the generic window does not offer.
                auto* dialog =
                    dynamic_cast<CJoystickCalibrationDlg*>(CWnd::FromHandlePermanent(window));
                ASSERT_NE(dialog, nullptr);
                // Off-centre on purpose in Y: the device's own middle is near 512, so a centre of
                // 600 shows whether the stored calibration is used.
                MoveXY(512, 600);
                Confirm();
                MoveXY(0, 100);
                Confirm();
                MoveXY(1023, 1000);
                Confirm();
                Move(Axis::Z, 0);
                Move(Axis::Z, 1023);
                Confirm();
                WalkPov(*dialog);
                Click(*dialog, IDC_CAL_NEXT);
            },
            [&] { Click(list, IDC_CALIBRATE); });
        // The wizard has already been finished; this only closes the list so that RunModal can
        // return.
        Click(list, IDOK);
    });
    // X stored as 1 / 512 / 1023: the far low end lies beyond the cut and reads as the minimum.
    EXPECT_EQ(OtherProcessReads(Axis::X, 0), 0);
    EXPECT_EQ(OtherProcessReads(Axis::X, 1023), 65535);
    EXPECT_NEAR(OtherProcessReads(Axis::X, 512), 32767, 64);
    // With X running from 1 to 512 on its lower half, 256 lies at 255 / 511 of it, about 16351,
    // which is within the tolerance of a quarter of the scale.
    EXPECT_NEAR(OtherProcessReads(Axis::X, 256), 16384, 128);
    // Y captured 100 / 600 / 1000 and stored as 200 / 600 / 1000: unlike the device's own
    // range, it centres on 600, and the captured low end beyond the cut reads as the minimum.
    EXPECT_EQ(OtherProcessReads(Axis::Y, 100), 0);
    // 200 is the end of the cut range, since 600 - 400 = 200, so it already reads as the minimum.
    EXPECT_EQ(OtherProcessReads(Axis::Y, 200), 0);
    EXPECT_EQ(OtherProcessReads(Axis::Y, 1000), 65535);
    // On the device's own range, 600 would read about 38437, far outside the tolerance, so the
    // match depends on the stored centre.
    EXPECT_NEAR(OtherProcessReads(Axis::Y, 600), 32767, 64);
    // 400 is halfway between 200 and 600. Had the captured minimum 100 been kept, the reading
    // would be about 19660 instead.
    EXPECT_NEAR(OtherProcessReads(Axis::Y, 400), 16384, 128);
}
