// The driver on evdev nodes: plugging, reading, resynchronising, unplugging and plugging in
// again, permissions, the fallback without inotify and an input folder that goes and comes
// back, through the joy* functions and joysim.
// The nodes are emulated through FUSE; without /dev/fuse these tests are skipped.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/joystick/EvemuRecording.h"
#include "platform/joystick/Joystick.h"
#include "platform/joystick/JoystickDriver.h"
#include "tests/joystick/DriverFixture.h"
#include "tests/joystick/EmulatedInput.h"
#include "tests/support/ProgramRun.h"

namespace joystick {
namespace {

// Long enough for a loaded machine, short enough that a lost device fails the test quickly.
constexpr auto kPatience = std::chrono::seconds(10);

// Uses EXPECT because ASSERT works only in functions that return void. When the file cannot be
// loaded, the test is marked as failed with the loader's error, but it goes on with whatever the
// recording then holds.
EvdevCapabilities Recorded(const char* name) {
    EvemuRecording recording;
    std::string error;
    EXPECT_TRUE(LoadEvemuFile(std::string(JOYSTICK_TEST_DATA) + "/" + name, recording, error))
        << error;
    return recording.capabilities;
}

// Every stick comes from the same recording, so two of them differ only in `physical`, the port,
// unless a test also sets `unique`. The tests of former IDs rest on this.
EvdevCapabilities Stick(const char* physical) {
    EvdevCapabilities stick = Recorded("flight-stick.evemu");
    stick.physical = physical;
    return stick;
}

// `info` is cleared on each call, so no value from an earlier call can pass for a new answer. Raw
// data keeps axis values in the device's own range (1023 stays 1023), and the POV comes in
// hundredths of a degree (9000 is 90 degrees).
MMRESULT Position(UINT id, JOYINFOEX& info) {
    info = {};
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNALL | JOY_RETURNRAWDATA | JOY_RETURNPOVCTS;
    return joyGetPosEx(id, &info);
}

// Asks until the answer is `expected` or the patience runs out; the last answer.
MMRESULT PositionWithin(UINT id, MMRESULT expected, JOYINFOEX& info) {
    // For changes that the driver may take a while to notice, such as a new node. Asks at least
    // once, and `info` belongs to the last call. A timeout gives no error of its own, so callers
    // must compare the result. The steady clock keeps the deadline right when the system time is
    // changed.
    const auto until = std::chrono::steady_clock::now() + kPatience;
    MMRESULT result = Position(id, info);
    while (result != expected && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        result = Position(id, info);
    }
    return result;
}

// The ID whose node is `link`, or -1.
int IdOfNode(const std::string& link) {
    // The backend is compared too, so a simulated device never matches. After plugging in again,
    // pass the link of the new handle, since the device may have come back under another eventN.
    for (const JoystickSlot& slot : ListJoystickSlots()) {
        if (slot.backend == JoystickBackend::Evdev && slot.node == link) {
            return static_cast<int>(slot.id);
        }
    }
    return -1;
}

// Runs the driver on an emulated input folder. The driver must let go of its nodes before `input`
// is destroyed, and changes to the environment need a driver restart after them, as in SetUp.
class EvdevDriver : public DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        ::unsetenv("BRINDLECRAFT_INPUT_WATCH");
        // The base SetUp comes first because Mount needs `folder` to exist. The skip returns from
        // here before the driver is pointed at the emulated folder, and googletest then leaves out
        // the test body.
        std::string why;
        input = EmulatedInput::Mount(folder, why);
        if (!input) {
            GTEST_SKIP() << "no emulated input nodes: " << why;
        }
        ::unsetenv("BRINDLECRAFT_EVDEV");
        ::setenv("BRINDLECRAFT_INPUT_DIR", input->InputFolder().c_str(), 1);
        RestartJoystickDriver();
    }

    // Also runs after a skipped SetUp, where `input` is null and the reset does nothing. The watch
    // variable is cleared because one test sets it, and it would otherwise stay set for later
    // tests in the same process.
    void TearDown() override {
        RestartJoystickDriver();  // closes the driver's nodes before the mount goes
        input.reset();
        ::unsetenv("BRINDLECRAFT_INPUT_WATCH");
        DriverFixture::TearDown();
    }

    ProgramRun Joysim(const std::vector<std::string>& arguments) {
        std::vector<std::string> command = {JOYSIM_PATH};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunProgram(command, {}, folder + "/joysim");
    }

    std::unique_ptr<EmulatedInput> input;
};

