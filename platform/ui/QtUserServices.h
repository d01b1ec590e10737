#pragma once
// The framework's message box (QMessageBox with the platform's icons and buttons) and quit
// request (ends the UI thread's running loops) behind UserServices.
//
// The message box runs in the framework's modal loop: a quit request ends it with 0 (no
// answer, as when the box could not be shown), and a screenshot run renders it. A null
// caption is the application's name. Asked for on another thread, the box runs on the UI
// thread and the caller waits for the answer.

#include "platform/base/UserServices.h"

namespace bcui {

class QtUserServices final : public UserServices {
public:
    int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) override;
    void PostQuitMessage(int exitCode) override;
};

}  // namespace bcui
