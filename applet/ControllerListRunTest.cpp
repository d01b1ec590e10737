// Test: the vendor's own test panel where one is installed, else the graphical test panel, on
// the current joystick.

#include <strings.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "applet/ControllerListDlg.h"
#include "applet/StickbayApp.h"
#include "applet/resources/AppletResources.h"
#include "applet/vendor/VendorTestPanel.h"
#include "platform/com/Com.h"
#include "platform/com/Library.h"
#include "shared/model/ContextInfo.h"
#include "shared/testpanel/JoystickTestDlg.h"

namespace {
// Types numbered 2 to 11 are predefined, so 11 goes straight to the standard panel and 12 is the
// first to try a vendor's.
constexpr DWORD firstVendorType = 12;

// The vendor name lent to a panel: bounded and terminated whatever the panel writes.
class VendorNameBuffer {
public:
    // Copies at most one byte less than the buffer holds. The array starts zero-filled, so the
    // byte after the copied text is already the terminator, even for a name that had to be cut.
    explicit VendorNameBuffer(const std::string& name) {
        const std::size_t length = std::min(name.size(), bytes.size() - 1);
        std::memcpy(bytes.data(), name.data(), length);
    }
    LPSTR Data() { return bytes.data(); }
    // Up to the first zero; the last byte is a zero whatever the panel left there.
    std::string Text() {
        bytes.back() = '\0';
        return {bytes.data()};
    }

private:
    std::array<char, vendorNameSize> bytes{};
};
}  // namespace

// Tries the COM panel, then the library panel, then the standard one. Both launchers return false
// only when they have not called the vendor's code, so the user never gets two panels in a row.
void CControllerListDlg::RunTest() {
    if (!IsJoystickPresent(selectedJoystick)) {
        return;
    }
    if (theApp.workingContext[selectedJoystick].config.dwType < firstVendorType) {
        ShowStandardTestPanel();
        return;
    }
    if (!LaunchComTestPanel() && !LaunchLibraryTestPanel()) {
        ShowStandardTestPanel();
    }
}

bool CControllerListDlg::LaunchComTestPanel() {
    CContextInfo& entry = theApp.workingContext[selectedJoystick];
    const std::string clsidText = entry.GetTestPanelClsid();
    if (clsidText.empty()) {
        return false;
    }
    std::array<OLECHAR, 256> wide{};
    CLSID clsid{};
    // A class ID that cannot be converted or parsed counts as no COM panel at all, which lets
    // RunTest go on to the library.
    if (MultiByteToWideChar(clsidText.c_str(), wide.data(), static_cast<int>(wide.size())) == 0 ||
        CLSIDFromString(wide.data(), &clsid) != S_OK) {
        return false;
    }
    if (CoInitialize(nullptr) != S_OK) {
        // COM was already initialised on this thread: give back the count this call added.
        CoUninitialize();
        return false;
    }
    void* object = nullptr;
    // The class ID is passed as the interface ID too, so the pointer that comes back is the
    // vendor's own interface and can be cast to IVendorTestPanel without another query.
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, clsid, &object)) ||
        object == nullptr) {
        CoUninitialize();
        return false;
    }
    auto* panel = static_cast<IVendorTestPanel*>(object);
    VendorNameBuffer name(entry.oemName);
    // Panels count joysticks from one: index 0 is passed as 1.
    panel->Launch(static_cast<DWORD>(selectedJoystick + 1), name.Data(), 0, 0);
    // The panel may have rewritten the name in the buffer, so the entry takes back whatever is
    // there.
    entry.oemName = name.Text();
    // The object has to be released while COM is still initialised, so this comes before
    // CoUninitialize.
    panel->Release();
    CoUninitialize();
    return true;
}

// Applies to a single OEM name, compared without regard to case. The function pointer is good only
// while the library is loaded, so FreeLibrary waits until the panel has returned.
bool CControllerListDlg::LaunchLibraryTestPanel() {
    CContextInfo& entry = theApp.workingContext[selectedJoystick];
    if (strcasecmp(entry.oemName.c_str(), "BC VORTEXLINE") != 0) {
        return false;
    }
    const HMODULE library = LoadLibraryA(testPanelLibrary);
    if (library == nullptr) {
        return false;
    }
    const auto launch =
        reinterpret_cast<LaunchTestPanelFunction>(GetProcAddress(library, testPanelExport));
    if (launch == nullptr) {
        FreeLibrary(library);
        return false;
    }
    VendorNameBuffer name(entry.oemName);
    launch(static_cast<DWORD>(selectedJoystick + 1), name.Data(), 0, 0);
    entry.oemName = name.Text();
    FreeLibrary(library);
    return true;
}

bool CControllerListDlg::ShowStandardTestPanel() {
    CJoystickTestDlg dialog(
        this, theApp.workingContext[selectedJoystick],
        TestPanelSettings{{Deliverable::Applet, &theApp.typeList}, &AppletResourceModule()});
    dialog.DoModal();
    return true;
}
