// The test dialog on the manual clock against simulated joysticks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "applet/resources/AppletResources.h"
#include "platform/joystick/JoystickDriver.h"
#include "platform/joystick/SimulatedDeviceFile.h"
#include "platform/registry/RegFile.h"
#include "platform/timer/Timer.h"
#include "platform/timer/TimerService.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/ResourceImages.h"
#include "platform/ui/testing/UiTest.h"
#include "shared/model/ContextInfo.h"
#include "shared/model/OEMTypeList.h"
#include "shared/testpanel/JoystickTestDlg.h"
#include "shared/testpanel/TestPanelIds.h"

using joystick::Axis;
using joystick::DeviceState;
using joystick::SimulatedDeviceFile;

namespace {
// Joystick ids count from zero, so id 2 appears as "Joystick 3" in the dialog's caption.
constexpr UINT joystickId = 2;
// The optional axes a test can grant the dialog. X and Y need no flag here, and the POV hat has
// its own, which this set leaves out.
constexpr DWORD allAxes = JOY_HWS_HASZ | JOY_HWS_HASR | JOY_HWS_HASU | JOY_HWS_HASV;

// Parses the whole text before applying any of it. A failed ASSERT leaves only this helper, so the
// calling test carries on with its next statement.
void ImportRegText(const std::string& text) {
    std::vector<RegFileOperation> operations;
    RegFileError error;
    ASSERT_TRUE(ParseRegFile(text, operations, error)) << error.line << ": " << error.reason;
    ASSERT_EQ(ApplyRegFile(operations, error), ERROR_SUCCESS) << error.reason;
}

// Builds a joystick with all six axes resting at 32767 in a range of 0 to 65535, and with a hat.
// What the dialog shows of them still depends on the hardware flags given to Open.
DeviceState Stick(std::uint32_t buttons) {
    DeviceState state;
    joystick::SetDeviceName(state, "Test stick");
    for (Axis axis : {Axis::X, Axis::Y, Axis::Z, Axis::R, Axis::U, Axis::V}) {
        state.Of(axis) = {true, 0, 65535, 32767};
    }
    state.buttonCount = buttons;
    state.hasHat = true;
    return state;
}

// Drives the real dialog from a simulated device: Plug creates the device, Open runs the dialog
// over it, Change edits the device while the dialog is open, and Sample lets the dialog read it. A
// change therefore shows only after a Sample, so the order of these calls matters in each test.
class TestDialog : public UiTest {
protected:
    void SetUp() override {
        ::setenv("BRINDLECRAFT_EVDEV", "0", 1);
        UiTest::SetUp();
        RestartJoystickDriver();
        UseManualClock();
    }
    void TearDown() override {
        UiTest::TearDown();
        RestartJoystickDriver();
    }

    void Plug(const DeviceState& state) {
        ASSERT_TRUE(
            SimulatedDeviceFile::Create(SimulatedDeviceFile::DefaultFolder(), joystickId, state));
    }
    // Opens the device for writing afresh on each call and edits the stored state, so fields that
    // `change` leaves alone keep their values from earlier calls.
    void Change(const std::function<void(DeviceState&)>& change) {
        auto file = SimulatedDeviceFile::Open(SimulatedDeviceFile::DefaultFolder(), joystickId,
                                              SimulatedDeviceFile::Access::Write);
        ASSERT_TRUE(file.has_value());
        ASSERT_TRUE(file->Update(change));
    }

    // Opens the dialog on a joystick with these hardware flags and buttons, runs `step` while
    // it is open, and closes it with OK.
    void Open(DWORD flags, DWORD buttons, const std::function<void(CJoystickTestDlg&)>& step,
              BOOL keystrokes = FALSE, INT_PTR closeWith = IDOK) {
        CContextInfo joystick(ModelSettings{Deliverable::Applet, &typeList});
        joystick.SetJoystickId(static_cast<int>(joystickId));
        // These describe the joystick to the dialog separately from the plugged device. The two
        // may disagree, which lets a test give the device an axis that the dialog is told is
        // missing.
        joystick.config.hws.dwFlags = flags;
        joystick.config.hws.dwNumButtons = buttons;
        joystick.config.dwType = 12;
        joystick.oemName = vendorKey;
        joystick.generatesKeystrokes = keystrokes;
        CJoystickTestDlg dialog(nullptr, joystick,
                                {{Deliverable::Applet, &typeList}, &AppletResourceModule()});
        const INT_PTR result = RunModal(dialog, [&] {
            step(dialog);
            // With any other `closeWith`, the step has to close the dialog itself, and the result
            // is then checked against that value.
            if (closeWith == IDOK) {
                Click(dialog, IDOK);
            }
        });
        EXPECT_EQ(result, closeWith);
    }

