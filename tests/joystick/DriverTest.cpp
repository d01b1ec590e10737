// The joy* functions over simulated devices and the registry: result codes, the driver key,
// calibration from the store, thresholds and the change announcement.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/joystick/Joystick.h"
#include "platform/joystick/JoystickDriver.h"
#include "platform/messages/Broadcast.h"
#include "platform/messages/Messages.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "tests/joystick/DriverFixture.h"

namespace joystick {
namespace {

constexpr char kDriverKey[] =
    R"(System\CurrentControlSet\Control\MediaResources\Joystick\linuxjoy.drv)";
// A subkey of kDriverKey that holds one calibration value per joystick.
constexpr char kCurrentSettings[] =
    "System\\CurrentControlSet\\Control\\MediaResources\\Joystick\\linuxjoy.drv\\"
    "CurrentJoystickSettings";

// Fills in the correct size itself, so callers vary just the id and the flags. The record is
// copied out whatever the result, so check the code before using it.
MMRESULT Position(UINT id, DWORD flags, JOYINFOEX* out = nullptr) {
    JOYINFOEX info{};
    info.dwSize = sizeof info;
    info.dwFlags = flags;
    const MMRESULT result = joyGetPosEx(id, &info);
    if (out != nullptr) {
        *out = info;
    }
    return result;
}

// Opens instead of creating, so asking does not bring the key into being. An open that fails for
// another reason also counts as absent.
bool KeyExists(const char* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

// The settings key must already exist, so some joy call has to have installed the driver key in
// this store first. The size is the caller's, which lets a test store a record of the wrong
// length.
void WriteConfiguration(UINT id, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kCurrentSettings, 0, KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    // Value names count from one while ids count from zero: id 1 writes Joystick2Configuration.
    const std::string name = "Joystick" + std::to_string(id + 1) + "Configuration";
    EXPECT_EQ(
        RegSetValueExA(key, name.c_str(), 0, REG_BINARY, static_cast<const BYTE*>(data), size),
        ERROR_SUCCESS);
    RegCloseKey(key);
}

// Gives X and Y the same range and marks just those two as calibrated; the other fields stay zero.
JOYREGHWCONFIG CalibratedXY(DWORD minimum, DWORD centre, DWORD maximum) {
    JOYREGHWCONFIG config{};
    config.hwv.jrvHardware.jpMin.dwX = config.hwv.jrvHardware.jpMin.dwY = minimum;
    config.hwv.jrvHardware.jpCenter.dwX = config.hwv.jrvHardware.jpCenter.dwY = centre;
    config.hwv.jrvHardware.jpMax.dwX = config.hwv.jrvHardware.jpMax.dwY = maximum;
    config.hwv.dwCalFlags = JOY_ISCAL_XY;
    return config;
}

using JoystickDriver = DriverFixture;

TEST_F(JoystickDriver, ResultCodes) {
    AddDevice(1, TwoAxisDevice("Plugged"));
    // Device 3 exists but is not plugged in, to show that it gives the same code as an id with no
    // device at all.
    DeviceState unplugged = TwoAxisDevice("Unplugged");
    unplugged.plugged = false;
    AddDevice(3, unplugged);

    JOYINFOEX info{};
    info.dwFlags = JOY_RETURNALL;
    // 52 is the size of JOYINFOEX, and ids run from 0 to 15. Parameters are judged before the
    // device is looked for: id 0 has no device, yet with size 40 it gives JOYERR_PARMS, not
    // JOYERR_UNPLUGGED.
    const struct {
        const char* what;
        UINT id;
        DWORD size;
        bool nullRecord;
        MMRESULT expected;
    } positions[] = {
        {"plugged", 1, 52, false, JOYERR_NOERROR},
        {"ID 16", 16, 52, false, JOYERR_PARMS},
        {"ID -1", 0xFFFFFFFF, 52, false, JOYERR_PARMS},
        {"null record", 1, 52, true, JOYERR_PARMS},
        {"size 51", 1, 51, false, JOYERR_PARMS},
        {"size 0", 1, 0, false, JOYERR_PARMS},
        {"no device", 0, 52, false, JOYERR_UNPLUGGED},
        {"no device, bad size", 0, 40, false, JOYERR_PARMS},
        {"unplugged", 3, 52, false, JOYERR_UNPLUGGED},
    };
    for (const auto& c : positions) {
        info.dwSize = c.size;
        EXPECT_EQ(joyGetPosEx(c.id, c.nullRecord ? nullptr : &info), c.expected) << c.what;
    }

    JOYCAPSA caps{};
    // 404 is the size of JOYCAPSA. ID -1 asks about the driver itself and needs no device, but its
    // size is checked like the others.
    const struct {
        const char* what;
        UINT_PTR id;
        UINT size;
        bool nullRecord;
        MMRESULT expected;
    } capabilities[] = {
        {"plugged", 1, 404, false, JOYERR_NOERROR},
        {"driver", static_cast<UINT_PTR>(-1), 404, false, JOYERR_NOERROR},
        {"ID 16", 16, 404, false, JOYERR_PARMS},
        {"null record", 1, 404, true, JOYERR_PARMS},
        {"size 403", 1, 403, false, JOYERR_PARMS},
        {"driver, size 400", static_cast<UINT_PTR>(-1), 400, false, JOYERR_PARMS},
        {"no device", 0, 404, false, JOYERR_UNPLUGGED},
        {"unplugged", 3, 404, false, JOYERR_UNPLUGGED},
    };
    for (const auto& c : capabilities) {
        EXPECT_EQ(joyGetDevCapsA(c.id, c.nullRecord ? nullptr : &caps, c.size), c.expected)
            << c.what;
    }
    EXPECT_EQ(joySetThreshold(16, 10), JOYERR_PARMS);
    // No device has id 15, so a threshold can be set for an id in range whether or not a joystick
    // is there.
    EXPECT_EQ(joySetThreshold(15, 10), JOYERR_NOERROR);
    // Here the argument is a set of flags, not an id; 0 is accepted and 1 is refused.
    EXPECT_EQ(joyConfigChanged(1), JOYERR_PARMS);
}

TEST_F(JoystickDriver, DriverCapabilitiesNameTheKeyOnly) {
    JOYCAPSA caps;
    // Filled with a non-zero pattern so that a field the call leaves untouched cannot pass for an
    // empty name or a zero.
    std::memset(&caps, 0x55, sizeof caps);
    ASSERT_EQ(joyGetDevCapsA(static_cast<UINT_PTR>(-1), &caps, sizeof caps), JOYERR_NOERROR);
    EXPECT_STREQ(caps.szRegKey, "linuxjoy.drv");
    EXPECT_STREQ(caps.szPname, "");
    EXPECT_EQ(caps.wXmax, 0u);
    EXPECT_EQ(caps.wNumButtons, 0u);
}

TEST_F(JoystickDriver, InstallsItsKeyOnFirstUse) {
    // The fixture restarts the driver without using it, so the key must still be absent here. The
    // next call installs it even though it finds no joystick.
    ASSERT_FALSE(KeyExists(kDriverKey));
    EXPECT_EQ(Position(0, JOY_RETURNALL), JOYERR_UNPLUGGED);
    EXPECT_TRUE(KeyExists(kCurrentSettings));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kDriverKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    char active[8] = {};
    DWORD size = sizeof active;
    DWORD type = 0;
    EXPECT_EQ(
        RegQueryValueExA(key, "Active", nullptr, &type, reinterpret_cast<BYTE*>(active), &size),
        ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_STREQ(active, "1");
}

TEST_F(JoystickDriver, InstallationCanBeTurnedOff) {
    for (const bool byEnvironment : {false, true}) {
        if (byEnvironment) {
            // Puts the setting back to installing, so that in this round the environment variable
            // alone holds the installation back. This round runs second because the variable stays
            // set once it is made.
            SetJoystickDriverInstall(JoystickDriverInstall::OnFirstUse);
            ::setenv("BRINDLECRAFT_NO_DRIVER_INSTALL", "1", 1);
        } else {
            SetJoystickDriverInstall(JoystickDriverInstall::Off);
        }
        // Each round needs a driver that has not been used yet, since installation belongs to the
        // first use.
        RestartJoystickDriver();
        JOYCAPSA caps{};
        EXPECT_NE(joyGetDevCapsA(static_cast<UINT_PTR>(-1), &caps, sizeof caps), JOYERR_NOERROR)
            << "without the key, ID -1 does not answer (environment " << byEnvironment << ")";
        // Position queries still give their normal answer with installation off, and they must not
        // create the key either.
        EXPECT_EQ(Position(0, JOY_RETURNALL), JOYERR_UNPLUGGED);
        EXPECT_FALSE(KeyExists(kDriverKey));
    }
}

TEST_F(JoystickDriver, ScalesWithTheStoredCalibration) {
    AddDevice(1, TwoAxisDevice("Stick"));  // X and Y at 500 of 0..1000
    JOYINFOEX info{};
    ASSERT_EQ(Position(1, JOY_RETURNX, &info), JOYERR_NOERROR);
    // 500 of 1000 is 32767.5 on the 0..65535 scale, cut to 32767. This first call also installs
    // the key that WriteConfiguration opens below.
    EXPECT_EQ(info.dwXpos, 32767u) << "the device's own range without a configuration";

    // Linear over the calibrated 0..2000: the reading of 500 is a quarter of the way.
    const JOYREGHWCONFIG centredAt500 = CalibratedXY(0, 500, 2000);
    WriteConfiguration(1, &centredAt500, sizeof centredAt500);
    ASSERT_EQ(joyConfigChanged(0), JOYERR_NOERROR);
    ASSERT_EQ(Position(1, JOY_RETURNX | JOY_RETURNY, &info), JOYERR_NOERROR);
    // 500 * 65535 / 2000 is 16383 in whole numbers. The stored centre of 500 plays no part;
    // scaling through it would have given about 32767.
    EXPECT_EQ(info.dwXpos, 500u * 65535u / 2000u);
    EXPECT_EQ(info.dwYpos, 500u * 65535u / 2000u);

    // A change in the store is picked up without joyConfigChanged.
    const JOYREGHWCONFIG centredAt250 = CalibratedXY(0, 250, 1000);
    WriteConfiguration(1, &centredAt250, sizeof centredAt250);
    ASSERT_EQ(Position(1, JOY_RETURNX, &info), JOYERR_NOERROR);
    // The reading is still 500, now over 0..1000. Going from 16383 back to 32767 shows that the
    // new record was read.
    EXPECT_EQ(info.dwXpos, 32767u);

    JOYREGHWCONFIG uncalibrated = centredAt250;
    uncalibrated.hwv.dwCalFlags = JOY_ISCAL_Z;
    WriteConfiguration(1, &uncalibrated, sizeof uncalibrated);
    ASSERT_EQ(Position(1, JOY_RETURNX, &info), JOYERR_NOERROR);
    EXPECT_EQ(info.dwXpos, 32767u) << "JOY_ISCAL_XY not set";

    const BYTE tooShort[100] = {};
    WriteConfiguration(1, tooShort, sizeof tooShort);
    ASSERT_EQ(Position(1, JOY_RETURNX, &info), JOYERR_NOERROR);
    EXPECT_EQ(info.dwXpos, 32767u) << "a record that is not 112 bytes is ignored";

    // Another joystick's configuration does not apply.
    WriteConfiguration(0, &centredAt250, sizeof centredAt250);
    ASSERT_EQ(Position(1, JOY_RETURNX, &info), JOYERR_NOERROR);
    EXPECT_EQ(info.dwXpos, 32767u);
}

// Other programs may replace the store file or its folder; calibration written there later
// still applies without joyConfigChanged.
TEST_F(JoystickDriver, FollowsTheStoreReplacedAndItsFolderMadeAgain) {
    enum class Gone { Moved, Removed };
    for (const Gone gone : {Gone::Moved, Gone::Removed}) {
        SCOPED_TRACE(gone == Gone::Moved ? "folder moved away" : "folder removed");
        // Each round has a store folder of its own, store-0 and store-1, so the second does not
        // start with the first one's calibration.
        const std::string storeFolder = folder + "/store-" + std::to_string(int(gone));
        const std::string store = storeFolder + "/registry.db";
        const std::string copy = folder + "/copy.db";
        ::setenv("BRINDLECRAFT_REGISTRY", store.c_str(), 1);
        // Both are reset after the path changes, so the next use opens the store at the new place.
        RegCloseStore();
        RestartJoystickDriver();
        AddDevice(1, TwoAxisDevice("Stick"));  // X at 500 of 0..1000
        // Reads X through the driver afresh at each call; the steps below compare it with the two
        // values it can take.
        const auto x = [] {
            JOYINFOEX info{};
            EXPECT_EQ(Position(1, JOY_RETURNX, &info), JOYERR_NOERROR);
            return info.dwXpos;
        };
        const DWORD uncalibrated = 32767;
        // 16383, clearly apart from the 32767 of the uncalibrated reading, so each check tells
        // which record the driver used.
        const DWORD calibrated = 500u * 65535u / 2000u;
        const JOYREGHWCONFIG centredAt500 = CalibratedXY(0, 500, 2000);
        // The same record with no calibration flag: the driver has to fall back to the device's
        // own range.
        JOYREGHWCONFIG notCalibrated = centredAt500;
        notCalibrated.hwv.dwCalFlags = 0;
        // Besides checking the start value, this first use creates the store with the driver's
        // key, which the copy and the write below depend on.
        ASSERT_EQ(x(), uncalibrated);

        // A copy with the calibration takes the store's place.
        RegCloseStore();
        std::filesystem::copy_file(store, copy, std::filesystem::copy_options::overwrite_existing);
        ::setenv("BRINDLECRAFT_REGISTRY", copy.c_str(), 1);
        // The variable points at the copy for this write, so the calibration goes there and the
        // original store stays uncalibrated.
        WriteConfiguration(1, &centredAt500, sizeof centredAt500);
        RegCloseStore();
        ::setenv("BRINDLECRAFT_REGISTRY", store.c_str(), 1);
        // The rename swaps the file under the path in one step. The driver is not restarted or
        // told, so it must notice for itself that the path now leads to another file.
        std::filesystem::rename(copy, store);
        EXPECT_EQ(x(), calibrated) << "replaced";

        // The folder goes, and comes again with the same store in it.
        RegCloseStore();
        std::filesystem::copy_file(store, copy, std::filesystem::copy_options::overwrite_existing);
        // Two ways to lose the folder: moved, the old file lives on under another path; removed,
        // it is gone. A driver holding on to the old folder could behave differently in each.
        if (gone == Gone::Moved) {
            std::filesystem::rename(storeFolder, storeFolder + "-old");
        } else {
            std::filesystem::remove_all(storeFolder);
        }
        std::filesystem::create_directories(storeFolder);
        std::filesystem::rename(copy, store);
        EXPECT_EQ(x(), calibrated) << "made again";
        // Writes go on in the new folder, switching between the two records so that each expected
        // value differs from the one before it.
        WriteConfiguration(1, &notCalibrated, sizeof notCalibrated);
        EXPECT_EQ(x(), uncalibrated) << "written in the new folder";
        WriteConfiguration(1, &centredAt500, sizeof centredAt500);
        EXPECT_EQ(x(), calibrated) << "written again";
    }
}

TEST_F(JoystickDriver, ThresholdIsPerJoystick) {
    DeviceState device = TwoAxisDevice("Stick");
    device.Of(Axis::X).value = 505;  // 33095 on the 0..65535 scale
    AddDevice(1, device);
    AddDevice(2, device);
    // The reading of 33095 is 328 away from the centre 32767. That is within 3000, so joystick 1
    // reports the centre, while joystick 2 with its threshold untouched reports the raw value.
    ASSERT_EQ(joySetThreshold(1, 3000), JOYERR_NOERROR);
    JOYINFOEX info{};
    ASSERT_EQ(Position(1, JOY_RETURNX | JOY_USEDEADZONE, &info), JOYERR_NOERROR);
    EXPECT_EQ(info.dwXpos, 32767u);
    ASSERT_EQ(Position(2, JOY_RETURNX | JOY_USEDEADZONE, &info), JOYERR_NOERROR);
    EXPECT_EQ(info.dwXpos, 33095u);
}

TEST_F(JoystickDriver, ConfigChangedAnnouncesTheDriverMessage) {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<UINT> messages;
    // Declared after the mutex, the condition and the list, so it is destroyed before the things
    // its callback uses. The callback may run on another thread, hence the lock.
    BroadcastSubscription subscription([&](UINT message, WPARAM, LPARAM) {
        std::lock_guard lock(mutex);
        messages.push_back(message);
        arrived.notify_all();
    });
    // Registering the same text gives the same message number throughout the session, so this
    // equals the number the driver broadcasts.
    const UINT expected = RegisterWindowMessageA("MSJSTICK_VJOYD_MSGSTR");
    ASSERT_EQ(joyConfigChanged(0), JOYERR_NOERROR);
    std::unique_lock lock(mutex);
    // The predicate also covers a message that arrived before the wait began. The lock is declared
    // last and so is released before the subscription ends.
    ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(5), [&] { return !messages.empty(); }));
    EXPECT_EQ(messages.front(), expected);
}

}  // namespace
}  // namespace joystick
