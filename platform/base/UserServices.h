#pragma once
// The few user-interface calls that GUI-free code makes (the model's stop message and quit
// request). The UI framework installs its implementation when its application starts; until
// then, and in GUI-free programs, messages go to standard error and quit requests are recorded.

#include "platform/base/WinTypes.h"

inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_ICONSTOP = 0x10;
inline constexpr UINT MB_ICONERROR = MB_ICONSTOP;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

class UserServices {
public:
    virtual ~UserServices() = default;
    virtual int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) = 0;
    // Asks the calling thread's message loop to end with the exit code.
    virtual void PostQuitMessage(int exitCode) = 0;
};

// Installs the implementation (not owned; null restores the default). Returns the previous one.
UserServices* SetUserServices(UserServices* services);

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
void PostQuitMessage(int exitCode);