    // Lets one sample fall due and be taken. Advancing the TimerService clock directly, as the
    // last test does, leaves the posted request undelivered.
    void Sample() { AdvanceTime(50); }

    // Slots run from 0 to 7 on every page. The tests compare the returned handle with the handles
    // of the dialog's own bitmaps, not the pixels.
    HBITMAP Indicator(CJoystickTestDlg& dialog, int slot) {
        return dialog.buttonIndicators[static_cast<std::size_t>(slot)].GetBitmap();
    }
    bool Visible(CJoystickTestDlg& dialog, int id) {
        return ControlWidget(dialog, id) != nullptr && ControlWidget(dialog, id)->isVisible();
    }
    bool Enabled(CJoystickTestDlg& dialog, int id) {
        // A control that does not exist counts as disabled, so a test that expects a grey control
        // should check Visible as well.
        return ControlWidget(dialog, id) != nullptr && ControlWidget(dialog, id)->isEnabled();
    }
    // Comparing icons by handle relies on LoadIconA giving the same handle each time it is asked
    // for the same id.
    HICON Icon(UINT id) { return LoadIconA(&AppletResourceModule(), id); }

    // The context and the dialog both receive a pointer to this list, so it has to outlive every
    // dialog a test opens.
    COEMTypeList typeList{Deliverable::Applet};
    std::string vendorKey;
};

TEST_F(TestDialog, ButtonPages) {
    struct Case {
        DWORD buttons;
        bool pageControls;
    };
    // A page has eight slots: 8 buttons still fit on one page and need no page controls, while 12
    // need a second. With no buttons, all eight slots are unavailable and the group is disabled.
    for (const Case c : {Case{0, false}, Case{8, false}, Case{12, true}, Case{32, true}}) {
        SCOPED_TRACE(c.buttons);
        Plug(Stick(c.buttons));
        Open(0, c.buttons, [&](CJoystickTestDlg& dialog) {
            Sample();
            EXPECT_EQ(Enabled(dialog, IDC_TEST_BUTTON_GROUP), c.buttons > 0);
            for (int id : {IDC_TEST_PREV_PAGE, IDC_TEST_NEXT_PAGE, IDC_TEST_SELECT_LABEL}) {
                EXPECT_EQ(Visible(dialog, id), c.pageControls) << id;
            }
            for (int slot = 0; slot < 8; ++slot) {
                const bool exists = static_cast<DWORD>(slot) < c.buttons;
                EXPECT_EQ(Indicator(dialog, slot), exists
                                                       ? dialog.releasedBitmap.GetSafeHandle()
                                                       : dialog.unavailableBitmap.GetSafeHandle())
                    << slot;
                EXPECT_EQ(Enabled(dialog, IDC_TEST_NUMBER_FIRST + slot), exists) << slot;
            }
        });
    }
}

TEST_F(TestDialog, TwelveButtonsAcrossPagesWithLimitsAtBothEnds) {
    Plug(Stick(12));
    Open(0, 12, [&](CJoystickTestDlg& dialog) {
        Change([](DeviceState& s) { s.buttons = 1u << 9; });  // button 10
        Click(dialog, IDC_TEST_PREV_PAGE);
        Sample();
        EXPECT_EQ(dialog.buttonPage, 0) << "no page before the first";
        EXPECT_EQ(dialog.GetDlgItemText(IDC_TEST_NUMBER_FIRST), "1");

        Click(dialog, IDC_TEST_NEXT_PAGE);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_TEST_NUMBER_FIRST), "1") << "shown at the next sample";
        Sample();
        Sample();
        for (int slot = 0; slot < 8; ++slot) {
            EXPECT_EQ(dialog.GetDlgItemText(IDC_TEST_NUMBER_FIRST + slot),
                      std::to_string(9 + slot));
            // The second page numbers its slots 9 to 16, but only 9 to 12 exist on a twelve-button
            // joystick, so slots 0 to 3 are enabled and 4 to 7 are not.
            EXPECT_EQ(Enabled(dialog, IDC_TEST_NUMBER_FIRST + slot), slot < 4) << slot;
            // Screen readers call each light after the number under it.
            EXPECT_EQ(GetAccessibleName(dialog.buttonIndicators[static_cast<std::size_t>(slot)]),
                      "Button " + std::to_string(9 + slot));
        }
        // Button 10 is bit 9: 9 / 8 gives page 1 and 9 % 8 gives slot 1.
        EXPECT_EQ(Indicator(dialog, 1), dialog.pressedBitmap.GetSafeHandle()) << "button 10";
        EXPECT_EQ(Indicator(dialog, 0), dialog.releasedBitmap.GetSafeHandle());
        EXPECT_EQ(Indicator(dialog, 4), dialog.unavailableBitmap.GetSafeHandle());

        // From page 1, four clicks would lead to page 5, but the page stops at 3. The limit is the
        // same whatever the button count: page 3 stands for buttons 25 to 32, none of which this
        // joystick has.
        for (int click = 0; click < 4; ++click) {
            Click(dialog, IDC_TEST_NEXT_PAGE);
        }
        Sample();
        EXPECT_EQ(dialog.buttonPage, 3) << "no page after the fourth";
        for (int slot = 0; slot < 8; ++slot) {
            EXPECT_EQ(Indicator(dialog, slot), dialog.unavailableBitmap.GetSafeHandle());
        }
    });
}

