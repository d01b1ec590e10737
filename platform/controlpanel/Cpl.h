#pragma once
// The Control Panel applet protocol: messages, records and the entry point's signature.

#include "platform/base/WinTypes.h"

inline constexpr UINT CPL_INIT = 1;
inline constexpr UINT CPL_GETCOUNT = 2;
inline constexpr UINT CPL_INQUIRE = 3;
inline constexpr UINT CPL_SELECT = 4;
inline constexpr UINT CPL_DBLCLK = 5;
inline constexpr UINT CPL_STOP = 6;
inline constexpr UINT CPL_EXIT = 7;
inline constexpr UINT CPL_NEWINQUIRE = 8;

struct CPLINFO {
    int idIcon;
    int idName;
    int idInfo;
    LONG_PTR lData;
};

// dwSize is what the applet writes: 244, the size of the record on the original 32-bit
// platform; the host accepts it whatever this build's sizeof is.
struct NEWCPLINFOA {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHelpContext;
    LONG_PTR lData;
    HICON hIcon;
    char szName[32];
    char szInfo[64];
    char szHelpFile[128];
};

inline constexpr DWORD NEWCPLINFO_SIZE_32 = 244;

using APPLET_PROC = LONG (*)(HWND hwndCpl, UINT msg, LPARAM lParam1, LPARAM lParam2);

// The name the host looks the entry point up by.
inline constexpr const char* CPL_ENTRY_NAME = "CPlApplet";