// Follows one stick through its whole life. Only plugging in gets patience; after Emit,
// EmitDropped and Unplug a single Position must already give the new answer, so replacing those
// calls with PositionWithin would weaken the test.
TEST_F(EvdevDriver, DeviceMovesPressesResynchronisesUnplugsAndComesBack) {
    const int stick = input->Plug(Stick("usb-1/input0"));
    JOYINFOEX info{};
    ASSERT_EQ(PositionWithin(0, JOYERR_NOERROR, info), JOYERR_NOERROR);
    EXPECT_EQ(info.dwXpos, 511u) << "the axis value the node reports at open";
    JOYCAPSA caps{};
    ASSERT_EQ(joyGetDevCapsA(0, &caps, sizeof caps), JOYERR_NOERROR);
    EXPECT_STREQ(caps.szPname, "Brindle Test Flight Stick");
    EXPECT_EQ(caps.wMid, 0x1d50);
    EXPECT_EQ(caps.wPid, 0x6a01);
    EXPECT_EQ(caps.wNumAxes, 4u);
    EXPECT_EQ(caps.wNumButtons, 12u);

    input->Emit(stick,
                {{0, EV_ABS, ABS_X, 1023}, {0, EV_KEY, BTN_TRIGGER, 1}, {0, EV_ABS, ABS_HAT0X, 1}});
    ASSERT_EQ(Position(0, info), JOYERR_NOERROR);
    // Button codes count up from BTN_TRIGGER, which is bit 0 and so 0x1. A hat at X 1 and Y 0
    // points right, which is 90 degrees or 9000.
    EXPECT_EQ(info.dwXpos, 1023u);
    EXPECT_EQ(info.dwButtons, 0x1u);
    EXPECT_EQ(info.dwPOV, 9000u);

    // What happened while the queue overflowed comes from the node's state.
    input->EmitDropped(
        stick, {{0, EV_ABS, ABS_X, 0}, {0, EV_KEY, BTN_TRIGGER, 0}, {0, EV_KEY, BTN_THUMB, 1}});
    ASSERT_EQ(Position(0, info), JOYERR_NOERROR);
    EXPECT_EQ(info.dwXpos, 0u);
    EXPECT_EQ(info.dwButtons, 0x2u);
    // The hat was not among the dropped events, so it still points right. Resynchronising must
    // take over the node's state as it is and not reset what did not change.
    EXPECT_EQ(info.dwPOV, 9000u);
    input->Emit(stick, {{0, EV_ABS, ABS_Y, 100}});
    ASSERT_EQ(Position(0, info), JOYERR_NOERROR);
    EXPECT_EQ(info.dwYpos, 100u) << "events count again after the resynchronisation";

    const ProgramRun list = Joysim({"list"});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_NE(list.out.find(" 0  evdev      plugged    Brindle Test Flight Stick (" +
                            input->LinkOf(stick) + ")"),
              std::string::npos)
        << list.out;
    // A file opened now has none of the earlier events in its own queue, so Y 100 and button 2
    // (0x2) have to come from the state that the node reports.
    const ProgramRun pos = Joysim({"pos", "0", "RETURNALL|RAWDATA"});
    EXPECT_EQ(pos.exitCode, 0) << pos.err;
    EXPECT_NE(pos.out.find("dwYpos 100\n"), std::string::npos) << pos.out;
    EXPECT_NE(pos.out.find("dwButtons 0x2\n"), std::string::npos) << pos.out;

    input->Unplug(stick);
    // No patience here: the read on the open node fails with ENODEV, so the driver need not wait
    // for news from the folder.
    EXPECT_EQ(Position(0, info), JOYERR_UNPLUGGED) << "within one read";
    EXPECT_EQ(joyGetDevCapsA(0, &caps, sizeof caps), JOYERR_UNPLUGGED);

    const int again = input->Plug(Stick("usb-1/input0"));
    ASSERT_EQ(PositionWithin(0, JOYERR_NOERROR, info), JOYERR_NOERROR);
    EXPECT_EQ(IdOfNode(input->LinkOf(again)), 0);
    input->Emit(again, {{0, EV_KEY, BTN_TOP, 1}});
    ASSERT_EQ(Position(0, info), JOYERR_NOERROR);
    // BTN_TOP is three codes after BTN_TRIGGER, so it is bit 3, or 0x8. Button 2, held before the
    // unplugging, must not show up again.
    EXPECT_EQ(info.dwButtons, 0x8u) << "BTN_TOP is button 4";
}

