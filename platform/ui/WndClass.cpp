/*
 * Registers window classes whose windows are painted windows, passing the name and a maker
 * function to the framework's registry while keeping the record here for later queries.
 */
#include "platform/ui/WndClass.h"

#include <strings.h>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/ControlFactory.h"
#include "platform/ui/PaintedWindow.h"
#include "platform/ui/WindowClass.h"
#include "platform/ui/WindowStyles.h"

namespace {
struct Registered {
    std::string name;
    WNDCLASSA record;
};

// The records RegisterClassA was given; their windows come from the framework's registry.
std::vector<Registered>& Classes() {
    static std::vector<Registered> classes;
    return classes;
}

QWidget* MakePaintedWindow(const bcui::WindowSpec& desc) {
    return new bcui::PaintedWindow(desc.parent, (desc.exStyle & WS_EX_STATICEDGE) != 0);
}
}  // namespace

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
    // The record is checked before the registry is called, so a refused one leaves no name behind.
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
        windowClass->hbrBackground != nullptr ||
        !bcui::RegisterWindowClass(windowClass->lpszClassName, &MakePaintedWindow)) {
        return 0;
    }
    Classes().push_back({windowClass->lpszClassName, *windowClass});
    // The caller's string need not outlive the call, so the name lives in the entry's own copy and
    // GetClassInfoA fills this field with its caller's pointer.
    Classes().back().record.lpszClassName = nullptr;
    // Counted after the insertion, so the first class gets 0xC001.
    return static_cast<ATOM>(0xC000 + Classes().size());
}

BOOL GetClassInfoA(HINSTANCE /*instance*/, LPCSTR className, WNDCLASSA* windowClass) {
    if (className == nullptr || windowClass == nullptr) {
        return FALSE;
    }
    for (const Registered& entry : Classes()) {
        if (strcasecmp(entry.name.c_str(), className) == 0) {
            *windowClass = entry.record;
            windowClass->lpszClassName = className;
            return TRUE;
        }
    }
    return FALSE;
}
