/*
 * Turns the command line into a ControlOptions value in one pass from left to right, and holds the
 * help text. During the pass --list and --open are only noted; what to do with the file is settled
 * after the loop, because that also depends on a screenshot folder that may be given later. The
 * framework's own options are checked here, but argv stays untouched for the framework to read
 * afterwards.
 */
#include "tools/control/ControlOptions.h"

#include <string_view>

namespace {
enum class OpenChoice { Default, List, Open };

// The option's name when `arg` is one of the framework's options, else empty.
std::string_view FrameworkOption(std::string_view arg) {
    // The character after the name must be '=', so "--style=desktop" matches and "--styles" does
    // not. The result points at the literal, not into `arg`, so its size is that of the bare name.
    for (const std::string_view name : {"--screenshot", "--style"}) {
        if (arg == name ||
            (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=')) {
            return name;
        }
    }
    return {};
}
}  // namespace

BOOL ParseControlOptions(int argc, const char* const* argv, ControlOptions& options,
                         std::string& error) {
    options = {};
    OpenChoice choice = OpenChoice::Default;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // --help and --version end the pass at once: "--help --bogus" shows the help, but "--bogus
        // --help" fails at the first argument.
        if (arg == "--help" || arg == "-h") {
            options.action = ControlAction::Help;
            return TRUE;
        }
        if (arg == "--version") {
            options.action = ControlAction::Version;
            return TRUE;
        }
        if (arg == "--list" || arg == "--open") {
            const OpenChoice asked = arg == "--list" ? OpenChoice::List : OpenChoice::Open;
            // Repeating the same option is accepted; only the opposite one is refused.
            if (choice != OpenChoice::Default && choice != asked) {
                error = "--list and --open exclude each other";
                return FALSE;
            }
            choice = asked;
        } else if (const std::string_view name = FrameworkOption(arg); !name.empty()) {
            // The framework reads and removes these itself; "--name value" or "--name=value".
            std::string_view value;
            // For "--screenshot=out" the name has 12 characters, so the value starts at 13, after
            // the '='. In the two-argument form `++i` skips the value, which would otherwise be
            // taken for the file.
            if (arg.size() > name.size()) {
                value = arg.substr(name.size() + 1);
            } else if (i + 1 < argc) {
                value = argv[++i];
            }
            // Reached by "--style=", by "--style" as the last argument and by an empty argument
            // after it.
            if (value.empty()) {
                error = std::string(name) + " needs a value";
                return FALSE;
            }
            if (name == "--screenshot") {
                options.screenshotFolder = value;
            }
        } else if (arg.starts_with("-")) {
            error = "unknown option " + std::string(arg);
            return FALSE;
        } else if (!options.file.empty()) {
            error = "only one file can be given";
            return FALSE;
        } else {
            options.file = arg;
        }
    }
    // Without a file the action is still ShowFolders from the reset above, so a lone --list is
    // accepted and changes nothing.
    if (options.file.empty()) {
        if (choice == OpenChoice::Open) {
            error = "--open needs a file";
            return FALSE;
        }
        return TRUE;
    }
    // "a.cpl" alone opens its applet, "--screenshot out a.cpl" lists it, and adding --open to that
    // opens it again.
    const bool open = choice == OpenChoice::Open ||
                      (choice == OpenChoice::Default && options.screenshotFolder.empty());
    options.action = open ? ControlAction::OpenFirst : ControlAction::ShowFile;
    return TRUE;
}

const char* ControlUsage() {
    return "Usage: control [--list | --open] [--screenshot DIR] [--style desktop] [FILE.cpl]\n"
           "The Control Panel host: loads Control Panel files (.cpl) and shows their applets.\n"
           "\n"
           "  control             list the applets of every .cpl file next to this program\n"
           "                      and in the folders of BRINDLECRAFT_CPL_PATH (':'-separated);\n"
           "                      double-click or Enter opens one\n"
           "  control FILE.cpl    open the file's first applet at once; exit when it closes\n"
           "\n"
           "A FILE without '/' is looked up in those folders, never in the current one\n"
           "(write ./FILE.cpl for that).\n"
           "\n"
           "Options:\n"
           "  --list              show FILE's applets in the host window instead of opening one\n"
           "  --open              open FILE's first applet (the default without --screenshot)\n"
           "  --screenshot DIR    render each window to a PNG file in DIR and exit after the\n"
           "                      first idle moment; with FILE, the host window lists its\n"
           "                      applets unless --open is given\n"
           "  --style desktop     use the desktop's own look instead of the classic one\n"
           "  --help              show this text\n"
           "  --version           show the version\n"
           "\n"
           "Exit status: 0 done, 1 a file that will not load or has no applet, 2 bad usage.\n";
}
