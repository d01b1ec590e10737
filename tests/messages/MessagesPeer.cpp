// The other process of the messages tests. Modes:
//   register NAME...      prints each name's registered message number
//   listen                prints "ready", then "message M W L" for each announcement
//   window TITLE CLASS    publishes one minimised window (local id 1) with an active pop-up
//                         (local id 2), prints "ready", then a line per host call
//   mutex NAME            creates the named mutex, prints its last error
// The waiting modes (all but register) end when standard input closes.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/messages/Broadcast.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Mutex.h"
#include "platform/messages/WindowDirectory.h"

namespace {
std::mutex outputMutex;

void Say(const std::string& line) {
    std::lock_guard lock(outputMutex);
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void WaitForInputToClose() {
    char buffer[64];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
}

class PeerHost : public WindowDirectoryHost {
public:
    PeerHost(std::string windowTitle, std::string windowClass)
        : title(std::move(windowTitle)), className(std::move(windowClass)) {}

    std::vector<TopLevelWindow> TopLevelWindows() override {
        return {{MakeWindowHandle(1), className, title}};
    }
    bool IsIconic(HWND window) override {
        Say("iconic " + std::to_string(WindowHandleLocalId(window)));
        std::lock_guard lock(mutex);
        return iconic;
    }
    bool Restore(HWND window) override {
        Say("restore " + std::to_string(WindowHandleLocalId(window)));
        std::lock_guard lock(mutex);
        iconic = false;
        return true;
    }
    bool Minimize(HWND window) override {
        Say("minimize " + std::to_string(WindowHandleLocalId(window)));
        std::lock_guard lock(mutex);
        iconic = true;
        return true;
    }
    bool SetForeground(HWND window) override {
        Say("foreground " + std::to_string(WindowHandleLocalId(window)));
        return true;
    }
    HWND LastActivePopup(HWND window) override {
        Say("popup " + std::to_string(WindowHandleLocalId(window)));
        return MakeWindowHandle(2);
    }
    HWND ActiveWindow() override {
        Say("active");
        return MakeWindowHandle(2);
    }

private:
    std::string title;
    std::string className;
    std::mutex mutex;
    bool iconic = true;
};
}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "register") == 0) {
        for (int i = 2; i < argc; ++i) {
            Say(std::to_string(RegisterWindowMessageA(argv[i])));
        }
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "listen") == 0) {
        BroadcastSubscription subscription([](UINT message, WPARAM wParam, LPARAM lParam) {
            Say("message " + std::to_string(message) + " " + std::to_string(wParam) + " " +
                std::to_string(lParam));
        });
        Say(subscription.Listening() ? "ready" : "failed");
        WaitForInputToClose();
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "window") == 0) {
        PeerHost host(argv[2], argv[3]);
        SetWindowDirectoryHost(&host);
        Say("ready");
        WaitForInputToClose();
        SetWindowDirectoryHost(nullptr);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "mutex") == 0) {
        const bool created = CreateMutexA(nullptr, TRUE, argv[2]) != nullptr;
        Say(created ? std::to_string(GetLastError()) : "failed");
        WaitForInputToClose();
        return 0;
    }
    std::fputs("usage: messages_peer register NAME... | listen | window TITLE CLASS | mutex NAME\n",
               stderr);
    return 2;
}
