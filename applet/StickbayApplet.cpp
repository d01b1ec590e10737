/*
 * Presents the applet in the Control Panel with its icon, name and description, and opens the
 * controller list on a double click.
 */
#include "applet/StickbayApplet.h"

#include "applet/ControllerListDlg.h"
#include "applet/resources/AppletResources.h"
#include "applet/resources/ResourceIds.h"
#include "platform/ui/ResourceImages.h"
#include "platform/ui/Wnd.h"

LONG CStickbayApplet::OnDblClk(HWND controlPanel, LPARAM /*appletIndex*/, LPARAM /*appletData*/) {
    CWnd* parent = CWnd::FromHandle(controlPanel);
    CControllerListDlg dialog(parent);
    // Returns only when the list is closed, so the dialog can live on the stack and the Control
    // Panel's call waits until then.
    dialog.DoModal();
    return 1;
}

LONG CStickbayApplet::OnNewInquire(LPARAM /*appletIndex*/, NEWCPLINFOA* info) {
    if (info != nullptr) {
        // A shared resource icon: loaded on every call, never released.
        FillNewCplInfo(*info, LoadIconA(&AppletResourceModule(), IDI_APPLET),
                       "Brindlecraft Stickbay", "Configure and test Brindlecraft game controls.");
    }
    return 1;
}
