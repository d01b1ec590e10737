/*
 * Runs the joysim commands that question the joystick driver or listen to it. Each command checks
 * its words first and returns the usage status before it reaches the driver. caps, pos and notify
 * then make one joy* call, print its result code whether or not it is an error, and derive the
 * exit status from it. list prints the driver's slots and the input nodes it skipped. watch
 * subscribes to broadcasts, leaves the printing to a callback and sleeps until a stop signal
 * arrives.
 */
#include "tools/joysim/QueryCommands.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/joystick/Joystick.h"
#include "platform/joystick/JoystickDriver.h"
#include "platform/messages/Broadcast.h"
#include "platform/messages/Messages.h"
#include "shared/model/RegistryLayout.h"
#include "tools/joysim/Arguments.h"
#include "tools/joysim/StopSignals.h"

namespace joysim {
namespace {

// Callers print the result before they test it, so a driver error shows its number, name and text
// on stdout as well as in the exit status.
void PrintResult(MMRESULT result) {
    std::printf("result %u %s %s\n", result, ResultName(result), layout::StatusText(result));
}

const char* BackendName(JoystickBackend backend) {
    switch (backend) {
        case JoystickBackend::Simulated:
            return "simulated";
        case JoystickBackend::Evdev:
            return "evdev";
        case JoystickBackend::None:
            break;
    }
    // None leaves the switch and prints as a dash, which keeps the column filled for empty slots.
    return "-";
}

}  // namespace

int ListCommand(const Words& words) {
    if (!words.empty()) {
        return Fail(kExitUsage, "list takes no arguments");
    }
    for (const JoystickSlot& slot : ListJoystickSlots()) {
        // The backend is tested first: a slot without one is "empty" whatever its plugged flag
        // says.
        const char* state = slot.backend == JoystickBackend::None ? "empty"
                            : slot.plugged                        ? "plugged"
                                                                  : "unplugged";
        std::printf("%2u  %-9s  %s", slot.id, BackendName(slot.backend), state);
        if (!slot.name.empty()) {
            // Pads the state to 11 characters so that the names line up: "empty" gets 6 spaces,
            // "plugged" 4 and "unplugged" 2. A state text longer than 11 would make the width
            // negative and break the column.
            std::printf("%*s%s", static_cast<int>(11 - std::strlen(state)), "", slot.name.c_str());
        }
        if (!slot.node.empty()) {
            std::printf(" (%s)", slot.node.c_str());
        }
        std::printf("\n");
    }
    for (const SkippedInputNode& node : SkippedInputNodes()) {
        std::printf("skipped %s: %s\n", node.path.c_str(), node.reason.c_str());
    }
    return kExitOk;
}

int CapsCommand(const Words& words) {
    if (words.size() != 1) {
        return Fail(kExitUsage, "caps needs one joystick ID (0..15, or -1 for the driver)");
    }
    // The ID that addresses the driver itself, with all bits set once converted to UINT_PTR. Just
    // the exact text "-1" keeps it; other words have to pass ParseId.
    auto id = static_cast<UINT_PTR>(-1);
    if (words[0] != "-1") {
        const auto parsed = ParseId(words[0]);
        if (!parsed) {
            return Fail(kExitUsage, "bad joystick ID \"" + std::string(words[0]) +
                                        "\" (0..15, or -1 for the driver)");
        }
        id = *parsed;
    }
    JOYCAPSA caps{};
    const MMRESULT result = joyGetDevCapsA(id, &caps, sizeof caps);
    PrintResult(result);
    // On an error the record holds no answer, so none of its fields are printed.
    if (result != JOYERR_NOERROR) {
        return kExitFailure;
    }
    std::printf("wMid %u\nwPid %u\nszPname \"%s\"\n", caps.wMid, caps.wPid, caps.szPname);
    const std::pair<const char*, UINT> numbers[] = {
        {"wXmin", caps.wXmin},
        {"wXmax", caps.wXmax},
        {"wYmin", caps.wYmin},
        {"wYmax", caps.wYmax},
        {"wZmin", caps.wZmin},
        {"wZmax", caps.wZmax},
        {"wNumButtons", caps.wNumButtons},
        {"wPeriodMin", caps.wPeriodMin},
        {"wPeriodMax", caps.wPeriodMax},
        {"wRmin", caps.wRmin},
        {"wRmax", caps.wRmax},
        {"wUmin", caps.wUmin},
        {"wUmax", caps.wUmax},
        {"wVmin", caps.wVmin},
        {"wVmax", caps.wVmax},
        {"wCaps", caps.wCaps},
        {"wMaxAxes", caps.wMaxAxes},
        {"wNumAxes", caps.wNumAxes},
        {"wMaxButtons", caps.wMaxButtons},
    };
    for (const auto& [name, value] : numbers) {
        std::printf("%s %u\n", name, value);
    }
    std::printf("szRegKey \"%s\"\nszOEMVxD \"%s\"\n", caps.szRegKey, caps.szOEMVxD);
    return kExitOk;
}

int PosCommand(const Words& words) {
    if (words.empty() || words.size() > 2) {
        return Fail(kExitUsage, "pos needs a joystick ID (0..15) and optionally FLAGS");
    }
    const auto id = ParseId(words[0]);
    if (!id) {
        return Fail(kExitUsage, "bad joystick ID \"" + std::string(words[0]) + "\" (0..15)");
    }
    // FLAGS replaces this default and does not add to it: "pos 0 RAWDATA" asks for RAWDATA without
    // RETURNALL.
    DWORD flags = JOY_RETURNALL;
    if (words.size() == 2) {
        const auto parsed = ParseFlags(words[1]);
        if (!parsed) {
            return Fail(kExitUsage, "bad flags \"" + std::string(words[1]) +
                                        "\" (a number, or names like RETURNALL|RAWDATA)");
        }
        flags = *parsed;
    }
    JOYINFOEX info{};
    // joyGetPosEx uses dwSize to recognise the structure, so it has to be set before the call.
    info.dwSize = sizeof info;
    info.dwFlags = flags;
    const MMRESULT result = joyGetPosEx(*id, &info);
    PrintResult(result);
    if (result != JOYERR_NOERROR) {
        return kExitFailure;
    }
    // The flags are read back from the structure after the call and shown in both bases, for
    // instance 255 (0xff).
    std::printf("dwSize %u\ndwFlags %u (0x%x)\n", info.dwSize, info.dwFlags, info.dwFlags);
    const std::pair<const char*, DWORD> fields[] = {
        {"dwXpos", info.dwXpos},
        {"dwYpos", info.dwYpos},
        {"dwZpos", info.dwZpos},
        {"dwRpos", info.dwRpos},
        {"dwUpos", info.dwUpos},
        {"dwVpos", info.dwVpos},
        {"dwButtons", info.dwButtons},
        {"dwButtonNumber", info.dwButtonNumber},
        {"dwPOV", info.dwPOV},
        {"dwReserved1", info.dwReserved1},
        {"dwReserved2", info.dwReserved2},
    };
    for (const auto& [name, value] : fields) {
        // Buttons are a bit mask, hence hex: buttons 1 and 3 held give 0x5. Wrapping the literal
        // in a string_view compares characters; two plain pointers would compare addresses.
        std::printf(name == std::string_view("dwButtons") ? "%s 0x%x\n" : "%s %u\n", name, value);
    }
    return kExitOk;
}

int NotifyCommand(const Words& words) {
    if (!words.empty()) {
        return Fail(kExitUsage, "notify takes no arguments");
    }
    const MMRESULT result = joyConfigChanged(0);
    PrintResult(result);
    return result == JOYERR_NOERROR ? kExitOk : kExitFailure;
}

int WatchCommand(const Words& words) {
    if (!words.empty()) {
        return Fail(kExitUsage, "watch takes no arguments");
    }
    const StopSignals stop;  // before the subscription starts its thread
    // The system assigns the number for this name at run time, so it has to be looked up before
    // messages can be matched against it.
    const UINT driverMessage = RegisterWindowMessageA(kJoystickDriverMessage);
    BroadcastSubscription subscription([driverMessage](UINT message, WPARAM wParam, LPARAM lParam) {
        std::printf("message 0x%04x %s wParam %lu lParam %ld\n", message,
                    message == driverMessage ? kJoystickDriverMessage : "(other)",
                    static_cast<unsigned long>(wParam), static_cast<long>(lParam));
        // Flushed per message, so that a reader on a pipe sees each announcement at once and not
        // when the buffer fills.
        std::fflush(stdout);
    });
    std::printf("watching; stop with Ctrl+C\n");
    std::fflush(stdout);
    // Keeps the subscription alive: it is a local object, destroyed when this wait ends and the
    // function returns.
    stop.Wait(-1);
    return kExitOk;
}

}  // namespace joysim
