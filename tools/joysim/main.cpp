// joysim: simulated joysticks, and the driver's answers as the system gets them.

#include <cstdio>
#include <cstring>
#include <string_view>

#include "tools/joysim/Arguments.h"
#include "tools/joysim/DeviceCommands.h"
#include "tools/joysim/PlaybackCommands.h"
#include "tools/joysim/QueryCommands.h"

namespace {

// Goes to stderr when no command is given and to stdout when help is asked for. It is written by
// hand, separately from kCommands, so a new or changed command needs an edit in both places.
constexpr char kUsage[] =
    "usage: joysim COMMAND [ARGUMENTS]\n"
    "\n"
    "Simulated joysticks (IDs 0..15, shared with every program of this session):\n"
    "  add ID [--name N] [--axes X,Y,Z,R,U,V] [--buttons N] [--hat] [--range MIN:MAX]\n"
    "                      create or replace a device (default: axes X,Y, 4 buttons,\n"
    "                      no hat, range 0:65535, every axis centred)\n"
    "  remove ID           remove a device\n"
    "  set ID AXIS=VALUE...  move axes to device values within the range, e.g. X=0 Z=65535\n"
    "  press ID BUTTON...  press buttons (numbered from 1)\n"
    "  release ID BUTTON...  release buttons\n"
    "  hat ID DIR          up, up-right, right, down-right, down, down-left, left, up-left,\n"
    "                      centre, or degrees clockwise from up\n"
    "  unplug ID, plug ID  keep the device but make it answer as unplugged, or plugged again\n"
    "  replay ID FILE      play an evemu recording of a real device at ID\n"
    "  demo                animate a flight stick (X, Y, throttle, rudder, hat, 4 buttons) at\n"
    "                      ID 0 and a 4-button gamepad at ID 2 until interrupted, then remove\n"
    "                      them\n"
    "\n"
    "The driver, asked as the applet and the viewer ask it:\n"
    "  list                every ID with its device, backend and state; input nodes that\n"
    "                      could not be opened, with the reason\n"
    "  caps ID             joyGetDevCapsA (ID -1: the driver itself)\n"
    "  pos ID [FLAGS]      joyGetPosEx; FLAGS a number or names such as RETURNALL|RAWDATA or\n"
    "                      CAL_READRONLY (default RETURNALL)\n"
    "  notify              joyConfigChanged(0): reread the configuration and announce it\n"
    "  watch               print each announcement as it arrives, until interrupted\n"
    "\n"
    "Exit status: 0 done, 1 failed (for caps and pos: the driver answered an error),\n"
    "2 bad arguments.\n";

// A command's word and its handler. The handler's return value becomes the exit status of the
// process.
struct Command {
    const char* name;
    int (*run)(const joysim::Words& words);
};

// Searched from the top for an exact match. The names are all different, so their order has no
// effect, and abbreviations such as "rem" are not accepted.
constexpr Command kCommands[] = {
    {"add", joysim::AddCommand},         {"remove", joysim::RemoveCommand},
    {"set", joysim::SetCommand},         {"press", joysim::PressCommand},
    {"release", joysim::ReleaseCommand}, {"hat", joysim::HatCommand},
    {"plug", joysim::PlugCommand},       {"unplug", joysim::UnplugCommand},
    {"replay", joysim::ReplayCommand},   {"demo", joysim::DemoCommand},
    {"list", joysim::ListCommand},       {"caps", joysim::CapsCommand},
    {"pos", joysim::PosCommand},         {"notify", joysim::NotifyCommand},
    {"watch", joysim::WatchCommand},
};

}  // namespace

int main(int argc, char** argv) {
    // Also guards the uses of argv below: past this point argv[1] exists and argv + 2 is at most
    // argv + argc.
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return joysim::kExitUsage;
    }
    // As a string_view the name compares by content with the literals here and with the names in
    // kCommands.
    const std::string_view name = argv[1];
    // Help and version are answered before the table is searched, so a command with one of these
    // names could not be reached.
    if (name == "--help" || name == "-h" || name == "help") {
        std::fputs(kUsage, stdout);
        return joysim::kExitOk;
    }
    if (name == "--version") {
        std::printf("joysim %s\n", BC_VERSION);
        return joysim::kExitOk;
    }
    // The words after the command name: "joysim pos 0 RAWDATA" passes "0" and "RAWDATA". With
    // nothing after the name the range is empty, which list, notify and watch require.
    const joysim::Words words(argv + 2, argv + argc);
    for (const Command& command : kCommands) {
        if (name == command.name) {
            return command.run(words);
        }
    }
    // Reached when no entry matched; it ends with the same exit status as bad arguments to a known
    // command.
    return joysim::Fail(joysim::kExitUsage,
                        "unknown command \"" + std::string(name) + "\" (see joysim --help)");
}