TEST_F(TestDialog, ThirtySecondButtonLightsTheLastSlotOfTheLastPage) {
    Plug(Stick(32));
    Open(0, 32, [&](CJoystickTestDlg& dialog) {
        // The top bit, 31, is button 32: 31 / 8 gives page 3 and 31 % 8 gives slot 7.
        Change([](DeviceState& s) { s.buttons = 0x80000000u; });
        // The clicks add up without a sample between them, so three of them lead from page 0 to
        // page 3.
        for (int click = 0; click < 3; ++click) {
            Click(dialog, IDC_TEST_NEXT_PAGE);
        }
        Sample();
        Sample();
        EXPECT_EQ(dialog.GetDlgItemText(IDC_TEST_NUMBER_FIRST + 7), "32");
        EXPECT_EQ(Indicator(dialog, 7), dialog.pressedBitmap.GetSafeHandle());
        EXPECT_EQ(Indicator(dialog, 6), dialog.releasedBitmap.GetSafeHandle());
    });
}

TEST_F(TestDialog, ButtonLightsFollowPressesAndReleasesAcrossPages) {
    Plug(Stick(12));
    Open(0, 12, [&](CJoystickTestDlg& dialog) {
        // Each step holds these buttons, turns the pages, samples twice (a page turn shows at
        // the first sample, the buttons of the new page at the second) and expects the
        // lights of the page's slots: 'p' pressed, 'r' released, 'u' no such button.
        struct Step {
            std::uint32_t held;
            int pageTurn;  // +1 next, -1 previous, 0 none
            const char* lights;
        };
        // The steps share one open dialog, so the page carries over from one to the next. In the
        // first, bits 0 and 2 light slots 0 and 2; in the third, bit 9 lights slot 1 of the second
        // page while bit 2 belongs to the page no longer shown.
        const Step steps[] = {
            {0b101, 0, "prprrrrr"},
            {0b100, 0, "rrprrrrr"},             // button 1 let go, button 3 still held
            {0b100 | 1u << 9, +1, "rprruuuu"},  // button 10 on the second page; 11 is not held
            {0b100 | 1u << 9, -1, "rrprrrrr"},  // back: button 3 lights again
            {0, 0, "rrrrrrrr"},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.lights);
            Change([&](DeviceState& s) { s.buttons = step.held; });
            if (step.pageTurn != 0) {
                Click(dialog, step.pageTurn > 0 ? IDC_TEST_NEXT_PAGE : IDC_TEST_PREV_PAGE);
            }
            Sample();
            Sample();
            for (int slot = 0; slot < 8; ++slot) {
                const char shown = step.lights[slot];
                const HBITMAP expected = shown == 'p'   ? dialog.pressedBitmap.GetSafeHandle()
                                         : shown == 'r' ? dialog.releasedBitmap.GetSafeHandle()
                                                        : dialog.unavailableBitmap.GetSafeHandle();
                EXPECT_EQ(Indicator(dialog, slot), expected) << "slot " << slot;
            }
        }
    });
}

