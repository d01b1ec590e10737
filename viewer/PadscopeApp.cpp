/*
 * Starts the viewer and holds the state its views share through theApp. InitInstance first settles
 * whether another instance runs; only then does LoadAndCreateFrame read the joysticks and vendor
 * types and let the command line open the frame. The data is loaded before any window exists
 * because the tree reads it while being created.
 */
#include "viewer/PadscopeApp.h"

#include <string>

#include "platform/base/ResourceModule.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Mutex.h"
#include "platform/registry/RegistryStore.h"
#include "platform/ui/CommandLineInfo.h"
#include "platform/ui/FrameworkIds.h"
#include "platform/ui/SingleDocTemplate.h"
#include "platform/ui/Wnd.h"
#include "shared/graphics/AboutBox.h"
#include "shared/graphics/GraphicsSettings.h"
#include "viewer/JoyTreeView.h"
#include "viewer/MainFrame.h"
#include "viewer/PadscopeDoc.h"
#include "viewer/resources/ResourceIds.h"

BEGIN_MESSAGE_MAP(CPadscopeApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
END_MESSAGE_MAP()

namespace {
// Only passes the list's address on: context is declared before typeList, so the list is not yet
// constructed when this runs.
constexpr ModelSettings viewerModel(const COEMTypeList* typeList) {
    return ModelSettings{Deliverable::Viewer, typeList};
}
}  // namespace

CPadscopeApp::CPadscopeApp()
    : CWinApp(nullptr), context(viewerModel(&typeList)), typeList(Deliverable::Viewer) {
    // The test panel's canvases take their pictures from the program, not from bc.cpl.
    SetGraphicsDeliverable(Deliverable::Viewer);
}

CPadscopeApp::~CPadscopeApp() {
    typeList.Clear();
}

BOOL CPadscopeApp::InitInstance() {
    return EnsureSingleInstance() && LoadAndCreateFrame();
}

BOOL CPadscopeApp::LoadAndCreateFrame() {
    // The viewer only reads the configuration: the store refuses this process's writes.
    RegSetProcessReadOnly(TRUE);
    context.ReloadAll();
    typeList.Load();
    currentJoystick = 0;
    Enable3dControls();
    LoadStdProfileSettings(4);
    // The tree is the template's view class, which CMainFrame::OnCreateClient puts in the left
    // pane; the frame adds the right pane itself.
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CPadscopeDoc),
                                          RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CJoyTreeView)));
    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    return ProcessShellCommand(commandLine);
}

BOOL CPadscopeApp::EnsureSingleInstance() {
    // Never closed: the mutex lives as long as the process.
    CreateMutexA(nullptr, TRUE, m_pszExeName);
    // Has to follow CreateMutexA directly, since another system call could replace the error code
    // that tells a new mutex from an existing one.
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
        return TRUE;
    }
    const std::string title = LoadStringA(IDR_MAINFRAME);
    if (CWnd* running = CWnd::FindWindow(nullptr, title.c_str())) {
        if (running->IsIconic()) {
            running->ShowWindow(SW_RESTORE);
        }
        running->SetForegroundWindow();
        // An open dialog of the running instance gets the focus, not the window behind it.
        if (CWnd* popup = running->GetLastActivePopup()) {
            popup->SetForegroundWindow();
        }
    }
    return FALSE;
}

void CPadscopeApp::OnAppAbout() {
    CAboutBox about(m_pMainWnd, Deliverable::Viewer);
    about.DoModal();
}

// Definition order is initialisation order within this file: the message number first.
UINT driverChangeMessage = RegisterWindowMessageA("MSJSTICK_VJOYD_MSGSTR");
CPadscopeApp theApp;
