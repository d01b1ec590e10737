#include "applet/StickbayApplet.h"

#include <cstring>

#include "applet/ControllerListDlg.h"
#include "applet/resources/AppletResources.h"
#include "applet/resources/ResourceIds.h"
#include "platform/ui/ResourceImages.h"
#include "platform/ui/Wnd.h"

LONG CStickbayApplet::OnDblClk(HWND controlPanel, LPARAM /*appletIndex*/, LPARAM /*appletData*/) {
    CWnd* parent = CWnd::FromHandle(controlPanel);
    CControllerListDlg dialog(parent);
    dialog.DoModal();
    return 1;
}

LONG CStickbayApplet::OnNewInquire(LPARAM /*appletIndex*/, NEWCPLINFOA* info) {
    if (info == nullptr) {
        return 1;
    }
    info->dwSize = NEWCPLINFO_SIZE_32;
    info->dwFlags = 0;
    info->dwHelpContext = 0;
    info->lData = 0;
    // A shared resource icon: loaded on every call, never released.
    info->hIcon = LoadIconA(&AppletResourceModule(), IDI_APPLET);
    std::strcpy(info->szName, "Brindlecraft Stickbay");
    std::strcpy(info->szInfo, "Configure and test Brindlecraft game controls.");
    info->szHelpFile[0] = '\0';
    return 1;
}