// Nodes get the lowest free number: the pad is event0, the first stick event1 and the second
// event2. Later the second stick returns as event1, the pedals become event2 and the first stick
// event3, so IDs that followed the node names would come out wrong.
TEST_F(EvdevDriver, DevicesPluggedInAgainGetTheirFormerIdsWhileFree) {
    // Two sticks of one model, told apart by their ports; a tablet pad that is no joystick.
    const int pad = input->Plug(Recorded("tablet-pad.evemu"));
    const int first = input->Plug(Stick("usb-1/input0"));
    const int second = input->Plug(Stick("usb-2/input0"));
    JOYINFOEX info{};
    // Waits for the higher ID, so both sticks have been taken in before their IDs are compared.
    ASSERT_EQ(PositionWithin(1, JOYERR_NOERROR, info), JOYERR_NOERROR);
    EXPECT_EQ(IdOfNode(input->LinkOf(first)), 0);
    EXPECT_EQ(IdOfNode(input->LinkOf(second)), 1);
    EXPECT_EQ(Position(2, info), JOYERR_UNPLUGGED) << "the tablet pad takes no ID";
    EXPECT_TRUE(SkippedInputNodes().empty()) << "nor is it listed as skipped";

    input->Unplug(first);
    input->Unplug(second);
    EXPECT_EQ(Position(0, info), JOYERR_UNPLUGGED);
    EXPECT_EQ(Position(1, info), JOYERR_UNPLUGGED);

    // The second comes back first, on the lower node name, and still gets its own ID.
    const int secondAgain = input->Plug(Stick("usb-2/input0"));
    ASSERT_EQ(PositionWithin(1, JOYERR_NOERROR, info), JOYERR_NOERROR);
    EXPECT_EQ(IdOfNode(input->LinkOf(secondAgain)), 1);
    // A new device keeps off the ID that the first stick may come back to.
    EvdevCapabilities pedals = Recorded("pedals.evemu");
    const int third = input->Plug(pedals);
    // ID 0 is free at this moment and ID 1 is in use again. The pedals still get 2, because 0 is
    // kept for the stick from usb-1.
    ASSERT_EQ(PositionWithin(2, JOYERR_NOERROR, info), JOYERR_NOERROR);
    EXPECT_EQ(IdOfNode(input->LinkOf(third)), 2);
    const int firstAgain = input->Plug(Stick("usb-1/input0"));
    ASSERT_EQ(PositionWithin(0, JOYERR_NOERROR, info), JOYERR_NOERROR);
    EXPECT_EQ(IdOfNode(input->LinkOf(firstAgain)), 0);
    // Seven plug and unplug steps followed the pad's own, and its count must still be 1.
    EXPECT_EQ(input->Opens(pad), 1) << "a node that is no joystick is not opened at every change";
}

// The stick with a serial number starts on ID 0 and the other on ID 1. It must get 0 back from a
// new port, then move to 2 when a simulated device holds 0, leaving 1 to its former owner.
TEST_F(EvdevDriver, SerialNumberFindsTheFormerIdAndATakenOneIsLeftAlone) {
    EvdevCapabilities serial = Stick("usb-1/input0");
    serial.unique = "A-0001";
    const int first = input->Plug(serial);
    const int second = input->Plug(Stick("usb-2/input0"));
    JOYINFOEX info{};
    ASSERT_EQ(PositionWithin(1, JOYERR_NOERROR, info), JOYERR_NOERROR);
    ASSERT_EQ(IdOfNode(input->LinkOf(first)), 0);
    input->Unplug(first);
    input->Unplug(second);
    EXPECT_EQ(Position(1, info), JOYERR_UNPLUGGED);

    // Back on another port, known by its serial number.
    serial.physical = "usb-3/input0";
    int again = input->Plug(serial);
    ASSERT_EQ(PositionWithin(0, JOYERR_NOERROR, info), JOYERR_NOERROR);
    EXPECT_EQ(IdOfNode(input->LinkOf(again)), 0);
    input->Unplug(again);
    EXPECT_EQ(Position(0, info), JOYERR_UNPLUGGED);

    // Its ID taken meanwhile, it gets one no other device held: ID 1 waits for the other.
    AddDevice(0, TwoAxisDevice("Simulated"));
    ASSERT_EQ(PositionWithin(0, JOYERR_NOERROR, info), JOYERR_NOERROR);
    again = input->Plug(serial);
    ASSERT_EQ(PositionWithin(2, JOYERR_NOERROR, info), JOYERR_NOERROR);
    EXPECT_EQ(IdOfNode(input->LinkOf(again)), 2);
    // The simulated device keeps ID 0; a returning stick does not push it out. Having to take
    // another ID does not count as being skipped either.
    EXPECT_EQ(ListJoystickSlots()[0].backend, JoystickBackend::Simulated);
    EXPECT_TRUE(SkippedInputNodes().empty());
    const int secondAgain = input->Plug(Stick("usb-2/input0"));
    ASSERT_EQ(PositionWithin(1, JOYERR_NOERROR, info), JOYERR_NOERROR);
    EXPECT_EQ(IdOfNode(input->LinkOf(secondAgain)), 1);
}

