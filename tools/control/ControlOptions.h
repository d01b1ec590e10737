#pragma once
// The Control Panel host's command line.

#include <string>

#include "platform/base/WinTypes.h"

enum class ControlAction {
    ShowFolders,  // no file: list the applets of every .cpl file in the plug-in folders
    ShowFile,     // list one file's applets in the host window
    OpenFirst,    // open the file's first applet and exit when it closes
    Help,
    Version,
};

struct ControlOptions {
    ControlAction action = ControlAction::ShowFolders;
    std::string file;
    std::string screenshotFolder;  // empty: no screenshot run
};

// With --screenshot a file is listed unless --open asks for its applet. FALSE, with a one-line
// `error`, for bad usage.
BOOL ParseControlOptions(int argc, const char* const* argv, ControlOptions& options,
                         std::string& error);

// The --help text.
const char* ControlUsage();
