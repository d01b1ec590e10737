/*
 * Shows the title panel. Creating the window makes the title font in OnCreate, and Create names
 * the panel and logo once the base class has succeeded. Data exchange binds the title control to
 * titleStatic, which OnDraw then gives its font and text.
 */
#include "viewer/DevicesForm.h"

#include "platform/base/ResourceModule.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FrameworkIds.h"
#include "viewer/resources/ResourceIds.h"

IMPLEMENT_DYNCREATE(CDevicesForm, CFormView)

BEGIN_MESSAGE_MAP(CDevicesForm, CFormView)
ON_WM_CREATE()
END_MESSAGE_MAP()

CDevicesForm::CDevicesForm() : CFormView(IDD_DEVICES_FORM) {}

BOOL CDevicesForm::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                          CWnd* parent, UINT id, CCreateContext* context) {
    if (!CFormView::Create(className, windowName, style, rect, parent, id, context)) {
        return FALSE;
    }
    SetAccessibleName(*this, LoadStringA(AFX_IDS_APP_TITLE).c_str());
    if (CWnd* logo = GetDlgItem(IDC_LOGO)) {
        SetAccessibleName(*logo, "Brindlecraft logo");
    }
    return TRUE;
}

int CDevicesForm::OnCreate(CREATESTRUCT* /*cs*/) {
    // Without the font the title keeps the dialog font.
    titleFont.CreateFont(16, 8, 0, 0, 800, FALSE, FALSE, FALSE, 0, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0x20, "MS Sans Serif");
    return 0;
}

void CDevicesForm::DoDataExchange(CDataExchange* dx) {
    CFormView::DoDataExchange(dx);
    DDX_Control(dx, IDC_TITLE, titleStatic);
}

void CDevicesForm::OnDraw(CDC* /*dc*/) {
    // The control has no window until DoDataExchange has bound it.
    if (titleStatic.m_hWnd != nullptr) {
        // The control borrows the font handle and does not own it, so titleFont has to be a member
        // that outlives this call.
        titleStatic.SetFont(&titleFont, TRUE);
        const std::string title = LoadStringA(AFX_IDS_APP_TITLE);
        // Skips the write when the text is already right.
        if (titleStatic.GetWindowText() != title) {
            titleStatic.SetWindowText(title.c_str());
        }
    }
}