TEST_F(EvdevDriver, NodeThatCannotBeOpenedIsListedAndPickedUpOncePermitted) {
    const int stick = input->Plug(Stick("usb-1/input0"), EmulatedInput::Access::Locked);
    JOYINFOEX info{};
    EXPECT_EQ(Position(0, info), JOYERR_UNPLUGGED);
    const std::vector<SkippedInputNode> skipped = SkippedInputNodes();
    // ASSERT, since `skipped[0]` is read next and does not exist in an empty list.
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].path, input->LinkOf(stick));
    EXPECT_EQ(skipped[0].reason, "Permission denied");
    const ProgramRun list = Joysim({"list"});
    EXPECT_NE(list.out.find("skipped " + input->LinkOf(stick) + ": Permission denied"),
              std::string::npos)
        << list.out;

    // No link appears or goes here; only its attributes change. The driver has to react to that as
    // well as to new names.
    input->Permit(stick);
    ASSERT_EQ(PositionWithin(0, JOYERR_NOERROR, info), JOYERR_NOERROR);
    EXPECT_TRUE(SkippedInputNodes().empty());
}

TEST_F(EvdevDriver, WithoutInotifyTheFolderIsRescanned) {
    ::setenv("BRINDLECRAFT_INPUT_WATCH", "rescan", 1);
    // SetUp has already started the driver with its usual way of watching, so it is restarted to
    // run with the variable set.
    RestartJoystickDriver();
    JOYINFOEX info{};
    EXPECT_EQ(Position(0, info), JOYERR_UNPLUGGED);
    const int stick = input->Plug(Stick("usb-1/input0"));
    ASSERT_EQ(PositionWithin(0, JOYERR_NOERROR, info), JOYERR_NOERROR);
    input->Unplug(stick);
    // Unplugging shows at once even without inotify, because the read itself fails. Only the
    // plugging in depends on the next rescan and so gets patience.
    EXPECT_EQ(Position(0, info), JOYERR_UNPLUGGED);
    input->Plug(Stick("usb-1/input0"));
    EXPECT_EQ(PositionWithin(0, JOYERR_NOERROR, info), JOYERR_NOERROR);
}

// An inotify watch belongs to the folder itself and not to its path. After a removal it ends,
// after a rename it follows the moved folder, and a missing folder cannot be watched at all. In
// each case the driver has to watch the new folder at the old path. The nodes live in the FUSE
// mount, so deleting this folder does not touch them.
TEST_F(EvdevDriver, InputFolderThatGoesAndComesBackIsWatchedAgain) {
    const std::string inputFolder = input->InputFolder();
    enum class Gone { Removed, MovedAway, MissingAtStart };
    const struct {
        const char* how;
        Gone gone;
    } cases[] = {{"removed", Gone::Removed},
                 {"moved away", Gone::MovedAway},
                 {"missing at start", Gone::MissingAtStart}};
    for (const auto& c : cases) {
        JOYINFOEX info{};
        if (c.gone == Gone::MissingAtStart) {
            std::filesystem::remove_all(inputFolder);
            RestartJoystickDriver();
        } else {
            const int stick = input->Plug(Stick("usb-1/input0"));
            ASSERT_EQ(PositionWithin(0, JOYERR_NOERROR, info), JOYERR_NOERROR) << c.how;
            // Unplugged before the folder goes, so each case begins its second half with no device
            // and an empty new folder.
            input->Unplug(stick);
            if (c.gone == Gone::Removed) {
                std::filesystem::remove_all(inputFolder);
            } else {
                std::filesystem::rename(inputFolder, inputFolder + ".old");
            }
        }
        EXPECT_EQ(Position(0, info), JOYERR_UNPLUGGED) << c.how;
        // The node is in the folder before the driver looks again: no event tells of it.
        std::filesystem::create_directory(inputFolder);
        const int stick = input->Plug(Stick("usb-1/input0"));
        ASSERT_EQ(PositionWithin(0, JOYERR_NOERROR, info), JOYERR_NOERROR) << c.how;
        EXPECT_EQ(IdOfNode(input->LinkOf(stick)), 0) << c.how;
        // The first stick may be found by looking through the folder, which proves no watch. This
        // second one must be there at the next call.
        const int other = input->Plug(Stick("usb-2/input0"));
        EXPECT_EQ(Position(1, info), JOYERR_NOERROR) << c.how << ": within one read, so watched";
        // Both sticks go before the next round, which again expects the first one on ID 0.
        input->Unplug(other);
        input->Unplug(stick);
    }
}

