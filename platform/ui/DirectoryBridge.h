#pragma once
// Answers other processes' questions about this process's top-level windows from the window
// table; restore, minimise and foreground requests are queued onto the UI thread.

#include "platform/messages/WindowDirectory.h"

namespace bcui {

class DirectoryBridge final : public WindowDirectoryHost {
public:
    std::vector<TopLevelWindow> TopLevelWindows() override;
    bool IsIconic(HWND window) override;
    bool Restore(HWND window) override;
    bool Minimize(HWND window) override;
    bool SetForeground(HWND window) override;
    HWND LastActivePopup(HWND window) override;
    HWND ActiveWindow() override;
};

}  // namespace bcui