TEST_F(TestDialog, PovIndicatorFollowsTheFourDirectionsAndCentre) {
    Plug(Stick(4));
    Open(JOY_HWS_HASPOV, 4, [&](CJoystickTestDlg& dialog) {
        // Until the first sample the indicator shows the inactive icon, even though this joystick
        // has a hat.
        EXPECT_EQ(dialog.povIndicator.GetIcon(), Icon(IDI_POV_INACTIVE));
        struct Step {
            DWORD pov;
            UINT icon;
        };
        // The driver reports a diagonal hat as the nearest of the four directions.
        const Step steps[] = {
            {JOY_POVCENTERED, IDI_POV_CENTRED},
            {0, IDI_POV_FORWARD},
            {9000, IDI_POV_RIGHT},
            {18000, IDI_POV_BACKWARD},
            {27000, IDI_POV_LEFT},
            {JOY_POVCENTERED, IDI_POV_CENTRED},
            {13500, IDI_POV_BACKWARD},
        };
        // The last step, 13500, lies exactly halfway between right (9000) and backward (18000),
        // and backward is expected to win.
        for (const Step step : steps) {
            Change([&](DeviceState& s) { s.pov = step.pov; });
            Sample();
            EXPECT_EQ(dialog.povIndicator.GetIcon(), Icon(step.icon)) << step.pov;
        }
        // A reading between the directions leaves the indicator as it was.
        dialog.ShowPov(4500);
        // ShowPov is called directly because the driver would have turned 4500 into one of the
        // four directions before the dialog saw it.
        EXPECT_EQ(dialog.povIndicator.GetIcon(), Icon(IDI_POV_BACKWARD));
        EXPECT_TRUE(Enabled(dialog, IDC_TEST_POV_LABEL));
    });
}

TEST_F(TestDialog, MissingAxesKeepInactiveBarsAndGreyLabels) {
    Plug(Stick(4));
    Open(JOY_HWS_HASZ, 4, [&](CJoystickTestDlg& dialog) {
        // The device does have a rudder and a hat, and both move here, but the dialog was told
        // only of Z. Just the throttle may follow.
        Change([](DeviceState& s) {
            s.Of(Axis::Z).value = 0;
            s.Of(Axis::R).value = 0;
            s.pov = 9000;
        });
        Sample();
        EXPECT_EQ(dialog.throttleBar->GetValue(), 0u);
        // 65535 is what a bar holds before it has been given a reading; the device's rudder is at
        // 0 by now.
        EXPECT_EQ(dialog.rudderBar->GetValue(), 65535u) << "a missing axis never moves";
        EXPECT_TRUE(Enabled(dialog, IDC_TEST_THROTTLE_LABEL));
        for (int id : {IDC_TEST_RUDDER_LABEL, IDC_TEST_LEFT_BRAKE_LABEL, IDC_TEST_RIGHT_BRAKE_LABEL,
                       IDC_TEST_POV_LABEL}) {
            // Checked as well because Enabled is also false for a control that is not there at
            // all.
            EXPECT_TRUE(Visible(dialog, id)) << id;
            EXPECT_FALSE(Enabled(dialog, id)) << id;
        }
        EXPECT_EQ(dialog.povIndicator.GetIcon(), Icon(IDI_POV_INACTIVE)) << "no POV";
    });
}

