#include "tools/control/ControlApp.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "platform/base/UserServices.h"
#include "platform/controlpanel/CplModule.h"
#include "platform/controlpanel/CplSearch.h"

CControlApp::CControlApp(ControlOptions commandLine)
    : CWinApp("Control Panel"), options(std::move(commandLine)) {}

BOOL CControlApp::InitInstance() {
    if (options.action == ControlAction::ShowFolders) {
        ShowHostWindow(ListCplFiles(CplFolders()), LoadFailure::Report);
        return FALSE;
    }
    std::string path;
    std::string error;
    if (!FindCplFile(options.file, CplFolders(), path, error)) {
        Fail(error);
    } else if (options.action == ControlAction::OpenFirst) {
        OpenFirstApplet(path);
    } else {
        ShowHostWindow({path}, LoadFailure::Abort);
    }
    return FALSE;
}

void CControlApp::OpenFirstApplet(const std::string& path) {
    std::string error;
    // No host window: the applet's own window is the only one, owned by nobody.
    std::unique_ptr<CplModule> module = CplModule::Load(path, nullptr, error);
    if (module == nullptr) {
        Fail(error);
        return;
    }
    if (module->Applets().empty()) {
        Fail("Cannot open \"" + path + "\": it offers no applet.");
        return;
    }
    module->Open(0);
}

void CControlApp::ShowHostWindow(std::vector<std::string> files, LoadFailure onFailure) {
    // Not the main window: destroying that requests quitting, which would end the error box
    // below before anyone saw it. The session ends when InitInstance returns anyway.
    CControlPanelDlg window(std::move(files), onFailure);
    window.DoModal();
    if (onFailure == LoadFailure::Abort && !window.Errors().empty()) {
        Fail(window.Errors().front());
        return;
    }
    // Files found in the plug-in folders that do not load are only reported.
    for (const std::string& error : window.Errors()) {
        std::fprintf(stderr, "control: %s\n", error.c_str());
    }
}

void CControlApp::Fail(const std::string& error) {
    std::fprintf(stderr, "control: %s\n", error.c_str());
    // In a screenshot run the box is rendered and then ended with the program.
    MessageBoxA(nullptr, error.c_str(), m_pszAppName, MB_OK | MB_ICONSTOP);
    exitCode = 1;
}
