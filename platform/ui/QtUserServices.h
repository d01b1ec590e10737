#pragma once
// The framework's message box (QMessageBox with the platform's icons and buttons) and quit
// request (ends the UI thread's running loops) behind UserServices.

#include "platform/base/UserServices.h"

namespace bcui {

class QtUserServices final : public UserServices {
public:
    int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) override;
    void PostQuitMessage(int exitCode) override;
};

}  // namespace bcui
