#pragma once
// The shell's file information call, as far as the system asks it: a file's icon.

#include "platform/base/WinTypes.h"

inline constexpr UINT SHGFI_ICON = 0x00000100;

struct SHFILEINFOA {
    HICON hIcon;
    int iIcon;
    DWORD dwAttributes;
    char szDisplayName[260];
    char szTypeName[80];
};

// With SHGFI_ICON: the icon of an image file Qt can read (ICO, PNG, SVG, XPM, ...), from the
// framework's icon table; the caller releases it with DestroyIcon. Returns nonzero when the
// icon was found; otherwise 0 with hIcon null. The record is cleared either way, and
// `dwFileAttributes` is not used.
DWORD_PTR SHGetFileInfoA(LPCSTR pszPath, DWORD dwFileAttributes, SHFILEINFOA* psfi, UINT cbFileInfo,
                         UINT uFlags);
