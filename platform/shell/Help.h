#pragma once
// The help call. A deliverable's help is an HTML file beside its classic help file name
// ("bc.hlp" is read as "bc.html"); it opens with the desktop's handler for file URLs, or with
// the program named by BRINDLECRAFT_HELP_OPENER, started with the URL as its one argument.

#include "platform/base/WinTypes.h"
#include "platform/ui/WindowMessages.h"  // HELP_CONTENTS, beside the WM_HELP records

inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_FINDER = 0x000B;

// HELP_CONTENTS and HELP_FINDER open the help file's contents; HELP_QUIT has nothing to
// close and succeeds. FALSE for other commands, a help file without its HTML file, or an
// opener that cannot be started. `dwData` is not used by these commands.
BOOL WinHelpA(HWND hWndMain, LPCSTR lpszHelp, UINT uCommand, ULONG_PTR dwData);
