#pragma once
// The Control Panel host program: lists applets in its window or opens one directly.

#include <string>
#include <vector>

#include "platform/ui/WinApp.h"
#include "tools/control/ControlOptions.h"
#include "tools/control/ControlPanelDlg.h"

class CControlApp : public CWinApp {
public:
    explicit CControlApp(ControlOptions commandLine);

    // Runs the whole session (the host window is modal), so it always returns FALSE and
    // leaves the program's code in `exitCode`: 1 when a file the user named did not load or
    // offered no applet.
    BOOL InitInstance() override;

private:
    void OpenFirstApplet(const std::string& path);
    void ShowHostWindow(std::vector<std::string> files, LoadFailure onFailure);
    void Fail(const std::string& error);

    ControlOptions options;
};
