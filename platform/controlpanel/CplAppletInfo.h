#pragma once
// What the host knows of one applet of a loaded Control Panel file.

#include <string>

#include "platform/base/WinTypes.h"

struct CplAppletInfo {
    std::string name;
    std::string info;  // the description the host shows beside the name
    std::string helpFile;
    HICON icon = nullptr;  // the applet's; valid only while its file stays loaded
    LONG_PTR data = 0;     // handed back to the applet with CPL_DBLCLK and CPL_STOP
};
