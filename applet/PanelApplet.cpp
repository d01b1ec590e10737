/*
 * Supplies the default answers to the Control Panel's messages and routes each message to its
 * virtual operation. A derived applet overrides only what it needs, usually the double click and
 * the inquiry, and builds its record with the shared fill helper. The most recently constructed
 * applet is the current one.
 */
#include "applet/PanelApplet.h"

#include <cstdio>

#include "platform/ui/ResourceImages.h"

CPanelApplet* currentApplet = nullptr;

CPanelApplet::CPanelApplet() {
    currentApplet = this;
}

CPanelApplet::~CPanelApplet() {
    // An applet constructed later may have taken over as the target; destroying the older one must
    // not clear it.
    if (currentApplet == this) {
        currentApplet = nullptr;
    }
}

LONG CPanelApplet::OnDblClk(HWND /*controlPanel*/, LPARAM /*appletIndex*/, LPARAM /*appletData*/) {
    return 1;
}

LONG CPanelApplet::OnExit() {
    return 0;
}

LONG CPanelApplet::OnGetCount() {
    // With a single applet the index is of no use, so the operations here ignore it.
    return 1;
}

LONG CPanelApplet::OnInit() {
    // Nonzero tells the Control Panel to carry on; zero would make it give up on the library.
    return 1;
}

LONG CPanelApplet::OnNewInquire(LPARAM /*appletIndex*/, NEWCPLINFOA* info) {
    if (info != nullptr) {
        // Icon 1 of the library's resources; the library has none, so this is null.
        FillNewCplInfo(*info, LoadIconA(nullptr, 1), "Applet", "Raw Cpl Applet");
    }
    return 1;
}

void CPanelApplet::FillNewCplInfo(NEWCPLINFOA& info, HICON icon, const char* name,
                                  const char* about) {
    info.dwSize = NEWCPLINFO_SIZE_32;
    info.dwFlags = 0;
    info.dwHelpContext = 0;
    info.lData = 0;
    info.hIcon = icon;
    // Text too long for the field is cut to fit and still ends in a null.
    std::snprintf(info.szName, sizeof info.szName, "%s", name);
    std::snprintf(info.szInfo, sizeof info.szInfo, "%s", about);
    info.szHelpFile[0] = '\0';
}

LONG CPanelApplet::OnSelect(LPARAM /*appletIndex*/, LPARAM /*appletData*/) {
    return 0;
}

LONG CPanelApplet::OnStop(LPARAM /*appletIndex*/, LPARAM /*appletData*/) {
    return 0;
}

LONG DispatchAppletMessage(CPanelApplet& applet, HWND controlPanel, UINT message, LPARAM lParam1,
                           LPARAM lParam2) {
    switch (message) {
        case CPL_INIT:
            return applet.OnInit();
        case CPL_GETCOUNT:
            return applet.OnGetCount();
        case CPL_SELECT:
            return applet.OnSelect(lParam1, lParam2);
        case CPL_DBLCLK:
            return applet.OnDblClk(controlPanel, lParam1, lParam2);
        case CPL_STOP:
            return applet.OnStop(lParam1, lParam2);
        case CPL_EXIT:
            return applet.OnExit();
        case CPL_NEWINQUIRE:
            // For this message the second parameter carries the address of the record to fill.
            return applet.OnNewInquire(lParam1, reinterpret_cast<NEWCPLINFOA*>(lParam2));
        case CPL_INQUIRE:  // the CPLINFO record stays untouched
        default:
            return 0;
    }
}
