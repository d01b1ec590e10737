// The Test command's routes: the vendor's COM panel, the test-panel library, the standard
// test dialog, and what each falls through to.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "applet/ControllerListDlg.h"
#include "applet/StickbayApp.h"
#include "applet/resources/AppletResources.h"
#include "platform/com/Com.h"
#include "platform/joystick/JoystickDriver.h"
#include "platform/joystick/SimulatedDeviceFile.h"
#include "platform/registry/RegFile.h"
#include "platform/ui/ResourceImages.h"
#include "platform/ui/testing/UiTest.h"
#include "shared/testpanel/JoystickTestDlg.h"
#include "shared/testpanel/TestPanelIds.h"
#include "tests/support/ProgramRun.h"

namespace {
// The index is zero-based, while a vendor panel is given the number plus one: index 2 appears as 3
// in the expected "com 3 ..." and "library 3 ..." lines.
constexpr int testedJoystick = 2;
constexpr const char* recordingClass = "{1F2E3D4C-5B6A-4978-8695-A4B3C2D1E0F9}";
// Registered classes whose object cannot be created: the server file is missing, it has no
// class-object entry, or it does not serve the class.
constexpr const char* missingServerClass = "{2A3B4C5D-6E7F-4081-92A3-B4C5D6E7F809}";
constexpr const char* noEntryClass = "{3B4C5D6E-7F80-4192-A3B4-C5D6E7F8091A}";
// Names the same library as recordingClass. That library loads and has a class-object entry, but
// answers a request for this class with CLASS_E_CLASSNOTAVAILABLE.
constexpr const char* unservedClass = "{4C5D6E7F-8091-42A3-B4C5-D6E7F8091A2B}";
// What the joystick's vendor name becomes once a recording panel has run. The panel writes 256 'R'
// bytes; the last place is needed for the terminator, so 255 remain.
const std::string filledName(255, 'R');

// The ASSERT macros return from the function they stand in, so this must stay a void function. A
// parse or apply error ends only this helper and marks the test failed; the caller carries on.
void ImportRegText(const std::string& text) {
    std::vector<RegFileOperation> operations;
    RegFileError error;
    ASSERT_TRUE(ParseRegFile(text, operations, error)) << error.line << ": " << error.reason;
    ASSERT_EQ(ApplyRegFile(operations, error), ERROR_SUCCESS) << error.reason;
}

// Gives the registry text for one COM class, with the library path as the key's default value (@).
// The path is pasted in unescaped, so it must contain no quote or backslash. The closing blank
// line lets several results be joined.
std::string InprocServer(const std::string& clsid, const std::string& server) {
    return "[HKEY_CLASSES_ROOT\\CLSID\\" + clsid + "\\InprocServer32]\n@=\"" + server + "\"\n\n";
}

bool Loaded(const char* library) {
    // RTLD_NOLOAD gives a handle only if the library is already in the process, but it still adds
    // a reference. Without the dlclose the check itself would keep the library loaded and make
    // later checks fail.
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

// Both vendor types; `clsid`, when not empty, is the test panel class of both.
std::string VendorTypes(const std::string& clsid) {
    const std::string oem =
        "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\MediaProperties\\"
        "PrivateProperties\\Joystick\\OEM\\";
    // A raw string, so its backslashes are single where those of `oem` are doubled. Both prefixes
    // keep their opening bracket and end in a backslash, ready for a type name and "]".
    const std::string devices =
        R"([HKEY_LOCAL_MACHINE\SOFTWARE\Brindlecraft\Stickbay\CurrentVersion\Devices\)";
    std::string text = "REGEDIT4\n\n" + oem +
                       "RecordingVendor]\n\"OEMData\"=hex:00,00,00,00,04,00,00,00\n"
                       "\"OEMName\"=\"Recording Vendor\"\n\n" +
                       oem +
                       "bc vortexline]\n\"OEMData\"=hex:00,00,00,00,04,00,00,00\n"
                       "\"OEMName\"=\"BC Vortexline\"\n\n";
    // The second type is registered in lower case, while the tests also ask for "BC Vortexline"
    // and "BC VortexLine", so the lookups have to ignore case.
    for (const char* type : {"RecordingVendor", "bc vortexline"}) {
        // A minus after the bracket deletes the key, and substr(1) drops the prefix's own bracket
        // to make room for it: "[-HKEY_LOCAL_MACHINE\...\RecordingVendor]". Deleting first clears
        // a TestPanelCLSID left by an earlier import in the same test; with an empty `clsid` the
        // deletion is all that happens.
        text.append("[-").append(devices.substr(1)).append(type).append("]\n\n");
        if (!clsid.empty()) {
            text.append(devices).append(type).append("]\n\"TestPanelCLSID\"=\"");
            text.append(clsid).append("\"\n\n");
        }
    }
    return text;
}

// Gives each test one simulated joystick, no record file and four registered classes, of which
// only recordingClass can be created. A test imports the registry text that ties a type to a
// class, sets the plug-in folder if the library route is wanted, and calls Test(), which reports
// what the panels recorded and which window came up.
class RunTestCommand : public UiTest {
protected:
    void SetUp() override {
        ::setenv("BRINDLECRAFT_EVDEV", "0", 1);
        UiTest::SetUp();
        // Restarted here and again in TearDown, so that joystick state held by the driver does not
        // pass from one test to the next. The environment variable above is set first so that it
        // is in place for the restart.
        RestartJoystickDriver();
        record = RuntimeFolder() + "/panel-calls";
        // The panels append to this file, so lines from an earlier run would be taken for new
        // calls. It does no harm if the file does not exist.
        std::remove(record.c_str());
        ::setenv("BC_PANEL_RECORD", record.c_str(), 1);
        ::unsetenv("BRINDLECRAFT_PLUGIN_PATH");
        joystick::DeviceState state;
        joystick::SetDeviceName(state, "Stick");
        state.Of(joystick::Axis::X) = {true, 0, 100, 50};
        state.Of(joystick::Axis::Y) = {true, 0, 100, 50};
        state.buttonCount = 4;
        // A fatal failure in SetUp makes gtest skip the test body. Without the device the Test
        // command opens nothing, and the tests' other expectations would only mislead.
        ASSERT_TRUE(joystick::SimulatedDeviceFile::Create(
            joystick::SimulatedDeviceFile::DefaultFolder(), testedJoystick, state));
        // Only the classes are registered here. Nothing leads to them until a test imports
        // VendorTypes() with one of their identifiers.
        ImportRegText("REGEDIT4\n\n" + InprocServer(recordingClass, BC_COM_PANEL) +
                      InprocServer(missingServerClass, RuntimeFolder() + "/no-such-panel.so") +
                      InprocServer(noEntryClass, BC_NO_EXPORT_PANEL) +
                      InprocServer(unservedClass, BC_COM_PANEL));
    }
    void TearDown() override {
        UiTest::TearDown();
        RestartJoystickDriver();
    }

    // The result of one Test() call. `calls` holds the recorded lines, empty when no recording
    // panel ran, and `oemName` is the joystick's name in the working context after the command
    // returned.
    struct Outcome {
        std::string calls;
        bool standardDialog = false;
        std::string oemName;
        std::string panelText;  // a sample panel's window
    };

    // Opens the controller list, makes the joystick a type, runs Test on it and closes the
    // standard test dialog if one opens.
    Outcome Test(DWORD type, const std::string& key) {
        Outcome outcome;
        CControllerListDlg list(nullptr);
        RunModal(list, [&] {
            list.selectedJoystick = testedJoystick;
            theApp.workingContext[testedJoystick].config.dwType = type;
            theApp.workingContext[testedJoystick].oemName = key;
            // Queued before RunTest, which does not return while its window is open. The timer
            // therefore fires in that window's own event loop and closes it; without it the test
            // would hang. If no window opens, neither branch matches and the outcome keeps its
            // defaults.
            QTimer::singleShot(0, [&] {
                if (activeTestDlg != nullptr) {
                    outcome.standardDialog = true;
                    activeTestDlg->EndDialog(IDOK);
                } else if (auto* box =
                               qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    outcome.panelText = box->text().toStdString();
                    box->done(QMessageBox::Ok);
                }
            });
            list.RunTest();
            outcome.oemName = theApp.workingContext[testedJoystick].oemName;
            list.EndDialog(IDOK);
        });
        // If no panel wrote anything the file does not exist; nothing is then copied into the
        // stream and `calls` is an empty string.
        std::ifstream in(record);
        std::stringstream calls;
        calls << in.rdbuf();
        outcome.calls = calls.str();
        return outcome;
    }

    // Path of the file the panels write to. They learn it from BC_PANEL_RECORD, so the two must
    // stay the same.
    std::string record;
};
}  // namespace

TEST_F(RunTestCommand, ComPanelGetsTheJoystickNumberAndTheNameComesBackBounded) {
    ImportRegText(VendorTypes(recordingClass));
    // Type 12 lets the vendor routes be tried, in contrast to the predefined type 3 used further
    // down.
    const Outcome outcome = Test(12, "RecordingVendor");
    EXPECT_EQ(outcome.calls, "com 3 RecordingVendor\n");
    EXPECT_FALSE(outcome.standardDialog);
    EXPECT_EQ(outcome.oemName, filledName) << "256 bytes written, 255 kept and terminated";
}

TEST_F(RunTestCommand, LibraryPanelServesVortexlineInAnyCase) {
    ::setenv("BRINDLECRAFT_PLUGIN_PATH", BC_LIBRARY_PANEL_FOLDER, 1);
    // With no class identifier the COM route has nothing to create, so a recorded call can only
    // come from the library.
    ImportRegText(VendorTypes(""));
    for (const char* key : {"bc vortexline", "BC VortexLine"}) {
        // Both spellings share one record file, and the comparison is with the whole file, so each
        // round has to start without it.
        std::remove(record.c_str());
        const Outcome outcome = Test(12, key);
        // The library is handed the name as the joystick has it, not as the registry spells it:
        // "BC VortexLine" arrives unchanged.
        EXPECT_EQ(outcome.calls, std::string("library 3 ") + key + "\n");
        EXPECT_FALSE(outcome.standardDialog);
        EXPECT_EQ(outcome.oemName, filledName);
    }
}

TEST_F(RunTestCommand, EveryFailureFallsThroughToTheNextRoute) {
    // One way for a route to fail. An empty `calls` also implies that the standard dialog opens
    // and the vendor name is left alone; otherwise no dialog opens and the name becomes
    // filledName.
    struct Case {
        const char* name;
        std::string clsid;
        const char* key;
        const char* pluginFolder;
        std::string calls;  // empty: the standard dialog opens
    };
    // Rows that break only the COM route use RecordingVendor, a model the library is not asked
    // about: the first row has the library folder set and still ends at the standard dialog. The
    // row with noEntryClass and "BC Vortexline" goes through both steps, from a failed COM
    // creation to a library call.
    const Case cases[] = {
        {"no class identifier, another model", "", "RecordingVendor", BC_LIBRARY_PANEL_FOLDER, ""},
        {"not a class identifier", "{not-a-class}", "RecordingVendor", nullptr, ""},
        {"a class nobody registered", "{00000000-1111-2222-3333-444444444444}", "RecordingVendor",
         nullptr, ""},
        {"the class's server is missing", missingServerClass, "RecordingVendor", nullptr, ""},
        {"the class's server has no class-object entry", noEntryClass, "RecordingVendor", nullptr,
         ""},
        {"the class's server does not serve it", unservedClass, "RecordingVendor", nullptr, ""},
        {"a class that cannot be created, then the library", noEntryClass, "BC Vortexline",
         BC_LIBRARY_PANEL_FOLDER, "library 3 BC Vortexline\n"},
        {"the library is missing", "", "BC Vortexline", nullptr, ""},
        {"the library lacks its export", "", "BC Vortexline", BC_NO_EXPORT_PANEL_FOLDER, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(record.c_str());
        if (c.pluginFolder != nullptr) {
            ::setenv("BRINDLECRAFT_PLUGIN_PATH", c.pluginFolder, 1);
        } else {
            ::unsetenv("BRINDLECRAFT_PLUGIN_PATH");
        }
        // Importing anew replaces the class of the previous row, or removes it when this row has
        // none.
        ImportRegText(VendorTypes(c.clsid));
        const Outcome outcome = Test(12, c.key);
        EXPECT_EQ(outcome.calls, c.calls);
        EXPECT_EQ(outcome.standardDialog, c.calls.empty());
        EXPECT_EQ(outcome.oemName, c.calls.empty() ? std::string(c.key) : filledName);
        // CoInitialize returns S_OK only for the first initialisation on a thread and S_FALSE when
        // one is still outstanding, so this detects a missing CoUninitialize. This call succeeds
        // too and has to be balanced.
        EXPECT_EQ(CoInitialize(nullptr), S_OK) << "COM was left initialised";
        CoUninitialize();
        // A route has to release its library after success as well as failure; a leaked handle in
        // one row would show here.
        for (const char* library : {BC_COM_PANEL, BC_NO_EXPORT_PANEL, BC_LIBRARY_PANEL}) {
            EXPECT_FALSE(Loaded(library)) << library << " stayed loaded";
        }
    }
}

TEST_F(RunTestCommand, ComAlreadyInitialisedOnTheThreadSkipsTheComRoute) {
    ImportRegText(VendorTypes(recordingClass));
    // From here on a further CoInitialize on this thread returns S_FALSE. The class is registered
    // and could be created, yet the expected result is the standard dialog, since the type is not
    // one the library serves.
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    const Outcome outcome = Test(12, "RecordingVendor");
    EXPECT_EQ(outcome.calls, "");
    EXPECT_TRUE(outcome.standardDialog);
    CoUninitialize();
    // The test's own initialisation has just been undone. S_OK therefore means the count is back
    // to zero; an extra one left by the route would give S_FALSE.
    EXPECT_EQ(CoInitialize(nullptr), S_OK) << "the route left the thread's count as it was";
    CoUninitialize();
}

TEST_F(RunTestCommand, PredefinedTypeNeverAsksAVendorRoute) {
    ::setenv("BRINDLECRAFT_PLUGIN_PATH", BC_LIBRARY_PANEL_FOLDER, 1);
    // Both vendor routes are made ready, so only the joystick's type can be the reason they are
    // passed over.
    ImportRegText(VendorTypes(recordingClass));
    for (const char* key : {"BC Vortexline", "RecordingVendor"}) {
        const Outcome outcome = Test(3, key);
        EXPECT_EQ(outcome.calls, "") << key;
        EXPECT_TRUE(outcome.standardDialog) << key;
    }
}

TEST_F(RunTestCommand, JoystickThatDoesNotAnswerDoesNothing) {
    ImportRegText(VendorTypes(recordingClass));
    // Takes away the device that SetUp created. The class can still be created, so the absence of
    // both a panel and a dialog comes from the joystick alone.
    ASSERT_TRUE(joystick::SimulatedDeviceFile::Remove(
        joystick::SimulatedDeviceFile::DefaultFolder(), testedJoystick));
    const Outcome outcome = Test(12, "RecordingVendor");
    EXPECT_EQ(outcome.calls, "");
    EXPECT_FALSE(outcome.standardDialog);
}

TEST_F(RunTestCommand, ShippedSampleComPanelOpensOnceInstalledAndNotOnceRemoved) {
    ::setenv("BRINDLECRAFT_PLUGIN_PATH", BC_SAMPLE_PANEL_FOLDER, 1);
    // The registry text comes from the sample's own file, so a wrong path or key in what is
    // shipped fails here.
    std::ifstream install(BC_SAMPLES "/sample-com-panel.reg");
    std::stringstream text;
    text << install.rdbuf();
    ImportRegText(text.str());
    // The sample writes no record file but shows a message box; Test() copies the box's text into
    // panelText and then closes it.
    Outcome outcome = Test(12, "BrindlecraftSamplePad");
    EXPECT_EQ(outcome.panelText, "Joystick 3, controller type \"BrindlecraftSamplePad\".");
    EXPECT_FALSE(outcome.standardDialog);

    std::ifstream remove(BC_SAMPLES "/sample-com-panel-remove.reg");
    std::stringstream removal;
    removal << remove.rdbuf();
    ImportRegText(removal.str());
    // The plug-in folder is still set and the panel library still there. Only the registry entries
    // have gone, and that alone must bring back the standard dialog.
    outcome = Test(12, "BrindlecraftSamplePad");
    EXPECT_EQ(outcome.panelText, "");
    EXPECT_TRUE(outcome.standardDialog);
}

TEST_F(RunTestCommand, TestPanelFollowsAJoystickThatAnotherProcessMovesUnplugsAndPlugsIn) {
    // The dialog's sampling then moves only when AdvanceTime is called, so each step sees a known
    // number of samples.
    UseManualClock();
    std::ifstream demo(DEMO_REG_PATH);
    std::stringstream demoText;
    demoText << demo.rdbuf();
    ImportRegText(demoText.str());  // joystick 1: X, Y, throttle, rudder, hat, 4 buttons
    // Runs the simulator as a separate process, so changes reach the dialog from outside this
    // program. A failing command is reported by its first word and does not stop the test.
    auto joysim = [](const std::vector<std::string>& words) {
        std::vector<std::string> args{JOYSIM_PATH};
        args.insert(args.end(), words.begin(), words.end());
        const ProgramRun run = RunProgram(args, {}, RuntimeFolder() + "/joysim");
        EXPECT_EQ(run.exitCode, 0) << words.front() << ": " << run.err;
    };
    const std::vector<std::string> plugIn{"add",       "0", "--axes", "X,Y,Z,R",
                                          "--buttons", "4", "--hat"};
    // The joystick must be there before the command runs, because one that does not answer opens
    // no dialog. The same words plug it in again in the last step.
    joysim(plugIn);

    // The crosshair's last pixel: the centre correction of the demo calibration shows a full
    // deflection as 65534 of 65535.
    constexpr int farEdge = 68;
    struct Shown {
        POINT crosshair;
        DWORD throttle, rudder;
        UINT pov;
        // Counted from 0, while the simulator counts buttons from 1: "press 0 2" lights slot 1.
        int pressedSlot;  // -1: none
    };
    struct Step {
        const char* what;
        std::vector<std::vector<std::string>> commands;
        Shown shown;
    };
    // The steps build on each other and cannot be reordered. The second repeats the first one's
    // expected values because an unplugged joystick must leave the display as it was; the third
    // expects no pressed button, since the press went with the removed device.
    const Step steps[] = {
        {"moved",
         {{"set", "0", "X=65535", "Y=0", "Z=0", "R=65535"},
          {"hat", "0", "right"},
          {"press", "0", "2"}},
         {{farEdge, 0}, 0, 65535, IDI_POV_RIGHT, 1}},
        {"unplugged: as it was", {{"remove", "0"}}, {{farEdge, 0}, 0, 65535, IDI_POV_RIGHT, 1}},
        {"plugged in again",
         {plugIn, {"set", "0", "X=0", "Y=65535", "Z=65535", "R=0"}, {"hat", "0", "up"}},
         {{0, farEdge}, 65535, 0, IDI_POV_FORWARD, -1}},
    };
    // Set inside the timer's callback and checked after the list closes. Otherwise a command that
    // opened nothing would skip the steps and pass.
    bool opened = false;
    CControllerListDlg list(nullptr);
    RunModal(list, [&] {
        list.selectedJoystick = 0;
        QTimer::singleShot(0, [&] {
            CJoystickTestDlg* dialog = activeTestDlg;
            opened = dialog != nullptr;
            if (!opened) {
                return;
            }
            EXPECT_FALSE(ControlWidget(*dialog, IDC_TEST_SELECT_LABEL)->isVisible());
            for (const Step& step : steps) {
                SCOPED_TRACE(step.what);
                for (const std::vector<std::string>& command : step.commands) {
                    joysim(command);
                }
                AdvanceTime(50);  // two samples: what one shows, the next keeps
                AdvanceTime(50);
                const POINT crosshair = dialog->xyCanvas->GetCrosshairPixel();
                EXPECT_EQ(crosshair.x, step.shown.crosshair.x);
                EXPECT_EQ(crosshair.y, step.shown.crosshair.y);
                EXPECT_EQ(dialog->throttleBar->GetValue(), step.shown.throttle);
                EXPECT_EQ(dialog->rudderBar->GetValue(), step.shown.rudder);
                // Icons and bitmaps are compared by handle, not by picture. This relies on
                // LoadIconA giving the same handle each time for the same module and identifier.
                EXPECT_EQ(dialog->povIndicator.GetIcon(),
                          LoadIconA(&AppletResourceModule(), step.shown.pov));
                for (int slot = 0; slot < 4; ++slot) {
                    EXPECT_EQ(dialog->buttonIndicators[static_cast<std::size_t>(slot)].GetBitmap(),
                              slot == step.shown.pressedSlot
                                  ? dialog->pressedBitmap.GetSafeHandle()
                                  : dialog->releasedBitmap.GetSafeHandle())
                        << slot;
                }
            }
            dialog->EndDialog(IDOK);
        });
        list.RunTest();
        list.EndDialog(IDOK);
    });
    EXPECT_TRUE(opened) << "Test opened no test panel";
}