// Without FUSE: files that are no input devices at all.
using EvdevFolder = DriverFixture;

TEST_F(EvdevFolder, FilesThatAreNoInputDevicesAreListedWithTheReason) {
    const std::string input = folder + "/input";
    std::filesystem::create_directory(input);
    // Each temporary stream is closed at the end of its statement, so both files are complete
    // before the driver restarts.
    std::ofstream(input + "/event7") << "not a device";
    std::ofstream(input + "/mouse0") << "not an event node";
    ::setenv("BRINDLECRAFT_EVDEV", "1", 1);
    ::setenv("BRINDLECRAFT_INPUT_DIR", input.c_str(), 1);
    RestartJoystickDriver();
    AddDevice(5, TwoAxisDevice("Simulated"));

    const std::vector<SkippedInputNode> skipped = SkippedInputNodes();
    // Only event7 is listed: mouse0 does not have an eventN name and is passed over without a
    // report.
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].path, input + "/event7");
    // `rfind` with position 0 matches only at the start, so the reason may go on with further
    // details.
    EXPECT_EQ(skipped[0].reason.rfind("not an input device", 0), 0u) << skipped[0].reason;

    const std::vector<JoystickSlot> slots = ListJoystickSlots();
    // Empty slots are listed too, so the size is 16 with just one device. The ASSERT also guards
    // `slots[5]` below.
    ASSERT_EQ(slots.size(), 16u);
    for (const JoystickSlot& slot : slots) {
        EXPECT_EQ(slot.backend, slot.id == 5 ? JoystickBackend::Simulated : JoystickBackend::None)
            << slot.id;
    }
    EXPECT_EQ(slots[5].name, "Simulated");
    EXPECT_TRUE(slots[5].plugged);
}

// A handler that does nothing is still needed: SIGUSR1 would by default end the process, and an
// ignored signal would not interrupt the read.
void Ignore(int /*signal*/) {}

TEST_F(EvdevDriver, BlockedReadsEndOnASignalAndOnUnplugging) {
    struct sigaction action {};
    action.sa_handler = &Ignore;  // no SA_RESTART: the read is to end
    struct sigaction previous {};
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
    const int stick = input->Plug(Stick("usb-1/input0"));

    // The order matters: both cases use the same stick, and the second one unplugs it.
    const struct {
        const char* how;
        int expectedErrno;
    } cases[] = {{"signal", EINTR}, {"unplug", ENODEV}};
    for (const auto& c : cases) {
        // Opened directly and without O_NONBLOCK, so a read from the empty queue waits.
        const int fd = ::open(input->LinkOf(stick).c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0) << c.how;
        std::atomic<int> result{0};
        std::atomic<bool> done{false};
        std::thread reader([&] {
            input_event event{};
            // errno belongs to the thread, so it is saved here in the reader. `result` is set
            // before `done`, so whoever sees `done` also finds the result.
            result = ::read(fd, &event, sizeof event) < 0 ? errno : 0;
            done = true;
        });
        // The read blocks in the server; a signal or the unplugging must end it.
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (!done && input->BlockedReads() == 0 && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(input->BlockedReads(), 1u) << c.how;
        if (c.expectedErrno == EINTR) {
            // The signal can land before the read reaches the kernel; send until it ends.
            while (!done && std::chrono::steady_clock::now() < until) {
                ::pthread_kill(reader.native_handle(), SIGUSR1);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        } else {
            input->Unplug(stick);
        }
        // Joined before the descriptor is closed, so the number cannot be reused while the reader
        // still needs it.
        reader.join();
        EXPECT_EQ(result.load(), c.expectedErrno) << c.how;
        int version = 0;
        // The open descriptor outlives the link. After the signal the device is still plugged in
        // and the ioctl succeeds.
        const int answer = ::ioctl(fd, EVIOCGVERSION, &version);
        EXPECT_EQ(answer < 0 ? errno : 0, c.expectedErrno == ENODEV ? ENODEV : 0)
            << "an unplugged node answers ioctls with ENODEV, as a real one does";
        ::close(fd);
    }
    ::sigaction(SIGUSR1, &previous, nullptr);
}

}  // namespace
}  // namespace joystick
