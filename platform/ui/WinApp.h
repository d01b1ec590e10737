#pragma once
// CWinApp: the application object. A program has one that runs (AfxWinMain); a library
// loaded into a framework program (the Control Panel applet) may have its own for its
// resources and message map, but the running program's object owns the event loop.
//
// Start-up (AfxWinInit, done by AfxWinMain): adopts the QApplication when one exists,
// otherwise creates and later deletes it; selects the look (Qt's "Windows" style, or the
// desktop's own with `--style desktop` or BRINDLECRAFT_UI_STYLE=desktop); installs the
// message box and quit request of UserServices; delivers broadcast registered messages to
// the top-level windows; publishes them in the window directory. With `--screenshot DIR`
// every visible top-level window (a message box that is up too) is rendered to
// DIR/<title>.png after the first idle moment and the program quits.

#include <string>

#include "platform/base/Object.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/MessageMap.h"

class CWnd;

class CWinApp : public CCmdTarget {
public:
    // Null takes the program's (or library's) file name, as MFC does.
    explicit CWinApp(LPCSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    // The program's exit code.
    virtual int ExitInstance();
    // Processes events until a quit request (PostQuitMessage or the main window's
    // destruction), then returns ExitInstance().
    virtual int Run();
    virtual BOOL OnCmdMsg(UINT id, UINT code);

    const char* m_pszAppName;
    CWnd* m_pMainWnd = nullptr;
    int exitCode = 0;  // the quit request's code, for ExitInstance

protected:
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;

private:
    std::string appName;
};

namespace bcui {
// One per program and per library (hidden, so never shared between them): its address tells
// the framework which module is asking.
__attribute__((visibility("hidden"))) inline const char moduleMarker = 0;
// The application object that lives in the module holding `address`; else the program's
// (the first one constructed that still lives); null when there is none.
CWinApp* ApplicationOfModule(const void* address);
// The program's application object.
CWinApp* ProgramApplication();
int ApplicationMessageBox(const CWinApp* app, LPCSTR text, UINT type);
}  // namespace bcui

// The calling module's application object, as MFC's module state gives it: inside bc.cpl
// the applet's own, in the host program the host's. Inline and hidden, so that each module
// asks with its own marker.
__attribute__((visibility("hidden"))) inline CWinApp* AfxGetApp() {
    return bcui::ApplicationOfModule(&bcui::moduleMarker);
}
CWnd* AfxGetMainWnd();

// Framework start-up and shutdown for programs that do not use AfxWinMain (tests, hosts
// that own their QApplication). `argc` and `argv` must outlive the framework; the
// framework's own options are removed from them. FALSE when Qt could not start.
BOOL AfxWinInit(int& argc, char** argv);
void AfxWinTerm();
// The whole program: AfxWinInit, InitInstance, Run (or ExitInstance when InitInstance
// fails, after a pending quit request with a nonzero code has set exitCode), AfxWinTerm.
// Returns the exit code.
int AfxWinMain(int argc, char** argv);

// A message box captioned with the calling module's application name; 0 when a quit request
// ends it.
__attribute__((visibility("hidden"))) inline int AfxMessageBox(LPCSTR text, UINT type = 0) {
    return bcui::ApplicationMessageBox(AfxGetApp(), text, type);
}
