/*
 * Loads a Control Panel file and talks to its applets through their one entry point. Load
 * constructs the module only after CPL_INIT is accepted, so the destructor's closing messages
 * never reach a file that declined. Inquire then fills the applet list, whose positions are the
 * applet numbers that Open and the destructor send back; the list must therefore not be sorted or
 * filtered.
 */
#include "platform/controlpanel/CplModule.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace {
std::string LoadError(const std::string& path, const std::string& reason) {
    return "Cannot load \"" + path + "\": " + reason + ".";
}

// dlerror() usually starts with the file name, which the message already gives.
std::string DlReason(const std::string& path) {
    // dlerror clears the message as it returns it, so it is read once and kept.
    const char* text = ::dlerror();
    std::string reason = text != nullptr ? text : "unknown loader error";
    if (const std::string prefix = path + ": "; reason.starts_with(prefix)) {
        reason.erase(0, prefix.size());
    }
    return reason;
}

// The applet's strings come back in fixed buffers that it may not have terminated.
template <std::size_t N>
std::string Bounded(const char (&text)[N]) {
    // A szName with all 32 bytes in use gives 32 characters, without reading on into szInfo.
    return {text, ::strnlen(text, N)};
}

bool AcceptedSize(DWORD size) {
    // 244 is five 4-byte fields plus 32 + 64 + 128 bytes of text. A record the applet left zeroed
    // has size 0 and is refused.
    return size == NEWCPLINFO_SIZE_32 || size == sizeof(NEWCPLINFOA);
}
}  // namespace

std::unique_ptr<CplModule> CplModule::Load(const std::string& path, HWND host, std::string& error) {
    struct stat info {};
    // Checking first gives the system's own reason for a missing file and keeps folders and
    // devices away from dlopen.
    if (::stat(path.c_str(), &info) != 0) {
        error = LoadError(path, std::strerror(errno));
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        error = LoadError(path, "not a regular file");
        return nullptr;
    }
    // A path without a '/' would make dlopen search the library path instead.
    const std::string openPath = path.find('/') == std::string::npos ? "./" + path : path;
    // The handle owns the library from here on, so each early return below also unloads it.
    LibraryHandle handle(::dlopen(openPath.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (handle.Get() == nullptr) {
        error = LoadError(path, DlReason(openPath));
        return nullptr;
    }
    void* symbol = ::dlsym(handle.Get(), CPL_ENTRY_NAME);
    if (symbol == nullptr) {
        error = LoadError(path, std::string("it does not export ") + CPL_ENTRY_NAME);
        return nullptr;
    }
    auto entry = reinterpret_cast<APPLET_PROC>(symbol);
    if (entry(host, CPL_INIT, 0, 0) == 0) {
        error = LoadError(path, "the applet declined to start (CPL_INIT answered 0)");
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<CplModule> module(new CplModule(path, host, std::move(handle), entry));
    module->Inquire(entry(host, CPL_GETCOUNT, 0, 0));
    return module;
}

CplModule::CplModule(std::string loadedPath, HWND hostWindow, LibraryHandle handle,
                     APPLET_PROC entryPoint)
    : path(std::move(loadedPath)),
      host(hostWindow),
      library(std::move(handle)),
      entry(entryPoint) {}

void CplModule::Inquire(LONG count) {
    // A count of zero or less leaves the module loaded with no applets.
    for (LONG index = 0; index < count; ++index) {
        CPLINFO oldInfo{};
        entry(host, CPL_INQUIRE, index, reinterpret_cast<LPARAM>(&oldInfo));
        // Both records start zeroed for each applet, so an ignored CPL_NEWINQUIRE cannot pass off
        // the previous applet's answer as its own.
        NEWCPLINFOA newInfo{};
        entry(host, CPL_NEWINQUIRE, index, reinterpret_cast<LPARAM>(&newInfo));

        CplAppletInfo applet;
        if (AcceptedSize(newInfo.dwSize)) {
            applet.name = Bounded(newInfo.szName);
            applet.info = Bounded(newInfo.szInfo);
            applet.helpFile = Bounded(newInfo.szHelpFile);
            applet.icon = newInfo.hIcon;
            applet.data = newInfo.lData;
        } else {
            // Names in CPLINFO are resource numbers of the applet's own module, which the host
            // cannot read; the file's name stands in.
            applet.name = std::filesystem::path(path).stem().string();
            applet.data = oldInfo.lData;
        }
        applets.push_back(std::move(applet));
    }
}

CplModule::~CplModule() {
    // This body runs before the members are destroyed, so the library is still mapped while its
    // entry point is called.
    for (std::size_t index = 0; index < applets.size(); ++index) {
        entry(host, CPL_STOP, static_cast<LPARAM>(index), applets[index].data);
    }
    entry(host, CPL_EXIT, 0, 0);
}

BOOL CplModule::Open(std::size_t index) const {
    if (index >= applets.size()) {
        return FALSE;
    }
    entry(host, CPL_DBLCLK, static_cast<LPARAM>(index), applets[index].data);
    return TRUE;
}