TEST_F(TestDialog, CentreCorrection) {
    struct Case {
        DWORD minimum, centre, maximum;
        DWORD reading, shown;
    };
    // The reading that matches the calibrated centre of the first case. Fed back through
    // CentredPosition, it has to land on 32767, which is half of 65535 rounded down.
    const DWORD centre = CJoystickTestDlg::CentreReading(65535, 100, 500, 1000);
    const Case cases[] = {
        {100, 500, 1000, centre, 32767},
        {100, 500, 1000, 0, 0},
        {100, 500, 1000, 65535, 65534},
        {100, 500, 101, 12345, 12345},  // less than two of travel: no correction
        {0, 0, 0, 777, 777},
    };
    // With a usable calibration, the readings 0, centre and 65535 become 0, 32767 and 65534, the
    // last being twice 32767. The final two rows have a travel of 1 and 0, so their readings come
    // back unchanged.
    for (const Case& c : cases) {
        const DWORD reading =
            CJoystickTestDlg::CentreReading(65535, c.minimum, c.centre, c.maximum);
        EXPECT_EQ(CJoystickTestDlg::CentredPosition(c.reading, 65535, reading), c.shown)
            << c.minimum << " " << c.centre << " " << c.maximum << " reading " << c.reading;
    }
    // Here the centre equals the maximum of 1000, so there is no range above it to scale by, and a
    // reading beyond the maximum yields the maximum.
    EXPECT_EQ(CJoystickTestDlg::CentredPosition(65535, 1000, 1000), 1000u)
        << "a centre at the maximum does not divide by zero";
}

TEST_F(TestDialog, UnpluggingFreezesAndPluggingResumes) {
    Plug(Stick(4));
    Open(allAxes, 4, [&](CJoystickTestDlg& dialog) {
        Change([](DeviceState& s) { s.Of(Axis::X).value = 65535; });
        Sample();
        // X at 65535 puts the crosshair at pixel 69, and X at 0 puts it at pixel 0.
        EXPECT_EQ(dialog.xyCanvas->GetCrosshairPixel().x, 69);
        EXPECT_EQ(dialog.throttleBar->GetValue(), 32767u);

        // The axes move in the same change that unplugs the device, so a dialog that went on
        // reading would show 0 instead of the old positions.
        Change([](DeviceState& s) {
            s.plugged = false;
            s.Of(Axis::X).value = 0;
            s.Of(Axis::Z).value = 0;
        });
        Sample();
        Sample();
        EXPECT_EQ(dialog.xyCanvas->GetCrosshairPixel().x, 69) << "frozen";
        EXPECT_EQ(dialog.throttleBar->GetValue(), 32767u) << "frozen";

        // Only the plug state changes: X and Z are still at 0 from the change before, and that is
        // what the resumed samples show.
        Change([](DeviceState& s) { s.plugged = true; });
        Sample();
        EXPECT_EQ(dialog.xyCanvas->GetCrosshairPixel().x, 0) << "resumed";
        EXPECT_EQ(dialog.throttleBar->GetValue(), 0u);
    });
}

TEST_F(TestDialog, KeystrokeDisplayHasTheFocusOnlyForKeystrokeControllers) {
    Plug(Stick(4));
    for (const BOOL keystrokes : {TRUE, FALSE}) {
        Open(
            0, 4,
            [&](CJoystickTestDlg& dialog) {
                ProcessEvents();
                // The display replaces the hidden placeholder of the same number.
                QWidget* edit = dialog.keystrokeEdit.GetWidget();
                ASSERT_NE(edit, nullptr);
                EXPECT_TRUE(edit->isVisible());
                EXPECT_EQ(edit->isEnabled(), keystrokes != FALSE);
                EXPECT_EQ(Enabled(dialog, IDC_TEST_KEYSTROKE_LABEL), keystrokes != FALSE);
                // focusWidget gives the child that holds the focus within its window, so the check
                // does not depend on the window being the active one.
                EXPECT_EQ(dialog.GetWidget()->focusWidget() == edit, keystrokes != FALSE);
                // Hiding and showing a window can move the focus, so both kinds of controller are
                // checked again afterwards.
                dialog.ShowWindow(SW_HIDE);
                dialog.ShowWindow(SW_SHOW);
                ProcessEvents();
                EXPECT_EQ(dialog.GetWidget()->focusWidget() == edit, keystrokes != FALSE)
                    << "also after showing again";
            },
            keystrokes);
    }
}

