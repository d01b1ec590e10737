#include "platform/ui/WinApp.h"

#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QFont>
#include <QLatin1String>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include "platform/base/Fault.h"
#include "platform/base/ResourceModule.h"
#include "platform/base/UserServices.h"
#include "platform/messages/Broadcast.h"
#include "platform/messages/WindowDirectory.h"
#include "platform/ui/CommandRouting.h"
#include "platform/ui/DirectoryBridge.h"
#include "platform/ui/FrameworkIds.h"
#include "platform/ui/ModalLoop.h"
#include "platform/ui/QtUserServices.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/SingleDocTemplate.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiThread.h"
#include "platform/ui/WindowTable.h"
#include "platform/ui/Wnd.h"

namespace {
CWinApp* mainApp = nullptr;
int argumentCount = 0;
char** arguments = nullptr;

// Every living application object with the base address of the module holding it.
struct LivingApp {
    CWinApp* app;
    const void* moduleBase;
};
std::vector<LivingApp>& LivingApps() {
    static std::vector<LivingApp> apps;
    return apps;
}

const void* ModuleBase(const void* address) {
    Dl_info info{};
    return dladdr(address, &info) != 0 ? info.dli_fbase : nullptr;
}

struct Framework {
    std::unique_ptr<QApplication> ownedApplication;
    bcui::QtUserServices services;
    UserServices* previousServices = nullptr;
    bcui::DirectoryBridge directory;
    std::unique_ptr<BroadcastSubscription> broadcasts;
    bool running = false;
};

Framework& TheFramework() {
    static Framework framework;
    return framework;
}

// Removes "--name value" or "--name=value" from argv; the value, or empty when absent.
std::string TakeOption(int& argc, char** argv, const char* name) {
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        int consumed = 0;
        std::string value;
        if (std::strcmp(argv[i], name) == 0 && i + 1 < argc) {
            value = argv[i + 1];
            consumed = 2;
        } else if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=') {
            value = argv[i] + length + 1;
            consumed = 1;
        }
        if (consumed == 0) {
            continue;
        }
        for (int j = i; j + consumed <= argc; ++j) {
            argv[j] = argv[j + consumed];
        }
        argc -= consumed;
        return value;
    }
    return {};
}

void SelectStyle(std::string style) {
    if (style.empty()) {
        const char* setting = std::getenv("BRINDLECRAFT_UI_STYLE");
        style = setting != nullptr ? setting : "";
    }
    if (style == "desktop") {
        return;  // the platform theme's own choice
    }
    if (QStyle* chosen =
            QStyleFactory::create(style.empty() ? QStringLiteral("Windows") : ToQString(style))) {
        QApplication::setStyle(chosen);
    }
}

// Registered messages announced to every process reach this process's top-level windows.
void DeliverBroadcast(UINT message, WPARAM wParam, LPARAM lParam) {
    bcui::PostToUiThread([message, wParam, lParam] {
        for (HWND window : bcui::WindowTable::Instance().TopLevelHandles()) {
            if (CWnd* wnd = bcui::WindowTable::Instance().Permanent(window)) {
                wnd->SendMessage(message, wParam, lParam);
            }
        }
    });
}

// Faults reach the user once each, as a message box on the UI thread; while one is up,
// further faults go to standard error only, so a handler that fails on every tick of a timer
// does not stack boxes.
void ShowFault(const std::string& message) {
    bcui::PostToUiThread([message] {
        static bool showing = false;
        if (showing) {
            return;
        }
        showing = true;
        AfxMessageBox(message.c_str(), MB_OK | MB_ICONSTOP);
        showing = false;
    });
}

// The file name, without extension, of the program or shared library that holds `object`
// (an application object in bc.cpl is "bc"); the program's name when that is unknown.
std::string ModuleName(const void* object) {
    Dl_info info{};
    if (dladdr(object, &info) != 0 && info.dli_fname != nullptr && info.dli_fname[0] != '\0') {
        std::string stem = std::filesystem::path(info.dli_fname).stem().string();
        if (!stem.empty()) {
            return stem;
        }
    }
    return program_invocation_short_name;
}

void ScheduleScreenshots(const std::string& folder) {
    // Two hops: the first idle moment, then once more so that posted layout work is done.
    QTimer::singleShot(0, qApp, [folder] {
        QTimer::singleShot(0, qApp,
                           [folder] { PostQuitMessage(SaveScreenshots(folder) > 0 ? 0 : 1); });
    });
}
}  // namespace

CWinApp::CWinApp(LPCSTR name)
    : appName(name != nullptr ? name : ModuleName(this)),
      exeName(ModuleName(this)),
      namedByDefault(name == nullptr) {
    m_pszAppName = appName.c_str();
    m_pszExeName = exeName.c_str();
    if (mainApp == nullptr) {
        mainApp = this;
    }
    LivingApps().push_back({this, ModuleBase(this)});
}

void CWinApp::TakeResourceTitle() {
    if (!namedByDefault) {
        return;
    }
    if (std::string title = LoadStringA(AFX_IDS_APP_TITLE); !title.empty()) {
        appName = std::move(title);
        m_pszAppName = appName.c_str();
    }
}

CWinApp::~CWinApp() {
    if (mainApp == this) {
        mainApp = nullptr;
    }
    std::erase_if(LivingApps(), [this](const LivingApp& living) { return living.app == this; });
}

