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

#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/MessageMap.h"

class CWnd;
class CCommandLineInfo;
class CDocument;
class CRecentFileList;
class CSingleDocTemplate;

class CWinApp : public CCmdTarget {
public:
    // Null takes the program's (or library's) file name, as MFC does; a program's
    // application then takes its resources' title (AFX_IDS_APP_TITLE) in AfxWinInit, when
    // they have one.
    explicit CWinApp(LPCSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Takes the current resources' AFX_IDS_APP_TITLE as the name when none was given and
    // they have one. AfxWinInit calls it: by then static initialisation has registered them.
    void TakeResourceTitle();

    virtual BOOL InitInstance();
    // The program's exit code.
    virtual int ExitInstance();
    // Processes events until a quit request (PostQuitMessage or the main window's
    // destruction), then returns ExitInstance().
    virtual int Run();
    virtual BOOL OnCmdMsg(UINT id, UINT code);
    bool HasCommandHandler(UINT id) const;

    // Documents (WinAppDocuments.cpp). The application owns its template.
    void AddDocTemplate(CSingleDocTemplate* added);
    CSingleDocTemplate* GetDocTemplate() const { return docTemplate.get(); }
    // Destroys the frame, its views and the document; AfxWinMain does it before the
    // framework stops, so no window outlives the event loop.
    void CloseAllDocuments();
    virtual CDocument* OpenDocumentFile(LPCSTR pathName);
    // The framework's New and Open commands; Open asks for a file first.
    void OnFileNew();
    void OnFileOpen();
    // No printers here: nothing to set up.
    void OnFilePrintSetup() {}
    // The program's arguments, after the framework's own options.
    void ParseCommandLine(CCommandLineInfo& info);
    // FALSE when the command failed (the user has been told).
    BOOL ProcessShellCommand(CCommandLineInfo& info);
    // The recent-file list of `maximum` entries, from the user's configuration folder.
    void LoadStdProfileSettings(UINT maximum = 4);
    virtual void AddToRecentFileList(LPCSTR pathName);
    const CRecentFileList* RecentFiles() const { return recentFiles.get(); }
    // The platform's 3-D look is the only look here.
    BOOL Enable3dControls() { return TRUE; }

    const char* m_pszAppName;
    // The program's (or library's) file name without extension.
    const char* m_pszExeName;
    CWnd* m_pMainWnd = nullptr;
    int exitCode = 0;  // the quit request's code, for ExitInstance

protected:
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;

private:
    std::string appName;
    std::string exeName;
    bool namedByDefault;
    std::unique_ptr<CSingleDocTemplate> docTemplate;
    std::unique_ptr<CRecentFileList> recentFiles;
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
// The arguments AfxWinInit left (the program name first); empty before it ran.
int AfxArgumentCount();
char** AfxArguments();
void AfxWinTerm();
// Meets the other processes in the runtime folder the environment names now: broadcasts are
// received, and the windows published, there instead of where the framework started (for
// tests that give each case a folder of its own). Does nothing before AfxWinInit.
void AfxRejoinRuntimeFolder();
// The whole program: AfxWinInit, InitInstance, Run (or ExitInstance when InitInstance
// fails, after a pending quit request with a nonzero code has set exitCode), AfxWinTerm.
// Returns the exit code.
int AfxWinMain(int argc, char** argv);

// A message box captioned with the calling module's application name; 0 when a quit request
// ends it.
__attribute__((visibility("hidden"))) inline int AfxMessageBox(LPCSTR text, UINT type = 0) {
    return bcui::ApplicationMessageBox(AfxGetApp(), text, type);
}
