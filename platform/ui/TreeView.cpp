#include "platform/ui/TreeView.h"

IMPLEMENT_DYNAMIC(CTreeView, CView)

BOOL CTreeView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.lpszClass = "SysTreeView32";
    return CView::PreCreateWindow(cs);
}

LRESULT CTreeView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        treeCtrl.m_hWnd = m_hWnd;
    } else if (message == WM_DESTROY) {
        treeCtrl.m_hWnd = nullptr;
    }
    return CView::WindowProc(message, wParam, lParam);
}
