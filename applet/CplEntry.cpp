// The library's one export, the Control Panel's entry point.

#include "applet/PanelApplet.h"
#include "applet/resources/AppletResources.h"
#include "platform/base/ResourceModule.h"

namespace {
// While the host calls in, the applet's own resources are the current ones.
class ModuleScope {
public:
    ModuleScope() : previous(AfxGetResourceModule()) {
        AfxSetResourceModule(&AppletResourceModule());
    }
    ~ModuleScope() { AfxSetResourceModule(previous); }
    ModuleScope(const ModuleScope&) = delete;
    ModuleScope& operator=(const ModuleScope&) = delete;

private:
    const ResourceModule* previous;
};
}  // namespace

extern "C" __attribute__((visibility("default"))) LONG CPlApplet(HWND controlPanel, UINT message,
                                                                 LPARAM lParam1, LPARAM lParam2) {
    if (currentApplet == nullptr) {
        return 0;
    }
    ModuleScope scope;
    try {
        return DispatchAppletMessage(*currentApplet, controlPanel, message, lParam1, lParam2);
    } catch (...) {
        // Nothing may unwind into the host; a failed message answers 0.
        return 0;
    }
}
