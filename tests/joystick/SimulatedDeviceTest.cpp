// Simulated devices moved by another process (joysim), as the applet sees them while a
// developer drives them from a shell.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

#include "platform/joystick/Joystick.h"
#include "platform/joystick/SimulatedDeviceFile.h"
#include "tests/joystick/DriverFixture.h"
#include "tests/support/ProgramRun.h"

namespace joystick {
namespace {

// The structure comes back even when the call fails, so callers look at result before they trust a
// field. dwSize has to be filled in before the call, because joyGetPosEx reads it to learn which
// structure it was given.
JOYINFOEX Read(UINT id, DWORD flags, MMRESULT& result) {
    JOYINFOEX info{};
    info.dwSize = sizeof info;
    info.dwFlags = flags;
    result = joyGetPosEx(id, &info);
    return info;
}

using SimulatedDevice = DriverFixture;

TEST_F(SimulatedDevice, MovedFromAnotherProcess) {
    ASSERT_EQ(Joysim({"add", "4", "--name", "Shell Stick", "--axes", "X,Y,R", "--buttons", "6",
                      "--hat", "--range", "-100:100"}),
              0);
    MMRESULT result = 0;
    JOYINFOEX info = Read(4, JOY_RETURNALL | JOY_RETURNRAWDATA, result);
    ASSERT_EQ(result, JOYERR_NOERROR);
    // Raw positions count up from the axis minimum: on a range of -100:100 the centre 0 reads as 0
    // - (-100) = 100.
    EXPECT_EQ(info.dwXpos, 100u) << "axes start centred";
    EXPECT_EQ(info.dwPOV, JOY_POVCENTERED);

    // This process keeps the device mapped while joysim changes it.
    ASSERT_EQ(Joysim({"set", "4", "X=100", "r=-100"}), 0);
    ASSERT_EQ(Joysim({"press", "4", "2", "6"}), 0);
    ASSERT_EQ(Joysim({"hat", "4", "left"}), 0);
    info = Read(4, JOY_RETURNALL | JOY_RETURNRAWDATA, result);
    ASSERT_EQ(result, JOYERR_NOERROR);
    // X=100 reads as 100 + 100 = 200, and r=-100 as 0, so axis letters are accepted in either
    // case. Y was not named in the command and must keep its centre.
    EXPECT_EQ(info.dwXpos, 200u);
    EXPECT_EQ(info.dwYpos, 100u);
    EXPECT_EQ(info.dwRpos, 0u);
    // Buttons are numbered from 1 and button n sets bit n - 1: button 2 gives 0x02 and button 6
    // gives 0x20, together 0x22.
    EXPECT_EQ(info.dwButtons, 0x22u);
    EXPECT_EQ(info.dwButtonNumber, 2u);
    // The hat is an angle in hundredths of a degree, clockwise from up, so left is 270 degrees, or
    // 27000.
    EXPECT_EQ(info.dwPOV, 27000u);
    ASSERT_EQ(Joysim({"release", "4", "2"}), 0);
    EXPECT_EQ(Read(4, JOY_RETURNBUTTONS, result).dwButtons, 0x20u);

    // Unplugging keeps the device's definition: position and capability calls both report it as
    // unplugged, yet plug brings it back without another add.
    ASSERT_EQ(Joysim({"unplug", "4"}), 0);
    Read(4, JOY_RETURNALL, result);
    EXPECT_EQ(result, JOYERR_UNPLUGGED);
    JOYCAPSA caps{};
    EXPECT_EQ(joyGetDevCapsA(4, &caps, sizeof caps), JOYERR_UNPLUGGED);
    ASSERT_EQ(Joysim({"plug", "4"}), 0);
    Read(4, JOY_RETURNALL, result);
    EXPECT_EQ(result, JOYERR_NOERROR);

    // Replaced by another device at the same ID, then removed.
    ASSERT_EQ(Joysim({"add", "4", "--name", "Second Stick", "--axes", "X,Y"}), 0);
    ASSERT_EQ(joyGetDevCapsA(4, &caps, sizeof caps), JOYERR_NOERROR);
    EXPECT_STREQ(caps.szPname, "Second Stick");
    // The new device has only X and Y, so no capability bit may be set; a bit here would mean that
    // the first stick's hat or R axis had survived the replacement.
    EXPECT_EQ(caps.wCaps, 0u);
    Read(4, JOY_CAL_READRONLY, result);
    EXPECT_EQ(result, JOYERR_NOCANDO) << "the rudder probe fails without an R axis";
    ASSERT_EQ(Joysim({"remove", "4"}), 0);
    Read(4, JOY_RETURNALL, result);
    EXPECT_EQ(result, JOYERR_UNPLUGGED);
}

// Each update writes one number into every axis and into the buttons, so a read that mixes two
// updates shows up as fields that disagree.
TEST_F(SimulatedDevice, ReadersNeverSeeHalfAnUpdate) {
    DeviceState initial;
    for (AxisState& axis : initial.axes) {
        axis = {true, 0, 1 << 30, 0};
    }
    AddDevice(0, initial);
    const std::string records = SimulatedDeviceFile::DefaultFolder();
    // The reader has a handle of its own, so the two sides meet only in the device's record and
    // not in a shared object.
    auto writer = SimulatedDeviceFile::Open(records, 0, SimulatedDeviceFile::Access::Write);
    auto reader = SimulatedDeviceFile::Open(records, 0, SimulatedDeviceFile::Access::Read);
    ASSERT_TRUE(writer && reader);
    std::atomic<bool> done = false;
    std::thread writing([&] {
        for (std::int32_t i = 1; i <= 20000; ++i) {
            writer->Update([i](DeviceState& state) {
                for (AxisState& axis : state.axes) {
                    axis.value = i;
                }
                state.buttons = static_cast<std::uint32_t>(i);
            });
        }
        done = true;
    });
    int torn = 0;
    int failed = 0;
    std::int32_t last = 0;
    // The number of rounds depends on scheduling and may even be zero, which is why the end state
    // is checked separately after the loop.
    while (!done) {
        DeviceState state;
        if (!reader->Read(state)) {
            // A failed read is counted and skipped, since its state holds nothing worth comparing.
            ++failed;
            continue;
        }
        for (const AxisState& axis : state.axes) {
            torn += axis.value != state.axes[0].value ? 1 : 0;
        }
        // The buttons are compared with axis 0 like the other axes; one bad read can add several
        // to the count, but the test only needs it to stay zero.
        torn += state.buttons != static_cast<std::uint32_t>(state.axes[0].value) ? 1 : 0;
        // Equal values are fine, because the reader may see one update twice or miss several; only
        // a step backwards is an error.
        EXPECT_GE(state.axes[0].value, last) << "updates arrive in order";
        last = state.axes[0].value;
    }
    // Joining comes before the assertions below: ASSERT_TRUE can leave the function, and
    // destroying a thread that is still joinable ends the program. The thread also uses locals of
    // this function by reference.
    writing.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(failed, 0) << "a busy writer does not make the device vanish";
    DeviceState final;
    ASSERT_TRUE(reader->Read(final));
    // With the writer finished, the record must hold the last update, i = 20000.
    EXPECT_EQ(final.axes[5].value, 20000);
}

TEST_F(SimulatedDevice, ReplaysARecordingThroughTheEvdevMapping) {
    ASSERT_EQ(Joysim({"replay", "6", std::string(JOYSTICK_TEST_DATA) + "/flight-stick.evemu"}), 0);
    MMRESULT result = 0;
    // Joysim has already returned the exit status, so the replay is over and this reads the state
    // that the recording left behind.
    const JOYINFOEX info = Read(6, JOY_RETURNALL | JOY_RETURNRAWDATA, result);
    ASSERT_EQ(result, JOYERR_NOERROR);
    EXPECT_EQ(info.dwXpos, 0u);
    EXPECT_EQ(info.dwYpos, 512u);
    EXPECT_EQ(info.dwZpos, 0u);
    EXPECT_EQ(info.dwRpos, 200u);
    EXPECT_EQ(info.dwButtons, 0x2u);
    EXPECT_EQ(info.dwPOV, JOY_POVCENTERED);
    JOYCAPSA caps{};
    ASSERT_EQ(joyGetDevCapsA(6, &caps, sizeof caps), JOYERR_NOERROR);
    EXPECT_STREQ(caps.szPname, "Brindle Test Flight Stick");
    EXPECT_EQ(caps.wNumButtons, 12u);
    Read(6, JOY_CAL_READRONLY, result);
    EXPECT_EQ(result, JOYERR_NOERROR) << "the rudder probe succeeds with an R axis";
}

TEST_F(SimulatedDevice, ReplayRefusesNonJoysticksNamingTheRule) {
    const struct {
        const char* file;
        const char* why;
    } cases[] = {
        {"accelerometer.evemu", "not a joystick: an accelerometer or motion sensor"},
        {"tablet-pad.evemu", "not a joystick: a tablet, pen or touch device"},
    };
    for (const auto& c : cases) {
        // The program is run directly here because the test needs its error output as well as its
        // exit status.
        const ProgramRun run =
            RunProgram({JOYSIM_PATH, "replay", "2", std::string(JOYSTICK_TEST_DATA) + "/" + c.file},
                       {}, folder + "/replay");
        EXPECT_EQ(run.exitCode, 1) << c.file;
        EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
    }
    MMRESULT result = 0;
    // ID 2 is the one the refused replays were aimed at, so a device created before the refusal
    // would be found here.
    Read(2, JOY_RETURNX, result);
    EXPECT_EQ(result, JOYERR_UNPLUGGED) << "a refused recording leaves no device behind";
}

TEST_F(SimulatedDevice, JoysimRefusesBadArguments) {
    // Several cases below rely on what this device lacks: it has no R axis and no hat, so setting
    // R or moving the hat is well formed but cannot be done.
    ASSERT_EQ(Joysim({"add", "1", "--axes", "X,Y,Z"}), 0);
    // Refused when read, not waited for.
    const std::string longGap = folder + "/long-gap.evemu";
    {
        std::ifstream recording(std::string(JOYSTICK_TEST_DATA) + "/flight-stick.evemu");
        // The extra event is stamped 86500 seconds, 100 seconds more than a day, so waiting for it
        // would hang the test. The unnamed output stream closes at the end of this statement,
        // which puts the whole file on disk before joysim opens it.
        std::ofstream(longGap) << recording.rdbuf() << "E: 86500.000000 0000 0000 0\n";
    }
    const struct {
        std::vector<std::string> arguments;
        // Status 2 means the words themselves are wrong whatever devices exist, such as ID 16,
        // button 0 or the empty range 5:5. Status 1 means a well-formed request that the device or
        // recording cannot meet, such as X=70000 or the missing device 9.
        int status;
    } cases[] = {
        {{}, 2},
        {{"frobnicate"}, 2},
        {{"add", "16"}, 2},
        {{"add", "1", "--axes", "X,Q"}, 2},
        {{"add", "1", "--range", "5:5"}, 2},
        {{"set", "1", "X"}, 2},
        {{"set", "1", "W=3"}, 2},
        {{"set", "1", "X=--5"}, 2},
        {{"press", "1", "0"}, 2},
        {{"hat", "1", "sideways"}, 2},
        {{"pos", "1", "RETURNWHATEVER"}, 2},
        {{"set", "1", "X=70000"}, 1},
        {{"set", "1", "R=5"}, 1},
        {{"press", "1", "5"}, 1},
        {{"hat", "1", "up"}, 1},
        {{"set", "9", "X=1"}, 1},
        {{"remove", "9"}, 1},
        {{"pos", "9"}, 1},
        {{"replay", "2", std::string(JOYSTICK_TEST_DATA) + "/accelerometer.evemu"}, 1},
        {{"replay", "2", longGap}, 1},
        {{"pos", "1", "RETURNX|RAWDATA"}, 0},
        {{"caps", "-1"}, 0},
    };
    // The order matters: the refused add commands for ID 1 come first and must leave the device in
    // place, since later cases still use it and the pos command expects success.
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& word : c.arguments) {
            line += word + " ";
        }
        EXPECT_EQ(Joysim(c.arguments), c.status) << "joysim " << line;
    }
}

}  // namespace
}  // namespace joystick
