#include "applet/ControllerListDlg.h"

#include "applet/StickbayApp.h"
#include "applet/resources/AppletResources.h"
#include "applet/resources/ResourceIds.h"

CControllerListDlg::CControllerListDlg(CWnd* parent)
    : CDialog(IDD_CONTROLLER_LIST, parent, &AppletResourceModule()) {}

BOOL CControllerListDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Each opening shows the registry as it is now.
    theApp.loadedContext.ReloadAll();
    theApp.workingContext.CopyFrom(theApp.loadedContext);
    theApp.typeList.Clear();
    theApp.typeList.Load();
    return TRUE;
}
