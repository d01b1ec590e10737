#pragma once
// The vendor's side of Brindlecraft Stickbay's Test command: what a vendor implements so that
// Test on the vendor's controller type opens the vendor's own test panel. Two kinds exist; the
// applet tries them in this order and falls back to its own test panel.
//
// 1. An in-process COM class. The controller type's device key
//    HKEY_LOCAL_MACHINE\SOFTWARE\Brindlecraft\Stickbay\CurrentVersion\Devices\<type key>
//    holds "TestPanelCLSID" = "{...}", and
//    HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32 names the shared object (a bare file name is
//    found in the applet's folder, then in the folders of BRINDLECRAFT_PLUGIN_PATH, then in the
//    system's library folders). The object exports DllGetClassObject (extern "C"), whose
//    class factory creates the panel object when asked for the interface whose identifier is
//    that same class identifier. The object implements IVendorTestPanel.
// 2. A library named GLBTESTPANEL.DLL (found as "glbtestpanel.so" too, in the same folders),
//    exporting LaunchTestPanel (extern "C"). It is used for the vendor type whose key name is
//    "BC Vortexline", in any letter case.
//
// Calling rules, the same for both: the call comes on the applet's user-interface thread, which
// waits; show the panel and return when the user has finished with it. `joystickNumber` is 1 to
// 16. `vendorName` is a writable buffer of 256 bytes holding the type's key name, terminated;
// whatever text you leave in it, up to its first zero or its 256th byte, becomes the joystick's
// type name in the applet until the next reload. The last two arguments are 0. The result is
// not examined. A COM panel is created, called once and released, and COM is uninitialised
// again, before Test returns; a library is loaded, called once and unloaded.

#include "platform/com/Com.h"

inline constexpr int vendorNameSize = 256;

class IVendorTestPanel : public IUnknown {
public:
    virtual HRESULT STDMETHODCALLTYPE Launch(DWORD joystickNumber, LPSTR vendorName,
                                             DWORD reserved1, DWORD reserved2) = 0;

protected:
    ~IVendorTestPanel() = default;
};

// The library export.
using LaunchTestPanelFunction = DWORD (*)(DWORD joystickNumber, LPSTR vendorName, DWORD reserved1,
                                          DWORD reserved2);
inline constexpr const char* testPanelLibrary = "GLBTESTPANEL.DLL";
inline constexpr const char* testPanelExport = "LaunchTestPanel";
