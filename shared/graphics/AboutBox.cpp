/*
 * Fills one dialog for either deliverable: OnInitDialog picks the title control and the version
 * string, and OnDestroy releases the font made there.
 */
#include "shared/graphics/AboutBox.h"

#include <string>

BEGIN_MESSAGE_MAP(CAboutBox, CDialog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CAboutBox::CAboutBox(CWnd* parent, Deliverable which)
    : CDialog(IDD_ABOUTBOX, parent), deliverable(which) {}

BOOL CAboutBox::OnInitDialog() {
    CDialog::OnInitDialog();
    const bool applet = deliverable == Deliverable::Applet;
    versionText.SubclassDlgItem(IDC_ABOUT_VERSION, this);
    titleText.SubclassDlgItem(applet ? IDC_ABOUT_TITLE_APPLET : IDC_ABOUT_TITLE_VIEWER, this);
    boldFont.CreateFont(16, 8, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                        "MS Sans Serif");
    // The control uses this font without owning it, so the font is a member that lives until
    // OnDestroy.
    titleText.SetFont(&boldFont, TRUE);
    versionText.SetWindowText((std::string("Version ") + (applet ? "1.00.20" : "1.00.3")).c_str());
    // The applet's title keeps the text its template gives it.
    if (!applet) {
        titleText.SetWindowText(LoadStringA(IDS_VIEWER_TITLE).c_str());
    }
    return TRUE;
}

void CAboutBox::OnDestroy() {
    CDialog::OnDestroy();
    boldFont.DeleteObject();
}
