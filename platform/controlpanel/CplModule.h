#pragma once
// One loaded Control Panel file and the protocol the host speaks with it: loading sends
// CPL_INIT, CPL_GETCOUNT and, for each applet, CPL_INQUIRE and CPL_NEWINQUIRE; Open sends
// CPL_DBLCLK; destruction sends CPL_STOP for each applet and CPL_EXIT, then unloads the file.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/controlpanel/Cpl.h"
#include "platform/controlpanel/CplAppletInfo.h"
#include "platform/controlpanel/LibraryHandle.h"

class CplModule {
public:
    // Loads the file `path` names, as open() would (resolve bare names with FindCplFile
    // first, so that no library search takes part); every message carries
    // `host` as the Control Panel's window. Null, with a one-line `error` naming the file and
    // the reason, when the file is missing, does not load, lacks CPlApplet or declines
    // CPL_INIT; a declined file is unloaded without further messages.
    static std::unique_ptr<CplModule> Load(const std::string& path, HWND host, std::string& error);
    ~CplModule();
    CplModule(const CplModule&) = delete;
    CplModule& operator=(const CplModule&) = delete;

    const std::string& Path() const { return path; }
    const std::vector<CplAppletInfo>& Applets() const { return applets; }
    // Sends CPL_DBLCLK for the applet; the applet's answer is ignored. FALSE for a bad index.
    BOOL Open(std::size_t index) const;

private:
    CplModule(std::string loadedPath, HWND hostWindow, LibraryHandle handle, APPLET_PROC entry);
    void Inquire(LONG count);

    std::string path;
    HWND host;
    LibraryHandle library;
    APPLET_PROC entry;
    std::vector<CplAppletInfo> applets;
};
