// A small framework program for the cross-process tests: a top-level window with the title
// given by --title and one child window. Each receives the registered message
// "BC_UI_TEST_PEER" and prints "top W L" or "child W L"; the top-level window then quits.
// --minimized starts it minimised. --message-box TEXT first shows a stop message with the
// default caption (the application's default name) and prints "answer N". It quits by itself
// after ten seconds.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>

#include "platform/base/UserServices.h"
#include "platform/messages/Messages.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowClass.h"
#include "platform/ui/Wnd.h"

namespace {

UINT peerMessage = RegisterWindowMessageA("BC_UI_TEST_PEER");
constexpr UINT kQuit = WM_APP + 1;
constexpr UINT_PTR kGiveUp = 1;

class PeerWindow : public CWnd {
public:
    explicit PeerWindow(const char* peerRole) : role(peerRole) {}

protected:
    LRESULT OnPeer(WPARAM wParam, LPARAM lParam) {
        std::printf("%s %lu %ld\n", role, static_cast<unsigned long>(wParam),
                    static_cast<long>(lParam));
        std::fflush(stdout);
        if (std::strcmp(role, "top") == 0) {
            PostMessage(kQuit);  // after the delivery to every window of this process
        }
        return 0;
    }
    LRESULT OnQuit(WPARAM /*wParam*/, LPARAM /*lParam*/) {
        PostQuitMessage(0);
        return 0;
    }
    void OnTimer(UINT_PTR /*id*/) { PostQuitMessage(2); }

private:
    const char* role;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PeerWindow, CWnd)
ON_REGISTERED_MESSAGE(peerMessage, OnPeer)
ON_MESSAGE(kQuit, OnQuit)
ON_WM_TIMER()
END_MESSAGE_MAP()

// With no window manager nothing confirms a minimised state: Qt keeps it, and sets it again
// when it handles the X server's answers to the window's mapping. A restore asked for before
// those answers are handled would be undone, so the peer is ready only after them.
void WaitUntilShown() {
    QElapsedTimer elapsed;
    elapsed.start();
    const auto exposed = [] {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        return std::ranges::all_of(windows, [](const QWindow* window) {
            return !window->isVisible() || window->isExposed();
        });
    };
    while (!exposed() && elapsed.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QGuiApplication::sync();
}

class PeerApp : public CWinApp {
public:
    std::string title = "UiPeer";
    std::string messageBox;
    bool minimized = false;

    BOOL InitInstance() override {
        if (!messageBox.empty()) {
            std::printf("answer %d\n",
                        MessageBoxA(nullptr, messageBox.c_str(), nullptr, MB_ICONSTOP));
            std::fflush(stdout);
        }
        bcui::RegisterWindowClass("BcPeer");
        if (!top.CreateEx(0, "BcPeer", title.c_str(), WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100},
                          nullptr, 0) ||
            !child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 50}, &top, 5)) {
            return FALSE;
        }
        top.ShowWindow(minimized ? SW_SHOWMINIMIZED : SW_SHOW);
        top.SetTimer(kGiveUp, 10000);
        m_pMainWnd = &top;
        WaitUntilShown();
        std::printf("ready\n");
        std::fflush(stdout);
        return TRUE;
    }

private:
    PeerWindow top{"top"};
    PeerWindow child{"child"};
};

PeerApp app;

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--title") == 0 && i + 1 < argc) {
            app.title = argv[++i];
        } else if (std::strcmp(argv[i], "--message-box") == 0 && i + 1 < argc) {
            app.messageBox = argv[++i];
        } else if (std::strcmp(argv[i], "--minimized") == 0) {
            app.minimized = true;
        }
    }
    return AfxWinMain(argc, argv);
}
