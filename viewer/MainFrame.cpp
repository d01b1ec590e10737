#include "viewer/MainFrame.h"

#include "viewer/DevicesForm.h"
#include "viewer/JoyTreeView.h"
#include "viewer/PadscopeApp.h"
#include "viewer/resources/ResourceIds.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_GETMINMAXINFO()
ON_REGISTERED_MESSAGE(driverChangeMessage, OnDriverChange)
END_MESSAGE_MAP()

namespace {
constexpr int minimumWidth = 600;
constexpr int minimumHeight = 400;
}  // namespace

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    // The title is the tree's to set: never the document's name.
    cs.style &= ~static_cast<LONG>(FWS_ADDTOTITLE);
    return CFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(CREATESTRUCT* cs) {
    if (CFrameWnd::OnCreate(cs) == -1) {
        return -1;
    }
    flagsBar.Create(this, IDD_FLAGS_BAR, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT, AFX_IDW_TOOLBAR);
    flagsBar.EnableDocking(CBRS_ALIGN_ANY);
    ShowFlagsBar(FALSE);
    configBar.Create(this, IDD_CONFIG_BAR, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT, AFX_IDW_STATUS_BAR);
    configBar.EnableDocking(CBRS_ALIGN_ANY);
    ShowConfigBar(FALSE);
    return 0;
}

BOOL CMainFrame::OnCreateClient(CREATESTRUCT* /*cs*/, CCreateContext* context) {
    if (!splitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) {
        return FALSE;
    }
    if (!splitter.CreateView(0, 0, context->m_pNewViewClass, SIZE{200, 50}, context)) {
        return FALSE;
    }
    if (!splitter.CreateView(0, 1, RUNTIME_CLASS(CDevicesForm), SIZE{0, 0}, context)) {
        return FALSE;
    }
    SetActiveView(dynamic_cast<CView*>(FromHandlePermanent(splitter.GetPane(0, 1)->m_hWnd)));
    RecalcLayout();
    return TRUE;
}

void CMainFrame::ShowFlagsBar(BOOL show) {
    ShowControlBar(&flagsBar, show, FALSE);
}

void CMainFrame::ShowConfigBar(BOOL show) {
    ShowControlBar(&configBar, show, FALSE);
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize = POINT{minimumWidth, minimumHeight};
}

LRESULT CMainFrame::OnDriverChange(WPARAM /*wParam*/, LPARAM lParam) {
    theApp.context.ReloadAll();
    // Appends: the types loaded earlier stay in front and keep their image indexes.
    theApp.typeList.Load();
    if (CWnd* pane = splitter.GetPane(0, 0)) {
        if (auto* tree = dynamic_cast<CJoyTreeView*>(FromHandlePermanent(pane->m_hWnd))) {
            tree->RefreshDevices();
        }
    }
    if (CWnd* pane = splitter.GetPane(0, 1)) {
        pane->PostMessage(WM_REFRESH_VIEW, 0, 0);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return lParam;
}
