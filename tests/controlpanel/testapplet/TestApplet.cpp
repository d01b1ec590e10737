// A Control Panel file with one applet, "Test Applet", that records every message it
// receives, one line each, in the file named by BRINDLECRAFT_CPL_TRACE. Its icon is icon 1
// of its resource module. BRINDLECRAFT_TESTAPPLET_INIT=0 makes it decline CPL_INIT;
// BRINDLECRAFT_TESTAPPLET_SIZE sets the dwSize it writes (default 244). It keeps no state of
// its own, so the host can load it again and again in one process.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/ResourceModule.h"
#include "platform/controlpanel/Cpl.h"
#include "platform/ui/ResourceImages.h"

namespace {
// Handed to the icon lookup directly; nothing else needs to find it by name.
const ResourceModule resources = {
    "testapplet.cpl", nullptr, 0, nullptr, 0, nullptr, 0, ":/testapplet",
};
// What the applet hands the host as its data, to see it come back with DBLCLK and STOP.
constexpr LONG_PTR kNewInquireData = 42;
constexpr LONG_PTR kInquireData = 7;

void Trace(const char* line, HWND host) {
    const char* file = std::getenv("BRINDLECRAFT_CPL_TRACE");
    if (file == nullptr) {
        return;
    }
    if (std::FILE* out = std::fopen(file, "a"); out != nullptr) {
        std::fprintf(out, "%s hwnd=%#lx\n", line,
                     static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(host)));
        std::fclose(out);
    }
}

LONG EnvNumber(const char* name, LONG fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? static_cast<LONG>(std::atol(text)) : fallback;
}

void FillNewInquire(NEWCPLINFOA& info) {
    info.dwSize = static_cast<DWORD>(EnvNumber("BRINDLECRAFT_TESTAPPLET_SIZE", NEWCPLINFO_SIZE_32));
    info.dwFlags = 0;
    info.dwHelpContext = 0;
    info.lData = kNewInquireData;
    info.hIcon = LoadIconA(&resources, 1);
    std::strncpy(info.szName, "Test Applet", sizeof info.szName);
    std::strncpy(info.szInfo, "Checks the protocol", sizeof info.szInfo);
    info.szHelpFile[0] = '\0';
}
}  // namespace

extern "C" __attribute__((visibility("default"))) LONG CPlApplet(HWND host, UINT message,
                                                                 LPARAM lParam1, LPARAM lParam2) {
    char line[96];
    switch (message) {
        case CPL_INIT:
            Trace("INIT", host);
            return EnvNumber("BRINDLECRAFT_TESTAPPLET_INIT", 1);
        case CPL_GETCOUNT:
            Trace("GETCOUNT", host);
            return 1;
        case CPL_INQUIRE:
            std::snprintf(line, sizeof line, "INQUIRE %ld", static_cast<long>(lParam1));
            Trace(line, host);
            reinterpret_cast<CPLINFO*>(lParam2)->lData = kInquireData;
            return 0;
        case CPL_NEWINQUIRE:
            std::snprintf(line, sizeof line, "NEWINQUIRE %ld", static_cast<long>(lParam1));
            Trace(line, host);
            FillNewInquire(*reinterpret_cast<NEWCPLINFOA*>(lParam2));
            return 1;
        case CPL_DBLCLK:
        case CPL_STOP:
            std::snprintf(line, sizeof line, "%s %ld %ld",
                          message == CPL_DBLCLK ? "DBLCLK" : "STOP", static_cast<long>(lParam1),
                          static_cast<long>(lParam2));
            Trace(line, host);
            return 0;
        case CPL_EXIT:
            Trace("EXIT", host);
            return 0;
        default:
            Trace("OTHER", host);
            return 0;
    }
}