TEST_F(TestDialog, CaptionAndVendorTexts) {
    const std::string type =
        "REGEDIT4\n\n"
        "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\MediaProperties\\"
        "PrivateProperties\\Joystick\\OEM\\BrindlecraftTester]\n"
        "\"OEMData\"=hex:00,00,00,00,04,00,00,00\n"
        "\"OEMName\"=\"Brindlecraft Tester\"\n"
        "\"OEMXYLabel\"=\"Stick\"\n"
        "\"OEMTestButtonCap\"=\"Triggers\"\n"
        "\"OEMTestWinCap\"=\"\"\n";
    // The import has to come before Load, and both before Open, for the dialog to find the
    // vendor's texts under `vendorKey`.
    ImportRegText(type);
    typeList.Load();
    vendorKey = "BrindlecraftTester";
    Plug(Stick(4));
    Open(0, 4, [&](CJoystickTestDlg& dialog) {
        // The number is the joystick id plus one, 2 + 1 = 3.
        EXPECT_EQ(dialog.GetWindowText(), "Joystick 3 Test") << "an empty vendor caption";
        EXPECT_EQ(dialog.GetDlgItemText(IDC_TEST_PRODUCT_NAME), "Brindlecraft Tester");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_TEST_XY_LABEL), "Stick");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_TEST_BUTTON_GROUP), "Triggers");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_TEST_THROTTLE_LABEL), "Throttle") << "template's";
        // Screen readers call each canvas what the label under it says, the vendor's included.
        EXPECT_EQ(GetAccessibleName(*dialog.xyCanvas), "Stick");
        EXPECT_EQ(GetAccessibleName(*dialog.throttleBar), "Throttle");
        EXPECT_EQ(GetAccessibleName(*dialog.rightBrakeBar), "R Brake");
    });

    // Cuts the text just before its last value and appends a caption that is not empty; the other
    // vendor values are imported again unchanged.
    ImportRegText(type.substr(0, type.rfind("\"OEMTestWinCap")) +
                  "\"OEMTestWinCap\"=\"Tester check\"\n");
    // The list still holds what the first import gave it, so it is cleared and read again before
    // the next dialog opens.
    typeList.Clear();
    typeList.Load();
    Open(0, 4,
         [&](CJoystickTestDlg& dialog) { EXPECT_EQ(dialog.GetWindowText(), "Tester check"); });
}

TEST_F(TestDialog, ClosingWhileASampleIsDueDoesNothingAndEndsThePeriodOnce) {
    Plug(Stick(4));
    UINT resolution = 0;
    Open(
        allAxes, 4,
        [&](CJoystickTestDlg& dialog) {
            // Kept for the check after the dialog has closed, when the period should already have
            // ended.
            resolution = dialog.sampler.Resolution();
            // The tick posts its request; the dialog closes before the request is delivered.
            TimerService::Instance().AdvanceManualClock(50);
            // Z moves after the tick, so a late sample would be visible as a throttle at 0.
            Change([](DeviceState& s) { s.Of(Axis::Z).value = 0; });
            // SendMessage handles the cancel before it returns, so the posted sample request is
            // still waiting when the dialog closes.
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            EXPECT_EQ(dialog.sampler.TimerId(), 0u);
            // Delivers the waiting request while the dialog object still exists but has already
            // stopped its timer.
            ProcessEvents();
            // No sample was taken in this test, so the bar must still hold its starting value.
            EXPECT_EQ(dialog.throttleBar->GetValue(), 65535u) << "the late request sampled";
        },
        FALSE, IDCANCEL);
    // Makes sure the step ran and a period was in use; otherwise the next check would prove
    // nothing.
    ASSERT_NE(resolution, 0u);
    // Ending a period that is not open gives TIMERR_NOCANDO. Success here would mean the dialog
    // had left its period open.
    EXPECT_EQ(timeEndPeriod(resolution), TIMERR_NOCANDO) << "the period was ended, exactly once";
}
}  // namespace
