#pragma once
// The About dialog (template 100 of the deliverable): the product name in bold and the
// version.

#include "platform/ui/Dialog.h"
#include "platform/ui/Font.h"
#include "platform/ui/Static.h"
#include "shared/model/ModelSettings.h"

inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr int IDC_ABOUT_VERSION = 1086;
inline constexpr int IDC_ABOUT_TITLE_APPLET = 1067;
inline constexpr int IDC_ABOUT_TITLE_VIEWER = 1047;
// The viewer's application title, which its About box shows.
inline constexpr UINT IDS_VIEWER_TITLE = 57344;

class CAboutBox : public CDialog {
public:
    CAboutBox(CWnd* parent, Deliverable which);

    BOOL OnInitDialog() override;

protected:
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    Deliverable deliverable;
    CStatic versionText;
    CStatic titleText;
    CFont boldFont;
};