const MessageMap* CWinApp::GetThisMessageMap() {
    static const MessageMapEntry entries[] = {
        {MessageEntryKind::End, 0, nullptr, 0, 0, 0, nullptr}};
    static const MessageMap map = {nullptr, entries};
    return &map;
}

const MessageMap* CWinApp::GetMessageMap() const {
    return GetThisMessageMap();
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    return exitCode;
}

int CWinApp::Run() {
    bcui::ModalLoop loop;
    loop.Run();
    int code = 0;
    if (bcui::ModalLoop::TakeQuit(&code)) {
        exitCode = code;
    }
    return ExitInstance();
}

BOOL CWinApp::OnCmdMsg(UINT id, UINT code) {
    return DispatchCommand(GetMessageMap(), *this, id, code);
}

bool CWinApp::HasCommandHandler(UINT id) const {
    return HasCommandEntry(GetMessageMap(), id);
}

namespace bcui {
CWinApp* ApplicationOfModule(const void* address) {
    const void* base = ModuleBase(address);
    for (const LivingApp& living : LivingApps()) {
        if (base != nullptr && living.moduleBase == base) {
            return living.app;
        }
    }
    return mainApp;
}

CWinApp* ProgramApplication() {
    return mainApp;
}

int ApplicationMessageBox(const CWinApp* app, LPCSTR text, UINT type) {
    if ((type & 0xF0) == 0) {
        type |= MB_ICONEXCLAMATION;
    }
    CWnd* owner = CWnd::GetActiveWindow();
    return MessageBoxA(owner != nullptr ? owner->m_hWnd : nullptr, text,
                       app != nullptr ? app->m_pszAppName : "", type);
}
}  // namespace bcui

CWnd* AfxGetMainWnd() {
    return mainApp != nullptr ? mainApp->m_pMainWnd : nullptr;
}

// Qt ends the program with exit(1) from wherever it processes events (a modal loop, or a
// program's own wait for its window while it starts) when its display connection breaks,
// after saying so. Windows, the application and the UI thread cannot be torn down without
// that connection, so the program ends there and then.
namespace {
std::atomic<bool> displayLost{false};
QtMessageHandler earlierMessageHandler = nullptr;

void NoteDisplayLoss(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("The X11 connection broke"))) {
        displayLost.store(true);
    }
    earlierMessageHandler(type, context, message);
}

void EndWithTheDisplay() {
    if (displayLost.load() || bcui::ModalLoop::Running()) {
        std::fflush(nullptr);
        std::_Exit(1);
    }
}
}  // namespace

BOOL AfxWinInit(int& argc, char** argv) {
    Framework& framework = TheFramework();
    if (framework.running) {
        return TRUE;
    }
    const std::string style = TakeOption(argc, argv, "--style");
    const std::string screenshots = TakeOption(argc, argv, "--screenshot");
    if (QApplication::instance() == nullptr) {
        framework.ownedApplication = std::make_unique<QApplication>(argc, argv);
    }
    SelectStyle(style);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(8);
    QApplication::setFont(font);
    bcui::StartUiThread();
    framework.previousServices = SetUserServices(&framework.services);
    SetFaultReporter(&ShowFault);
    framework.broadcasts = std::make_unique<BroadcastSubscription>(DeliverBroadcast);
    SetWindowDirectoryHost(&framework.directory);
    if (!screenshots.empty()) {
        ScheduleScreenshots(screenshots);
    }
    argumentCount = argc;
    arguments = argv;
    if (mainApp != nullptr) {
        mainApp->TakeResourceTitle();
    }
    framework.running = true;
    // Registered after the framework, the application and the window table: it runs before
    // they are destroyed.
    bcui::WindowTable::Instance();
    static const bool registered = [] {
        earlierMessageHandler = qInstallMessageHandler(NoteDisplayLoss);
        return std::atexit(EndWithTheDisplay) == 0;
    }();
    (void)registered;
    return TRUE;
}

int AfxArgumentCount() {
    return argumentCount;
}

char** AfxArguments() {
    return arguments;
}

void AfxWinTerm() {
    Framework& framework = TheFramework();
    if (!framework.running) {
        return;
    }
    SetWindowDirectoryHost(nullptr);
    framework.broadcasts.reset();
    SetFaultReporter(nullptr);
    SetUserServices(framework.previousServices);
    bcui::StopUiThread();
    framework.ownedApplication.reset();
    framework.running = false;
}

void AfxRejoinRuntimeFolder() {
    Framework& framework = TheFramework();
    if (!framework.running) {
        return;
    }
    // The old subscription and server end first: both sweep and bind in the folder they find.
    framework.broadcasts.reset();
    SetWindowDirectoryHost(nullptr);
    framework.broadcasts = std::make_unique<BroadcastSubscription>(DeliverBroadcast);
    SetWindowDirectoryHost(&framework.directory);
}

int AfxWinMain(int argc, char** argv) {
    static int storedArgc = 0;
    storedArgc = argc;
    CWinApp* app = bcui::ProgramApplication();
    if (app == nullptr || !AfxWinInit(storedArgc, argv)) {
        return 1;
    }
    int code = 0;
    if (app->InitInstance()) {
        code = app->Run();
    } else {
        // A program that ran its session inside InitInstance leaves that session's quit request
        // pending; a failing one (a screenshot not written) must still reach the exit status.
        int quitCode = 0;
        if (bcui::ModalLoop::TakeQuit(&quitCode) && quitCode != 0) {
            app->exitCode = quitCode;
        }
        code = app->ExitInstance();
    }
    app->CloseAllDocuments();
    AfxWinTerm();
    return code;
}
