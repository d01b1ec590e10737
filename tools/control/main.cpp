// control: the Control Panel host.

#include <cstdio>
#include <string>

#include "tools/control/ControlApp.h"
#include "tools/control/ControlOptions.h"

int main(int argc, char** argv) {
    // Read before the framework starts, so that --help and bad usage need no display.
    ControlOptions options;
    std::string error;
    if (!ParseControlOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "control: %s\nTry \"control --help\".\n", error.c_str());
        return 2;
    }
    if (options.action == ControlAction::Help) {
        std::fputs(ControlUsage(), stdout);
        return 0;
    }
    if (options.action == ControlAction::Version) {
        std::printf("control %s\n", BC_VERSION);
        return 0;
    }
    CControlApp app(options);
    return AfxWinMain(argc, argv);
}
